/*
 * Packs text for storage as gzip bytes in Base64 and unpacks it again. CompressStringGZip runs
 * GZip and then ToBase64; DecompressStringGZip runs FromBase64, GUnzip and a UTF-8 check, stopping
 * at the first that fails. GZip reuses one compressor per thread through Deflater, while GUnzip
 * sets up its own stream on each call, so its exits after setup must call inflateEnd. Failures
 * return nullopt.
 */
#include "services/store/Compression.h"

#include "services/store/JsonSerializer.h"

#include <zlib.h>

#include <climits>

namespace VQCore::Utils {

namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// gzip wrapper around a 32 KiB deflate window.
constexpr int GZIP_WINDOW_BITS = 16 + MAX_WBITS;
// Fastest level: a save of every bucket stays within its frame budget; the key-heavy tables
// still shrink several times.
constexpr int COMPRESSION_LEVEL = Z_BEST_SPEED;

void SetError(std::string* error, std::string message)
{
    if (error != nullptr)
    {
        *error = std::move(message);
    }
}

struct Base64Table
{
    // 0-63 for alphabet characters, -1 for everything else.
    signed char values[256];
    // The fill with -1 must come before the alphabet loop, which overwrites 64 entries. '=' stays
    // at -1, so FromBase64 has to replace it where padding is allowed.
    constexpr Base64Table() : values()
    {
        for (signed char& value : values)
        {
            value = -1;
        }
        for (int i = 0; i < 64; ++i)
        {
            values[static_cast<unsigned char>(ALPHABET[i])] = static_cast<signed char>(i);
        }
    }
};
constexpr Base64Table BASE64_TABLE;

int DecodeBase64Char(char c)
{
    // Without the cast a byte of 0x80 or more could become a negative index where char is signed.
    return BASE64_TABLE.values[static_cast<unsigned char>(c)];
}

} // namespace

std::string Compression::ToBase64(std::string_view bytes)
{
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    std::string out((bytes.size() + 2) / 3 * 4, '=');
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    char* cursor = out.data();
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3)
    {
        const unsigned group = (unsigned{in[i]} << 16) | (unsigned{in[i + 1]} << 8) | in[i + 2];
        *cursor++ = ALPHABET[(group >> 18) & 63];
        *cursor++ = ALPHABET[(group >> 12) & 63];
        *cursor++ = ALPHABET[(group >> 6) & 63];
        *cursor++ = ALPHABET[group & 63];
    }
    // One leftover byte gives two characters, two give three. The byte 0x4D makes the group
    // 0x4D0000, with indexes 19 and 16, so the result is "TQ==".
    const size_t rest = bytes.size() - i;
    if (rest > 0)
    {
        // The padding is already in place.
        const unsigned group = (unsigned{in[i]} << 16) | (rest == 2 ? unsigned{in[i + 1]} << 8 : 0u);
        *cursor++ = ALPHABET[(group >> 18) & 63];
        *cursor++ = ALPHABET[(group >> 12) & 63];
        if (rest == 2)
        {
            *cursor = ALPHABET[(group >> 6) & 63];
        }
    }
    return out;
}

std::optional<std::string> Compression::FromBase64(std::string_view text)
{
    if (text.size() % 4 != 0)
    {
        return std::nullopt;
    }
    // Sized as if each group held three bytes; padding is trimmed at the last group. Empty text
    // gives an empty result, not a failure.
    std::string out(text.size() / 4 * 3, '\0');
    char* cursor = out.data();
    for (size_t i = 0; i < text.size(); i += 4)
    {
        const int a = DecodeBase64Char(text[i]);
        const int b = DecodeBase64Char(text[i + 1]);
        int c = DecodeBase64Char(text[i + 2]);
        int d = DecodeBase64Char(text[i + 3]);
        int padding = 0;
        if (i + 4 == text.size())
        {
            // Padding only in the last group: "xx==" or "xxx=".
            if (text[i + 3] == '=')
            {
                padding = text[i + 2] == '=' ? 2 : 1;
                // Padding counts as zero bits; left at -1 it would fail the test below. In "TQ=A"
                // the '=' is not replaced, so the text is refused.
                d = 0;
                c = padding == 2 ? 0 : c;
            }
        }
        // -1 has its sign bit set and OR keeps it, so one test covers the four values.
        if ((a | b | c | d) < 0)
        {
            return std::nullopt;
        }
        const unsigned group = (static_cast<unsigned>(a) << 18) | (static_cast<unsigned>(b) << 12) |
                               (static_cast<unsigned>(c) << 6) | static_cast<unsigned>(d);
        *cursor++ = static_cast<char>((group >> 16) & 0xFF);
        *cursor++ = static_cast<char>((group >> 8) & 0xFF);
        *cursor++ = static_cast<char>(group & 0xFF);
        // The group above wrote three bytes whatever the padding: "TQ==" writes 4D 00 00 and keeps
        // only 4D.
        if (padding > 0)
        {
            out.resize(out.size() - static_cast<size_t>(padding));
        }
    }
    return out;
}

