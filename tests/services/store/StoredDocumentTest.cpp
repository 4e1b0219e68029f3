/*
 * Puts hand-made stored text into the preferences and checks what the store loads, keeps aside and
 * writes back. The helpers wrap a table, gzipped and in Base64, in the outer document; a test
 * presets the result under a bucket key and only then calls Start, which loads it. Damaged entries
 * must leave an empty bucket, a report and an unchanged copy under another key, while older valid
 * forms must load without asking for a save. The last test uses the document codec directly,
 * without starting a store.
 */
#include "StoreFixture.h"

#include "engine/core/Log.h"
#include "services/store/BucketDocument.h"
#include "services/store/Compression.h"

#include <cmath>
#include <limits>

using VQCore::SaveData::BucketDocument;
using VQCore::Utils::Compression;
using VQCore::Utils::JsonValue;
using namespace store_test;

namespace {

std::string Gzip64(const std::string& text)
{
    return Compression::ToBase64(*Compression::GZip(text));
}

// A compressed document written the way older saves were, members in another order.
std::string Document(const std::string& tableText)
{
    // The raw string ends with the opening quote of the data value, and the last piece closes it.
    // Base64 has no quotes or backslashes, so nothing needs escaping.
    return R"({"version":"0.0.1.0","compressed":true,"data":")" + Gzip64(tableText) + "\"}";
}

// Takes the data as it is, so that broken Base64 or gzip can be put in a sound document. It must
// not contain quotes or backslashes, which would break the outer JSON.
std::string DocumentWithData(const std::string& data)
{
    return R"({"version":"0.0.1.0","compressed":true,"data":")" + data + "\"}";
}

class StoredDocument : public StoreTest
{
};

} // namespace

TEST_F(StoredDocument, CorruptBucketStartsEmptyAndItsTextIsKeptAside)
{
    const std::string valid = Document(R"({"PUSH_NOTIFICATION_COUNT":5})");
    const std::string gzip = *Compression::GZip(R"({"PUSH_NOTIFICATION_COUNT":5})");
    std::string badCrc = gzip;
    // A gzip stream ends with four bytes of CRC and four of length, so the sixth byte from the end
    // lies in the CRC. Flipping one bit always changes it, while the compressed data stays sound.
    badCrc[badCrc.size() - 6] = static_cast<char>(badCrc[badCrc.size() - 6] ^ 0x40);
    std::string deep = "{\"a\":";
    // The brackets are never closed; a parser that recurses for each of them could run out of
    // stack before it sees the end.
    deep += std::string(100000, '[');
    // Each case breaks another layer: outer JSON, Base64, gzip, UTF-8, member types or limits.
    // Cutting 5 bytes off the gzip leaves 3 of its 8 trailer bytes, 0xC3 0x28 is a two-byte lead
    // without a continuation byte, and the bomb is one byte over the limit.
    const std::pair<const char*, std::string> cases[] = {
        {"not JSON", "{not json"},
        {"a JSON list", "[1, 2]"},
        {"a JSON number", "42"},
        {"a JSON string", "\"text\""},
        {"truncated document", valid.substr(0, valid.size() / 2)},
        {"bad Base64", DocumentWithData("@@not*base64@@")},
        {"not gzip", DocumentWithData(Compression::ToBase64("hello world"))},
        {"bad CRC", DocumentWithData(Compression::ToBase64(badCrc))},
        {"truncated gzip", DocumentWithData(Compression::ToBase64(gzip.substr(0, gzip.size() - 5)))},
        {"document not UTF-8", "{\"PUSH_NOTIFICATION_COUNT\":\"\xff\"}"},
        {"data not UTF-8", Document("{\"PUSH_NOTIFICATION_COUNT\":\"\xc3\x28\"}")},
        {"compressed as a string", R"({"compressed":"true","data":")" + Gzip64("{}") + "\"}"},
        {"data missing", R"({"compressed":true,"version":"0.0.1.0"})"},
        {"data a number", R"({"compressed":true,"data":5})"},
        {"data not an object", Document("[1, 2, 3]")},
        {"nesting 100,000 deep", Document(deep)},
        {"nesting 100,000 deep, uncompressed", deep},
        {"gzip bomb", DocumentWithData(Gzip64(std::string(Compression::MAX_DECOMPRESSED_BYTES + 1, ' ')))},
        {"30-digit integer", Document(R"({"PUSH_NOTIFICATION_COUNT":123456789012345678901234567890})")},
    };
    for (const auto& [name, text] : cases)
    {
        SCOPED_TRACE(name);
        prefs = std::make_shared<TestPrefs>();
        prefs->Preset("BUCKET_CORE", text);
        // A sound neighbour shows that damage stays within one bucket. Its 0 differs from the
        // default of 1 used below, so reading 0 proves that it was loaded.
        prefs->Preset("Audio", Document(R"({"MUSIC_ENABLED":0})"));
        // Must exist before Start, because the corruption is logged during loading.
        engine::LogCapture log;
        Start();

        EXPECT_EQ(store->GetInt("PUSH_NOTIFICATION_COUNT", {}, -1), -1);
        EXPECT_TRUE(Bucket("BUCKET_CORE").GetData().empty());
        EXPECT_EQ(store->GetInt("MUSIC_ENABLED", {}, 1), 0);
        ASSERT_EQ(store->GetCorruptBuckets().size(), 1u);
        EXPECT_EQ(store->GetCorruptBuckets()[0].bucketKey, "BUCKET_CORE");
        EXPECT_EQ(store->GetCorruptBuckets()[0].keptUnder, "BUCKET_CORE.corrupt");
        EXPECT_TRUE(log.Contains("\"BUCKET_CORE\" is corrupt"));
        // The copy is in the preferences as soon as the store has started, before any save; the
        // checks after Save show that it is committed too.
        EXPECT_EQ(prefs->GetString("BUCKET_CORE.corrupt", ""), text);

        ASSERT_TRUE(store->Save());
        EXPECT_EQ(Committed("BUCKET_CORE.corrupt"), text);
        // The damaged text has been replaced by a valid document for an empty table, which is why
        // the restart below reports no corruption.
        EXPECT_EQ(BucketDocument::Decode(Committed("BUCKET_CORE")), JsonValue::Table{});
        EXPECT_NE(Committed("Audio"), "<absent>");
        Restart();
        EXPECT_TRUE(store->GetCorruptBuckets().empty());
        EXPECT_EQ(store->GetInt("MUSIC_ENABLED", {}, 1), 0);
    }
}

