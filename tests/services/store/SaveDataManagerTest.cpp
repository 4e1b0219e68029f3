/*
 * Runs the save store against a test prefs backend that can hold old entries, count writes and
 * fail commits. Values go from the typed setters into the bucket that registered the key, which
 * becomes dirty; Save then writes each dirty bucket as one document, and Restart brings up a store
 * that reads those documents again. What a test expects to survive a restart therefore has to be
 * saved first. The tests also cover entries from before buckets existed, key ownership, and what
 * happens when a write is refused.
 */
#include "StoreFixture.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "services/store/BucketDevice.h"
#include "services/store/BucketDocument.h"
#include "services/store/Compression.h"
#include "services/store/JsonSerializer.h"

#include <cmath>
#include <limits>

using VQCore::SaveData::BucketBase;
using VQCore::SaveData::BucketDevice;
using VQCore::SaveData::BucketDocument;
using VQCore::Utils::JsonValue;
using namespace store_test;

namespace {

// Starts the store before each test. A test that needs old entries in place at startup presets
// them and calls Restart.
class SaveDataManager : public StoreTest
{
protected:
    void SetUp() override { Start(); }
};

} // namespace

TEST_F(SaveDataManager, CreatesTheSdkBucketsInOrderThenTheProjectBuckets)
{
    std::vector<std::string> keys;
    // The order matters beyond this test: a key claimed by two buckets stays with the one that was
    // added first.
    for (const BucketBase* bucket : store->GetBuckets())
    {
        keys.push_back(bucket->GetBucketKey());
    }
    const std::vector<std::string> expected = {
        "BUCKET_DEVICE",         "BUCKET_USE_STATS",
        "BUCKET_DEBUG",          "BUCKET_GAME_CORE",
        "BUCKET_CORE",           "Audio",
        "BUCKET_HAPTIC_MANAGER", "BUCKET_ANALYTICS_PROVIDER_LOCAL_STORAGE",
        "BUCKET_ANALYTICS",      "BUCKET_ATTRIBUTION",
        "BUCKET_PROJECT"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(store->GetBucketForKey("session_time_since_last_cv_update"),
              store->GetBucketByBucketKey("BUCKET_ATTRIBUTION"));
    EXPECT_EQ(store->GetRegisteredKeys(Bucket("Audio")),
              (std::vector<std::string>{"MUSIC_ENABLED", "SFX_ENABLED"}));
    EXPECT_EQ(store->GetRegisteredKeys(Bucket("BUCKET_USE_STATS")).size(), 11u);
}

TEST_F(SaveDataManager, SubKeyIsAppendedToTheBareKey)
{
    ASSERT_TRUE(store->SetInt("upgrade_manager_upgrade", "3", 7));
    // FindValue takes the full stored name, so this looks past the store's own joining of key and
    // sub-key.
    const JsonValue* stored = Bucket("BUCKET_PROJECT").FindValue("upgrade_manager_upgrade3");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(*stored, JsonValue(7));
    EXPECT_EQ(store->GetInt("upgrade_manager_upgrade", "3"), 7);
    // The value under sub-key 3 must not show through when the bare key is read.
    EXPECT_EQ(store->GetInt("upgrade_manager_upgrade", {}, -1), -1);

    // An empty sub-key is the same as none: the value is then read without one.
    store->SetInt("upgrade_manager_upgrade", "", 9);
    EXPECT_EQ(store->GetInt("upgrade_manager_upgrade"), 9);
    EXPECT_EQ(store->StoredKey("upgrade_manager_upgrade", "3"), "upgrade_manager_upgrade3");
}

TEST_F(SaveDataManager, UnregisteredKeyReadsTheDefaultAndDropsWrites)
{
    EXPECT_FALSE(store->SetInt("tournament_round", {}, 5));
    EXPECT_FALSE(store->SetString("tournament_round", "x", "y"));
    EXPECT_EQ(store->GetInt("tournament_round", {}, 42), 42);
    EXPECT_EQ(store->GetString("tournament_round", {}, "d"), "d");
    EXPECT_FALSE(store->DeleteKey("tournament_round"));
    EXPECT_EQ(store->GetBucketForKey("tournament_round"), nullptr);
    // A dropped write must not mark a bucket dirty either, or the next Save would write a document
    // for nothing.
    for (const BucketBase* bucket : store->GetBuckets())
    {
        EXPECT_FALSE(bucket->NeedsSaveToDisk()) << bucket->GetBucketKey();
    }
}

TEST_F(SaveDataManager, BoolIsTrueExactlyForTheIntegerOne)
{
    // A stored 2 reads as false even though the default is true; the default counts only while
    // nothing is stored, as the SFX_ENABLED checks show.
    store->SetInt("MUSIC_ENABLED", {}, 2);
    EXPECT_FALSE(store->GetBool("MUSIC_ENABLED", {}, true));
    store->SetBool("MUSIC_ENABLED", {}, true);
    EXPECT_EQ(store->GetInt("MUSIC_ENABLED"), 1);
    EXPECT_TRUE(store->GetBool("SFX_ENABLED", {}, true));
    EXPECT_FALSE(store->GetBool("SFX_ENABLED", {}, false));
}

TEST_F(SaveDataManager, IntegralFloatReloadsAsAnInteger)
{
    store->SetFloat("attr_total_revenue", {}, 3.0f);
    store->SetFloat("revenue_since_last_cv_update", {}, 0.25f);
    ASSERT_TRUE(store->Save());
    Restart();
    // 3.0f is written as "3", and a number without a point loads as an integer. GetFloat has to
    // accept integers for this reason, or whole amounts would be lost after a restart.
    EXPECT_EQ(*store->GetValue("attr_total_revenue"), JsonValue(3));
    EXPECT_EQ(store->GetFloat("attr_total_revenue"), 3.0f);
    EXPECT_EQ(store->GetFloat("revenue_since_last_cv_update"), 0.25f);
}

TEST_F(SaveDataManager, LongIsStoredAsDecimalText)
{
    const std::int64_t value = -9'000'000'000;
    store->SetLong("stats_install_time", {}, value);
    EXPECT_EQ(*store->GetValue("stats_install_time"), JsonValue("-9000000000"));
    EXPECT_EQ(store->GetLong("stats_install_time"), value);
    // The digits of the minimum are one more than the largest positive value, so neither writing
    // nor reading may pass through its positive counterpart.
    store->SetLong("stats_session_finished_time_stamp", {}, std::numeric_limits<std::int64_t>::min());
    ASSERT_TRUE(store->Save());
    Restart();
    EXPECT_EQ(store->GetLong("stats_install_time"), value);
    EXPECT_EQ(store->GetLong("stats_session_finished_time_stamp"), std::numeric_limits<std::int64_t>::min());

    // Text that does not parse is 0; a value that is not text is the default.
    store->SetString("stats_install_time", {}, "12ab");
    EXPECT_EQ(store->GetLong("stats_install_time", {}, 5), 0);
    // One more than the largest 64-bit value: it counts as text that does not parse and does not
    // wrap to a negative number.
    store->SetString("stats_install_time", {}, "9223372036854775808");
    EXPECT_EQ(store->GetLong("stats_install_time", {}, 5), 0);
    store->SetInt("stats_install_time", {}, 12);
    EXPECT_EQ(store->GetLong("stats_install_time", {}, 5), 5);
    EXPECT_EQ(store->GetLong("original_install_version", {}, 5), 5);
}

TEST_F(SaveDataManager, ReadingAnotherKindGivesTheDefault)
{
    store->SetFloat("current_cv", {}, 1.5f);
    store->SetString("vendor_id", {}, "42");
    store->SetInt("item_count", {}, 3);
    // Conversion goes one way only: an integer can be read as a float, but 1.5 is not cut down to
    // 1, and the text "42" is not parsed as a number.
    EXPECT_EQ(store->GetInt("current_cv", {}, -1), -1);
    EXPECT_EQ(store->GetInt("vendor_id", {}, -1), -1);
    EXPECT_EQ(store->GetFloat("vendor_id", {}, -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("item_count", {}, "d"), "d");
    EXPECT_EQ(store->GetFloat("item_count"), 3.0f);
    EXPECT_TRUE(store->GetList<int>("item_count").empty());
}

TEST_F(SaveDataManager, AbsentValueFallsBackToThePreBucketEntryUnderTheBareKey)
{
    prefs->Preset("stats_boot_count", 5);
    prefs->Preset("accumulative_session_time", 2.5f);
    prefs->Preset("current_install_version", std::string("0.0.0.9"));
    prefs->Preset("stats_install_time", std::string("77"));
    Restart();
    EXPECT_EQ(store->GetInt("stats_boot_count"), 5);
    // The old entry is looked up under the bare key, so a sub-key that has no value of its own
    // sees it too.
    EXPECT_EQ(store->GetInt("stats_boot_count", "7"), 5);
    EXPECT_EQ(store->GetFloat("accumulative_session_time"), 2.5f);
    EXPECT_EQ(store->GetString("current_install_version"), "0.0.0.9");
    EXPECT_EQ(store->GetLong("stats_install_time", {}, -1), -1); // no fallback for longs
    // The old entry is a float, and the fallback converts no more than a bucket read does.
    EXPECT_EQ(store->GetInt("accumulative_session_time", {}, -1), -1);
    EXPECT_TRUE(Bucket("BUCKET_USE_STATS").GetData().empty()); // read, not copied

    // From now on the bucket has a value of its own, which hides the old entry.
    store->SetInt("stats_boot_count", {}, 6);
    EXPECT_EQ(store->GetInt("stats_boot_count"), 6);
}

TEST_F(SaveDataManager, DeleteWithoutSubKeyAlsoDeletesThePreBucketEntry)
{
    prefs->Preset("stats_boot_count", 5);
    prefs->Preset("stats_session_count", 8);
    Restart();
    // True although the bucket holds nothing under this key: removing the old entry counts as a
    // deletion. Were it left in place, the next read would fall back to it and return 5 again.
    EXPECT_TRUE(store->DeleteKey("stats_boot_count"));
    EXPECT_EQ(store->GetInt("stats_boot_count", {}, -1), -1);
    EXPECT_FALSE(store->DeleteKey("stats_session_count", "x"));
    EXPECT_EQ(store->GetInt("stats_session_count", "x"), 8); // a sub-key delete leaves the bare entry
    // The restart shows that the deletion reached the prefs and was not just remembered by the
    // running store.
    ASSERT_TRUE(store->Save());
    Restart();
    EXPECT_EQ(store->GetInt("stats_boot_count", {}, -1), -1);
    EXPECT_FALSE(prefs->HasKey("stats_boot_count"));

    prefs->Preset("stats_session_count", 8);
    // Unlike the DeleteKey check above, this one looks at the prefs without a Save in between.
    EXPECT_TRUE(store->DeleteLegacyEntry("stats_session_count"));
    EXPECT_FALSE(prefs->HasKey("stats_session_count"));
    EXPECT_FALSE(store->DeleteLegacyEntry("BUCKET_CORE")); // never a bucket document
}

TEST_F(SaveDataManager, DeleteAllEmptiesEveryBucketAndThePreBucketEntries)
{
    prefs->Preset("stats_boot_count", 5);
    // Must outlive DeleteAll, which clears what belongs to the store and not the whole of the
    // prefs.
    prefs->Preset("unrelated_entry", 1);
    Restart();
    store->SetInt("MUSIC_ENABLED", {}, 0);
    store->SetString("vendor_id", {}, "abc");
    ASSERT_TRUE(store->Save());

    store->DeleteAll();
    for (const BucketBase* bucket : store->GetBuckets())
    {
        EXPECT_TRUE(bucket->GetData().empty());
        // An emptied bucket has to be dirty, or Save would skip it and the restart would load the
        // old document again.
        EXPECT_TRUE(bucket->NeedsSaveToDisk());
    }
    EXPECT_EQ(store->GetInt("stats_boot_count", {}, -1), -1);
    ASSERT_TRUE(store->Save());
    Restart();
    EXPECT_EQ(store->GetInt("MUSIC_ENABLED", {}, 1), 1);
    EXPECT_EQ(store->GetString("vendor_id"), "");
    EXPECT_EQ(store->GetInt("stats_boot_count", {}, -1), -1);
    EXPECT_TRUE(prefs->HasKey("unrelated_entry"));
}

TEST_F(SaveDataManager, MigratedOldProgressDoesNotComeBack)
{
    // Written before buckets existed; the project bucket's hooks move it to the new key.
    prefs->Preset("progress_manager_level", 4);
    Restart();
    EXPECT_EQ(store->GetInt("progress_manager_level_index"), 4);
    EXPECT_EQ(store->GetInt("progress_manager_level", {}, -1), -1);
    // Differs from the migrated 4, so a migration that ran a second time would show by overwriting
    // it.
    store->SetInt("progress_manager_level_index", {}, 6);
    ASSERT_TRUE(store->Save());
    Restart();
    EXPECT_EQ(store->GetInt("progress_manager_level_index"), 6);
    EXPECT_FALSE(prefs->HasKey("progress_manager_level"));
}

TEST_F(SaveDataManager, SaveWritesOnlyDirtyBucketsAsCompressedDocuments)
{
    store->SetString("vendor_id", {}, "abc");
    const int writesBefore = prefs->writes();
    ASSERT_TRUE(store->Save());
    // One bucket changed, so exactly one entry is written; the others are skipped.
    EXPECT_EQ(prefs->writes() - writesBefore, 1);
    EXPECT_FALSE(Bucket("BUCKET_DEVICE").NeedsSaveToDisk());

    const std::optional<JsonValue> document =
        VQCore::Utils::JsonSerializer::Deserialize(Committed("BUCKET_DEVICE"));
    ASSERT_TRUE(document.has_value());
    const JsonValue::Table& members = *document->TryGet<JsonValue::Table>();
    EXPECT_EQ(members.at("compressed"), JsonValue(true));
    EXPECT_EQ(members.at("version"), JsonValue("0.0.1.0"));
    // The document has two layers: the outer JSON carries the version and the compressed flag, and
    // its data member is the bucket's own JSON as gzip in Base64.
    EXPECT_EQ(VQCore::Utils::Compression::DecompressStringGZip(*members.at("data").TryGet<std::string>()),
              R"({"vendor_id":"abc"})");
    // A bucket that was never dirty has no entry at all, not an empty document.
    EXPECT_EQ(Committed("BUCKET_CORE"), "<absent>");

    // Nothing dirty: nothing written.
    const int writesAfter = prefs->writes();
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(prefs->writes(), writesAfter);
}

TEST_F(SaveDataManager, DirtyFlagFollowsSetsAndSuccessfulDeletes)
{
    const BucketBase& device = Bucket("BUCKET_DEVICE");
    // Nothing was there to delete, so nothing changed and the bucket stays clean.
    EXPECT_FALSE(store->DeleteKey("vendor_id"));
    EXPECT_FALSE(device.NeedsSaveToDisk());

    store->SetString("vendor_id", {}, "abc");
    ASSERT_TRUE(store->Save());
    store->SetString("vendor_id", {}, "abc"); // unchanged, still a change
    EXPECT_TRUE(device.NeedsSaveToDisk());
    ASSERT_TRUE(store->Save());
    EXPECT_TRUE(store->DeleteKey("vendor_id"));
    EXPECT_TRUE(device.NeedsSaveToDisk());

    // A write, then a delete of an absent key of the same bucket: the write is still saved.
    store->SetInt("MUSIC_ENABLED", {}, 0);
    // This delete fails, and must not clear the flag that the write before it set on the same
    // bucket.
    EXPECT_FALSE(store->DeleteKey("SFX_ENABLED"));
    EXPECT_TRUE(Bucket("Audio").NeedsSaveToDisk());
    ASSERT_TRUE(store->Save());
    Restart();
    EXPECT_EQ(store->GetInt("MUSIC_ENABLED", {}, 1), 0);
    EXPECT_FALSE(store->GetValue("vendor_id").has_value());
}

TEST_F(SaveDataManager, FailedCommitKeepsBucketsDirtyAndTheNextSaveWritesThem)
{
    store->SetInt("haptic_enabled", {}, 0);
    // One failure only: the first Save below uses it up and the second goes through.
    prefs->FailCommits(1);
    engine::LogCapture log;
    std::string error;
    EXPECT_FALSE(store->Save(&error));
    EXPECT_NE(error.find("disk full"), std::string::npos) << error;
    EXPECT_TRUE(log.Contains("disk full"));
    // The flag may be cleared only after the commit has succeeded. Cleared earlier, it would make
    // the second Save skip this bucket, and the 0 would be gone after the restart.
    EXPECT_TRUE(Bucket("BUCKET_HAPTIC_MANAGER").NeedsSaveToDisk());
    EXPECT_EQ(Committed("BUCKET_HAPTIC_MANAGER"), "<absent>");

    ASSERT_TRUE(store->Save());
    EXPECT_FALSE(Bucket("BUCKET_HAPTIC_MANAGER").NeedsSaveToDisk());
    Restart();
    EXPECT_EQ(store->GetInt("haptic_enabled", {}, 1), 0);
}

TEST_F(SaveDataManager, AFailedQuitSaveIsReportedAsLostNotAsWrittenLater)
{
    // The quit failure is static and shared between tests, so it is cleared before use and again
    // before the check of a successful quit.
    engine::Application::SetQuitFailure("");
    store->SetInt("haptic_enabled", {}, 0);
    prefs->FailCommits(1);
    engine::LogCapture log;
    store->DoOnApplicationQuit();
    EXPECT_TRUE(log.Contains("are lost"));
    // The message of an ordinary failed save does not fit here, because no save follows a quit.
    EXPECT_FALSE(log.Contains("next save"));
    const std::string& failure = engine::Application::quitFailure();
    EXPECT_NE(failure.find("disk full"), std::string::npos) << failure;
    EXPECT_NE(failure.find("(BUCKET_HAPTIC_MANAGER) were not saved"), std::string::npos) << failure;
    engine::Application::SetQuitFailure("");

    // A quit save that succeeds reports nothing.
    store->DoOnApplicationQuit();
    EXPECT_TRUE(engine::Application::quitFailure().empty());
}

TEST_F(SaveDataManager, PauseAndQuitSaveButResumeDoesNot)
{
    store->SetInt("item_count", {}, 1);
    // False means the application resumes. The bucket is dirty at this point, so a save would show
    // up in the count.
    store->DoOnApplicationPause(false);
    EXPECT_EQ(prefs->saves(), 0);
    store->DoOnApplicationPause(true);
    EXPECT_EQ(prefs->saves(), 1);
    store->SetInt("item_count", {}, 2);
    store->DoOnApplicationQuit();
    Restart();
    EXPECT_EQ(store->GetInt("item_count"), 2);
}

TEST_F(SaveDataManager, RefusesNonFiniteFloatsAndKeepsThePreviousValue)
{
    store->SetFloat("current_cv", {}, 1.5f);
    ASSERT_TRUE(store->Save());
    engine::LogCapture log;
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()})
    {
        EXPECT_FALSE(store->SetFloat("current_cv", {}, bad));
        EXPECT_EQ(store->GetFloat("current_cv"), 1.5f);
    }
    // One log line for each of the three refused values, naming the key.
    EXPECT_EQ(log.Count("current_cv"), 3u);
    // Still clean from the Save above: a refused write leaves both the value and the flag as they
    // were.
    EXPECT_FALSE(Bucket("BUCKET_ATTRIBUTION").NeedsSaveToDisk());
    // One bad element refuses the whole list; the 1.0f before it is not stored on its own.
    EXPECT_FALSE(store->SetList<float>("current_cv", "l", {1.0f, std::numeric_limits<float>::quiet_NaN()}));
    EXPECT_FALSE(store->SetString("vendor_id", {}, "\xff\xfe"));
    EXPECT_FALSE(store->GetValue("vendor_id").has_value());
    ASSERT_TRUE(store->Save());
    Restart();
    EXPECT_EQ(store->GetFloat("current_cv"), 1.5f);
}

