/*
 * Checks Compression in two layers: strict Base64, and gzip with Base64 around it. GZip and GUnzip
 * work on raw bytes, while CompressStringGZip and DecompressStringGZip carry the gzip bytes as
 * Base64 text and require the result to be UTF-8. The failure tests damage a good stream in one
 * place at a time and expect an empty result with an error text.
 */
#include "services/store/Compression.h"

#include <gtest/gtest.h>

using VQCore::Utils::Compression;

TEST(Compression, Base64MatchesTheStandardVectors)
{
    // The test vectors of the Base64 standard (RFC 4648, section 10).
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [bytes, text] : cases)
    {
        EXPECT_EQ(Compression::ToBase64(bytes), text);
        EXPECT_EQ(Compression::FromBase64(text), std::optional<std::string>(bytes)) << text;
    }
    // 256 bytes are 85 groups of three and one byte over, so this round trip also ends in a padded
    // group.
    const std::string allBytes = [] {
        std::string bytes;
        for (int i = 0; i < 256; ++i)
        {
            bytes += static_cast<char>(i);
        }
        return bytes;
    }();
    EXPECT_EQ(Compression::FromBase64(Compression::ToBase64(allBytes)), allBytes);
    // The bits split into 62, 63 and 60, which covers the two symbols that differ in the URL
    // variant of the alphabet.
    EXPECT_EQ(Compression::ToBase64("\xfb\xff"), "+/8=");
}

TEST(Compression, Base64RejectsMalformedText)
{
    // The rows break the length rule ("Zg"), the alphabet ("Zm9-"), or the padding, which may
    // stand only at the very end ("Zg==Zm9v"). Whitespace is not skipped either.
    const char* cases[] = {"Zg=",  "Zg",       "Z===", "Zm9v\n", " Zm9v", "Zm9-",
                           "Zm_v", "Zg==Zm9v", "Z=g=", "Zm=v",   "===="};
    for (const char* text : cases)
    {
        EXPECT_FALSE(Compression::FromBase64(text).has_value()) << text;
    }
}

TEST(Compression, GzipRoundTripsTextAndStartsWithTheGzipMagic)
{
    const std::string text = "{\"vendor_id\":\"abc\", \"caf\xc3\xa9\":1}";
    const std::optional<std::string> encoded = Compression::CompressStringGZip(text);
    ASSERT_TRUE(encoded.has_value());
    const std::optional<std::string> bytes = Compression::FromBase64(*encoded);
    ASSERT_TRUE(bytes.has_value());
    // A gzip stream has at least a 10-byte header and an 8-byte trailer.
    ASSERT_GE(bytes->size(), 18u);
    EXPECT_EQ(static_cast<unsigned char>((*bytes)[0]), 0x1f);
    EXPECT_EQ(static_cast<unsigned char>((*bytes)[1]), 0x8b);
    EXPECT_EQ(Compression::DecompressStringGZip(*encoded), text);
    EXPECT_EQ(Compression::DecompressStringGZip(*Compression::CompressStringGZip("")), "");
}

TEST(Compression, DecompressionRejectsDamagedData)
{
    const std::string gzip = *Compression::GZip(std::string(1000, 'a') + "tail");
    // The trailer is the CRC in four bytes, then the length in four: size - 8 is the first CRC
    // byte and size - 1 the last length byte.
    std::string badCrc = gzip;
    badCrc[badCrc.size() - 8] = static_cast<char>(badCrc[badCrc.size() - 8] ^ 0x01);
    std::string badLength = gzip;
    badLength[badLength.size() - 1] = static_cast<char>(badLength[badLength.size() - 1] ^ 0x01);
    std::string badMagic = gzip;
    badMagic[0] = 'x';
    // The gzip stream itself is valid here; only the text it holds is refused.
    const std::string notUtf8 = *Compression::GZip("ok \xff");
    const std::pair<const char*, std::string> cases[] = {
        {"not Base64", "not base64!"},
        {"not gzip", Compression::ToBase64("plain bytes, no gzip header")},
        {"bad magic", Compression::ToBase64(badMagic)},
        {"bad CRC", Compression::ToBase64(badCrc)},
        {"bad length", Compression::ToBase64(badLength)},
        {"truncated", Compression::ToBase64(gzip.substr(0, gzip.size() / 2))},
        {"truncated trailer", Compression::ToBase64(gzip.substr(0, gzip.size() - 3))},
        {"trailing bytes", Compression::ToBase64(gzip + "xyz")},
        {"empty", ""},
        {"not UTF-8", Compression::ToBase64(notUtf8)},
    };
    for (const auto& [name, text] : cases)
    {
        std::string error;
        EXPECT_FALSE(Compression::DecompressStringGZip(text, &error).has_value()) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

TEST(Compression, StopsAtTheSizeCap)
{
    const std::string gzip = *Compression::GZip(std::string(100000, ' '));
    // The cap is inclusive: exactly 100000 bytes pass, and a cap one byte lower fails.
    EXPECT_EQ(Compression::GUnzip(gzip, 100000).value_or("").size(), 100000u);
    std::string error;
    EXPECT_FALSE(Compression::GUnzip(gzip, 99999, &error).has_value());
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
}