// A bucket's entry must be text: an integer or a float there (another tool wrote it) is not an
// empty bucket that the next save may overwrite, but a corrupt one, kept aside as it is.
TEST_F(StoredDocument, AnEntryOfTheWrongStorageTypeIsCorruptAndKeptAsItIs)
{
    // The zero must not pass for a missing entry: it is a stored value and has to be kept like the
    // 7.
    const std::pair<const char*, TestPrefs::Value> cases[] = {
        {"an integer", TestPrefs::Value(7)},
        {"a zero integer", TestPrefs::Value(0)},
        {"a float", TestPrefs::Value(1.5f)},
    };
    for (const auto& [name, value] : cases)
    {
        SCOPED_TRACE(name);
        prefs = std::make_shared<TestPrefs>();
        prefs->Preset("BUCKET_CORE", value);
        engine::LogCapture log;
        Start();
        ASSERT_EQ(store->GetCorruptBuckets().size(), 1u);
        EXPECT_EQ(store->GetCorruptBuckets()[0].bucketKey, "BUCKET_CORE");
        EXPECT_NE(store->GetCorruptBuckets()[0].reason.find("not text"), std::string::npos)
            << store->GetCorruptBuckets()[0].reason;
        EXPECT_TRUE(log.Contains("\"BUCKET_CORE\" is corrupt"));
        ASSERT_TRUE(store->Save());
        // Searched directly because Committed gives "<absent>" for anything that is not text.
        const auto kept = prefs->committed().find("BUCKET_CORE.corrupt");
        ASSERT_NE(kept, prefs->committed().end());
        // Comparing the variants checks the type as well as the value, so an integer kept as the
        // text "7" would fail.
        EXPECT_EQ(kept->second, value);
        EXPECT_EQ(BucketDocument::Decode(Committed("BUCKET_CORE")), JsonValue::Table{});
    }
}

TEST_F(StoredDocument, AFloatBeyondTheFloatRangeLoadsAsTheNearestAndTheRestOfTheBucketToo)
{
    // The largest float is about 3.4E+38, so 1.0E+39 is out of range. The two texts cover both
    // signs and both the compressed and the plain form.
    for (const std::string& text : {Document(R"({"PUSH_NOTIFICATION_COUNT":5, "attr_x":1.0E+39})"),
                                    std::string(R"({"PUSH_NOTIFICATION_COUNT":5, "attr_x":-1.0E+39})")})
    {
        SCOPED_TRACE(text);
        prefs = std::make_shared<TestPrefs>();
        prefs->Preset("BUCKET_CORE", text);
        engine::LogCapture log;
        Start();
        EXPECT_TRUE(store->GetCorruptBuckets().empty());
        EXPECT_EQ(store->GetInt("PUSH_NOTIFICATION_COUNT", {}, -1), 5);
        const JsonValue* big = Bucket("BUCKET_CORE").FindValue("attr_x");
        ASSERT_NE(big, nullptr);
        ASSERT_NE(big->TryGet<float>(), nullptr);
        // fabs lets one check serve both signs.
        EXPECT_EQ(std::fabs(*big->TryGet<float>()), std::numeric_limits<float>::max());
        EXPECT_TRUE(log.Contains("Save data bucket \"BUCKET_CORE\": number '"));
        EXPECT_TRUE(log.Contains("is beyond the float range; read as"));
        EXPECT_TRUE(log.Contains("the rest of the bucket loads"));
    }
}