TEST_F(SaveDataManager, IncrementWrapsAtThirtyTwoBits)
{
    // Arguments are key, sub-key, the start value for an absent key, and the step, which is 1 if
    // left out: 10 + 1 gives 11.
    EXPECT_EQ(store->IncrementAndSetInt("PUSH_NOTIFICATION_COUNT", {}, 10), 11);
    // The key now holds 11, so the start value 0 is ignored and the result is 11 + 4.
    EXPECT_EQ(store->IncrementAndSetInt("PUSH_NOTIFICATION_COUNT", {}, 0, 4), 15);
    store->SetInt("PUSH_NOTIFICATION_COUNT", {}, std::numeric_limits<int>::max());
    // Adding 1 to the largest int goes round to the smallest, and the step of -1 below goes back.
    // In plain int arithmetic such an overflow is undefined in C++.
    EXPECT_EQ(store->IncrementAndSetInt("PUSH_NOTIFICATION_COUNT"), std::numeric_limits<int>::min());
    EXPECT_EQ(store->IncrementAndSetInt("PUSH_NOTIFICATION_COUNT", {}, 0, -1),
              std::numeric_limits<int>::max());
    EXPECT_EQ(store->GetInt("PUSH_NOTIFICATION_COUNT"), std::numeric_limits<int>::max());
    EXPECT_EQ(store->IncrementAndSetInt("tournament_round", {}, 3), 4); // unowned: sum returned, not stored
    EXPECT_EQ(store->GetInt("tournament_round"), 0);
}