namespace {

// One compressor kept for the thread: a save compresses every dirty bucket, and setting up a
// compressor (allocating and clearing its window and hash tables) costs as much as compressing
// a small bucket.
class Deflater
{
public:
    Deflater()
    {
        m_ready = deflateInit2(&m_stream, COMPRESSION_LEVEL, Z_DEFLATED, GZIP_WINDOW_BITS, 8,
                               Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~Deflater()
    {
        if (m_ready)
        {
            deflateEnd(&m_stream);
        }
    }
    // zlib's internal state points back to its z_stream, so a copied stream would not work, and
    // both copies would try to free the same state.
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    // The reset keeps the allocated memory but drops what the last run left, including one that
    // failed halfway. Null means that setup or reset failed.
    z_stream* Begin() { return m_ready && deflateReset(&m_stream) == Z_OK ? &m_stream : nullptr; }

private:
    z_stream m_stream{};
    bool m_ready = false;
};

} // namespace

std::optional<std::string> Compression::GZip(std::string_view bytes, std::string* error)
{
    // One per thread, so calls on different threads share no stream and need no lock.
    thread_local Deflater deflater;
    z_stream* stream = deflater.Begin();
    if (stream == nullptr)
    {
        SetError(error, "the gzip compressor did not start");
        return std::nullopt;
    }
    // zlib counts the input in a uInt, so a larger size would be cut off by the cast below.
    if (bytes.size() > UINT_MAX)
    {
        SetError(error, "text too large to compress");
        return std::nullopt;
    }
    std::string out;
    // deflateBound is the worst case for this stream's settings, so a single Z_FINISH call has
    // room to end the stream.
    out.resize(deflateBound(stream, static_cast<uLong>(bytes.size())));
    stream->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream->avail_in = static_cast<uInt>(bytes.size());
    stream->next_out = reinterpret_cast<Bytef*>(out.data());
    stream->avail_out = static_cast<uInt>(out.size());
    const int result = deflate(stream, Z_FINISH);
    if (result != Z_STREAM_END)
    {
        SetError(error, "the gzip compressor failed");
        return std::nullopt;
    }
    out.resize(stream->total_out);
    return out;
}

std::optional<std::string> Compression::GUnzip(std::string_view bytes, size_t maxBytes, std::string* error)
{
    z_stream stream{};
    if (inflateInit2(&stream, GZIP_WINDOW_BITS) != Z_OK)
    {
        SetError(error, "the gzip decompressor did not start");
        return std::nullopt;
    }
    if (bytes.size() > UINT_MAX)
    {
        inflateEnd(&stream);
        SetError(error, "data too large");
        return std::nullopt;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    char chunk[16384];
    int result = Z_OK;
    while (result != Z_STREAM_END)
    {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof(chunk);
        result = inflate(&stream, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END)
        {
            // Z_BUF_ERROR here means the input ran out before the end of the gzip member.
            const char* reason = result == Z_BUF_ERROR ? "gzip data is truncated"
                                 : result == Z_DATA_ERROR
                                     ? "gzip data is damaged (bad header, data or checksum)"
                                     : "the gzip decompressor failed";
            inflateEnd(&stream);
            SetError(error, reason);
            return std::nullopt;
        }
        const size_t produced = sizeof(chunk) - stream.avail_out;
        // Tested before the append, so out never grows past maxBytes; only the 16 KiB chunk holds
        // the excess.
        if (out.size() + produced > maxBytes)
        {
            inflateEnd(&stream);
            SetError(error, "decompressed data is larger than " + std::to_string(maxBytes) + " bytes");
            return std::nullopt;
        }
        out.append(chunk, produced);
        // The input is used up with no output and no end mark, as when the data stops inside the
        // gzip header.
        if (result == Z_OK && produced == 0 && stream.avail_in == 0)
        {
            inflateEnd(&stream);
            SetError(error, "gzip data is truncated");
            return std::nullopt;
        }
    }
    // inflate stops at the end of the first gzip member, so a second member after it also counts
    // as unexpected bytes.
    const bool trailing = stream.avail_in != 0;
    inflateEnd(&stream);
    if (trailing)
    {
        SetError(error, "unexpected bytes after the gzip data");
        return std::nullopt;
    }
    return out;
}

std::optional<std::string> Compression::CompressStringGZip(std::string_view text, std::string* error)
{
    std::optional<std::string> bytes = GZip(text, error);
    if (!bytes)
    {
        return std::nullopt;
    }
    return ToBase64(*bytes);
}

std::optional<std::string> Compression::DecompressStringGZip(std::string_view text, std::string* error)
{
    std::optional<std::string> bytes = FromBase64(text);
    if (!bytes)
    {
        SetError(error, "data is not valid Base64");
        return std::nullopt;
    }
    std::optional<std::string> result = GUnzip(*bytes, MAX_DECOMPRESSED_BYTES, error);
    if (!result)
    {
        return std::nullopt;
    }
    // The gzip checksum only shows that the bytes are those that were compressed, not that they
    // are text.
    size_t offset = 0;
    if (!JsonSerializer::IsValidUtf8(*result, &offset))
    {
        SetError(error, "decompressed data is not valid UTF-8 at byte " + std::to_string(offset));
        return std::nullopt;
    }
    return result;
}

} // namespace VQCore::Utils