TEST_F(StoredDocument, EarlierKeptTextIsNotOverwritten)
{
    prefs->Preset("BUCKET_CORE.corrupt", std::string("older damage"));
    prefs->Preset("BUCKET_CORE", std::string("{newer damage"));
    Start();
    // The plain name is taken by different text, so the new copy gets the suffix .2.
    EXPECT_EQ(store->GetCorruptBuckets().at(0).keptUnder, "BUCKET_CORE.corrupt.2");
    EXPECT_EQ(prefs->GetString("BUCKET_CORE.corrupt", ""), "older damage");
    EXPECT_EQ(prefs->GetString("BUCKET_CORE.corrupt.2", ""), "{newer damage");

    // The same damage seen again (the store was not saved in between) reuses its copy.
    const int writes = prefs->writes();
    // Start, not Restart: the same preferences still hold the damaged entry and its uncommitted
    // copy. Finding equal text under .2, the store must add neither a .3 nor any other write.
    Start();
    EXPECT_EQ(store->GetCorruptBuckets().at(0).keptUnder, "BUCKET_CORE.corrupt.2");
    EXPECT_EQ(prefs->writes(), writes);

    // Deleting everything includes the copies kept aside, numbered or not.
    store->DeleteAll();
    EXPECT_FALSE(prefs->HasKey("BUCKET_CORE.corrupt"));
    EXPECT_FALSE(prefs->HasKey("BUCKET_CORE.corrupt.2"));
}