TEST_F(SaveDataManager, ListsAndDictionariesAreHolderTextsInsideTheBucket)
{
    store->SetList<int>("unlocked_items", {}, {3, 1, 2});
    // The list is stored as a string that holds JSON, not as a JSON list, so GetString-style
    // access and the list functions share one value.
    EXPECT_EQ(*store->GetValue("unlocked_items"), JsonValue(R"({"savedList":[3, 1, 2]})"));
    EXPECT_EQ(store->GetList<int>("unlocked_items"), (std::vector<int>{3, 1, 2}));
    // The element with quotes has to be escaped twice, once in the holder text and once more when
    // the bucket itself is written as JSON.
    store->SetList<std::string>("unlocked_items", "names", {"a", "\"b\""});
    EXPECT_EQ(store->GetList<std::string>("unlocked_items", "names"),
              (std::vector<std::string>{"a", "\"b\""}));
    EXPECT_TRUE(store->GetList<int>("unlocked_items", "names").empty()); // elements of another kind

    const std::map<std::string, int> dictionary{{"gold", 5}, {"gems", 2}};
    store->SetDictionary("upgrade_manager_upgrade", "d", dictionary);
    // The dictionary becomes two parallel lists, in the order of the map: gems comes before gold,
    // so 2 comes before 5.
    EXPECT_EQ(*store->GetValue("upgrade_manager_upgrade", "d"),
              JsonValue(R"({"key":["gems", "gold"], "value":[2, 5]})"));
    EXPECT_EQ((store->GetDictionary<std::string, int>("upgrade_manager_upgrade", "d")), dictionary);

    // Unreadable holder texts: an empty list, or the pairs before the first bad one.
    store->SetString("unlocked_items", {}, "not json");
    EXPECT_TRUE(store->GetList<int>("unlocked_items").empty());
    // The pair at "b" has a text where an int is expected. Reading stops there, so "c" is left out
    // although its value is good.
    store->SetString("upgrade_manager_upgrade", "d", R"({"key":["a","b","c"],"value":[1,"x",3]})");
    EXPECT_EQ((store->GetDictionary<std::string, int>("upgrade_manager_upgrade", "d")),
              (std::map<std::string, int>{{"a", 1}}));
    // The second key has no value to go with it, so the pairs end after the first.
    store->SetString("upgrade_manager_upgrade", "d", R"({"key":["a","b"],"value":[1]})");
    EXPECT_EQ((store->GetDictionary<std::string, int>("upgrade_manager_upgrade", "d")).size(), 1u);
    EXPECT_TRUE((store->GetDictionary<std::string, int>("upgrade_manager_upgrade", "none")).empty());
}