TEST_F(StoredDocument, HandWrittenDocumentsLoadAsStored)
{
    // Members as older saves hold them (keys with sub-keys under "PUSH_NOTIFICATION_COUNT").
    const std::string table =
        R"({"PUSH_NOTIFICATION_COUNT":7, "PUSH_NOTIFICATION_COUNTnine":123456789,)"
        R"("PUSH_NOTIFICATION_COUNTten":1234567890, "PUSH_NOTIFICATION_COUNTeleven":12345678901,)"
        R"("PUSH_NOTIFICATION_COUNTmax":2147483647, "PUSH_NOTIFICATION_COUNTover":2147483648,)"
        R"("PUSH_NOTIFICATION_COUNTmin":-2147483648, "PUSH_NOTIFICATION_COUNTfloat":0.5,)"
        R"("PUSH_NOTIFICATION_COUNTexp":1.5E-07, "PUSH_NOTIFICATION_COUNTlong":"-9000000000",)"
        R"("PUSH_NOTIFICATION_COUNTbadlong":"12x", "PUSH_NOTIFICATION_COUNTbool":1,)"
        R"("PUSH_NOTIFICATION_COUNTlist":"{\"savedList\":[4,5,6]}",)"
        R"("PUSH_NOTIFICATION_COUNTdict":"{\"key\":[\"a\",\"b\"],\"value\":[1.5,2]}",)"
        R"("PUSH_NOTIFICATION_COUNTtext":"caf\u00e9 \ud83d\ude00", "IDFA_HARD_ANSWERED":1})";
    // substr(1) drops the table's opening brace, so its members follow "compressed":false within
    // one object.
    const std::pair<const char*, std::string> forms[] = {
        {"compressed", Document(table)},
        {"uncompressed", table},
        {"compressed false is the table itself", R"({"compressed":false, )" + table.substr(1)},
    };
    for (const auto& [form, text] : forms)
    {
        SCOPED_TRACE(form);
        prefs = std::make_shared<TestPrefs>();
        prefs->Preset("BUCKET_CORE", text);
        Start();
        ASSERT_TRUE(store->GetCorruptBuckets().empty()) << store->GetCorruptBuckets()[0].reason;
        // The default of -1 makes a value that cannot be read as an int stand out from a stored 0.
        const auto get = [&](const char* subKey) {
            return store->GetInt("PUSH_NOTIFICATION_COUNT", subKey, -1);
        };
        EXPECT_EQ(get(""), 7);
        EXPECT_EQ(get("nine"), 123456789);
        EXPECT_EQ(get("ten"), 1234567890);
        EXPECT_EQ(get("max"), 2147483647);
        EXPECT_EQ(get("min"), -2147483648);
        EXPECT_EQ(get("eleven"), -1); // a 64-bit integer, not an int
        EXPECT_EQ(get("over"), -1);
        // An int read refuses this number, but a float read takes the nearest float, 12345678848;
        // the literal on the right is rounded in the same way.
        EXPECT_EQ(store->GetFloat("PUSH_NOTIFICATION_COUNT", "eleven"), 12345678901.0f);
        EXPECT_EQ(store->GetFloat("PUSH_NOTIFICATION_COUNT", "over"), 2147483648.0f);
        // A fraction is not cut down to 0 for an int read; the default comes back.
        EXPECT_EQ(get("float"), -1);
        EXPECT_EQ(store->GetFloat("PUSH_NOTIFICATION_COUNT", "float"), 0.5f);
        EXPECT_EQ(store->GetFloat("PUSH_NOTIFICATION_COUNT", "exp"), 1.5e-7f);
        // This 64-bit value is stored as a JSON string, not as a number.
        EXPECT_EQ(store->GetLong("PUSH_NOTIFICATION_COUNT", "long"), -9000000000);
        // Text that is not wholly a number gives 0, not the default of 3, because the entry does
        // exist.
        EXPECT_EQ(store->GetLong("PUSH_NOTIFICATION_COUNT", "badlong", 3), 0);
        EXPECT_TRUE(store->GetBool("PUSH_NOTIFICATION_COUNT", "bool"));
        EXPECT_TRUE(store->GetBool("IDFA_HARD_ANSWERED"));
        // Lists and dictionaries are JSON text inside a string value, so they are parsed a second
        // time on reading.
        EXPECT_EQ(store->GetList<int>("PUSH_NOTIFICATION_COUNT", "list"), (std::vector<int>{4, 5, 6}));
        // Keys and values are two lists matched by position: "a" goes with 1.5 and "b" with 2, an
        // integer that is read as a float.
        EXPECT_EQ((store->GetDictionary<std::string, float>("PUSH_NOTIFICATION_COUNT", "dict")),
                  (std::map<std::string, float>{{"a", 1.5f}, {"b", 2.0f}}));
        EXPECT_EQ(store->GetString("PUSH_NOTIFICATION_COUNT", "text"), "caf\xc3\xa9 \xf0\x9f\x98\x80");
        // Loading an older form does not mark the bucket as changed, so its text is not rewritten
        // just for having been read.
        EXPECT_FALSE(Bucket("BUCKET_CORE").NeedsSaveToDisk());
    }
}

TEST_F(StoredDocument, VersionIsWrittenButNeverRead)
{
    // One document has an unknown version and the other has none; both must load alike.
    prefs->Preset("BUCKET_CORE", R"({"version":"9.9.9.9","compressed":true,"data":")" +
                                     Gzip64(R"({"PUSH_NOTIFICATION_COUNT":2})") + "\"}");
    prefs->Preset("Audio", R"({"compressed":true,"data":")" + Gzip64(R"({"MUSIC_ENABLED":0})") + "\"}");
    Start();
    EXPECT_TRUE(store->GetCorruptBuckets().empty());
    EXPECT_EQ(store->GetInt("PUSH_NOTIFICATION_COUNT"), 2);
    EXPECT_EQ(store->GetInt("MUSIC_ENABLED", {}, 1), 0);
}

TEST_F(StoredDocument, EncodeAndDecodeAreInverse)
{
    const JsonValue::Table table{{"a", JsonValue(1)}, {"b", JsonValue("x")}, {"c", JsonValue(0.25f)}};
    const std::optional<std::string> text = BucketDocument::Encode(table);
    ASSERT_TRUE(text.has_value());
    // rfind with position 0 can match only at the start, which makes this a prefix test. It fixes
    // the member order and spacing of the written text.
    EXPECT_EQ(text->rfind(R"({"compressed":true, "data":")", 0), 0u) << *text;
    EXPECT_NE(text->find(R"(", "version":"0.0.1.0"})"), std::string::npos) << *text;
    EXPECT_EQ(BucketDocument::Decode(*text), table);
    // 0.25 is exact in binary, so it prints briefly and compares equal after decoding.
    EXPECT_EQ(BucketDocument::EncodeUncompressed(table), R"({"a":1, "b":"x", "c":0.25})");
    EXPECT_EQ(BucketDocument::Decode(*BucketDocument::EncodeUncompressed(table)), table);
    // Empty text counts as an empty table, not as damage.
    EXPECT_EQ(BucketDocument::Decode(""), JsonValue::Table{});
}