TEST_F(SaveDataManager, KeyRegisteredByTwoBucketsKeepsItsFirstOwner)
{
    // Extra buckets come from the delegate when the store starts, hence the Restart after this is
    // set.
    delegate.extra = [](auto& buckets) {
        buckets.push_back(
            std::make_unique<AdHocBucket>("BUCKET_THIEF", std::vector<std::string>{"vendor_id", "own_key"}));
    };
    // Opened before the Restart, because the conflict is logged while the buckets are being
    // registered.
    engine::LogCapture log;
    Restart();
    EXPECT_EQ(store->GetBucketForKey("vendor_id"), store->GetBucketByBucketKey("BUCKET_DEVICE"));
    // Losing one key does not disqualify the bucket: it still owns the key that nobody else
    // claimed.
    EXPECT_EQ(store->GetBucketForKey("own_key"), store->GetBucketByBucketKey("BUCKET_THIEF"));
    EXPECT_TRUE(log.Contains("\"vendor_id\""));
    EXPECT_TRUE(log.Contains("BUCKET_THIEF"));
}

TEST_F(SaveDataManager, SecondBucketWithTheSameBucketKeyIsIgnored)
{
    delegate.extra = [](auto& buckets) {
        buckets.push_back(
            std::make_unique<AdHocBucket>(BucketDevice::BUCKET_KEY, std::vector<std::string>{"extra_key"}));
    };
    Restart();
    // The duplicate is left out together with its keys, so extra_key has no owner and the first
    // bucket goes on serving vendor_id.
    EXPECT_EQ(store->GetBuckets().size(), 11u);
    EXPECT_EQ(store->GetBucketForKey("extra_key"), nullptr);
    EXPECT_NE(store->GetBucketForKey("vendor_id"), nullptr);

    // Replacing on purpose drops the old bucket's keys and loads the new one.
    store->SetString("vendor_id", {}, "abc");
    // The replacement fills itself from the committed document, so the value has to be saved
    // before the exchange.
    ASSERT_TRUE(store->Save());
    EXPECT_TRUE(store->AddBucket(
        std::make_unique<AdHocBucket>(BucketDevice::BUCKET_KEY, std::vector<std::string>{"device_key"}),
        true));
    EXPECT_EQ(store->GetBuckets().size(), 11u);
    EXPECT_EQ(store->GetBucketForKey("vendor_id"), nullptr);
    EXPECT_EQ(store->GetBucketForKey("device_key"), store->GetBucketByBucketKey(BucketDevice::BUCKET_KEY));
    // Loading keeps stored values whose keys the new bucket does not register: vendor_id has no
    // owner now, yet its data is still in the bucket.
    EXPECT_EQ(*Bucket(BucketDevice::BUCKET_KEY).FindValue("vendor_id"), JsonValue("abc"));
}
