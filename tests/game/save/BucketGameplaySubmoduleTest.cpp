/*
 * Seeds in-memory preferences with saves in older layouts, then runs the store on them to check
 * that level and stage move from the old keys to the current index keys and that deleted values
 * stay deleted. The shared state is prefs, which carries a save from one launch to the next, while
 * store lives only from Launch until Quit or a reset. Launches are repeated because a leftover old
 * entry would do its damage in a later run, when it could overwrite newer progress.
 */
#include "SaveLaunch.h"

#include "game/save/BucketGameplaySubmodule.h"
#include "services/store/BucketGameCore.h"

#include <optional>

using VQCore::SaveData::BucketBase;
using VQCore::SaveData::BucketGameCore;
using VQCore::SaveData::SaveDataManager;
using VQCore::Utils::JsonValue;
using namespace save_test;

namespace {

// The old keys sit in the game's bucket and the index keys in the game-core bucket, so a migration
// has to change two bucket documents.
constexpr const char* OLD_LEVEL = BucketGameplaySubmodule::PROGRESS_MANAGER_LEVEL;
constexpr const char* OLD_STAGE = BucketGameplaySubmodule::PROGRESS_MANAGER_STAGE;
constexpr const char* LEVEL_INDEX = BucketGameCore::PROGRESS_MANAGER_LEVEL_INDEX;
constexpr const char* STAGE_INDEX = BucketGameCore::PROGRESS_MANAGER_STAGE_INDEX;

// Level and stage; nullopt where a save holds nothing.
struct Progress
{
    std::optional<int> level;
    std::optional<int> stage;
};

class ProgressMigration : public SaveLaunchTest
{
protected:
    // Reads the bucket's own value instead of calling GetInt, so a missing key gives nullopt and
    // cannot be mistaken for a stored 0. It needs a live store, so call it between Launch and
    // Quit.
    std::optional<int> StoredIndex(const char* key) const
    {
        const BucketBase* bucket = store->GetBucketByBucketKey(BucketGameCore::BUCKET_KEY);
        const JsonValue* value = bucket->FindValue(key);
        if (value == nullptr)
        {
            return std::nullopt;
        }
        // A value that is not a 32-bit integer also counts as absent, so an index stored as
        // another type fails a case that expects a number.
        const std::int32_t* number = value->TryGet<std::int32_t>();
        return number != nullptr ? std::optional<int>(*number) : std::nullopt;
    }
    // Neither in the game's bucket nor as a pre-bucket entry.
    void ExpectOldKeysGone(const std::string& context) const
    {
        const BucketBase* bucket = store->GetBucketByBucketKey(BucketGameplaySubmodule::BUCKET_KEY);
        for (const char* key : {OLD_LEVEL, OLD_STAGE})
        {
            EXPECT_EQ(bucket->FindValue(key), nullptr) << context << ": " << key;
            // The raw preference entry is checked too, because the store can fall back to it even
            // when the bucket document no longer has the key.
            EXPECT_FALSE(prefs->HasKey(key)) << context << ": " << key;
        }
    }
};

// An unset member leaves its key out of the table. {3, nullopt} gives a table with the level key
// alone, and {} gives an empty table.
JsonValue::Table ProgressTable(const Progress& progress, const char* levelKey, const char* stageKey)
{
    JsonValue::Table table;
    if (progress.level)
    {
        table[levelKey] = JsonValue(*progress.level);
    }
    if (progress.stage)
    {
        table[stageKey] = JsonValue(*progress.stage);
    }
    return table;
}

} // namespace

TEST_F(ProgressMigration, OldProgressMovesIntoTheCurrentKeysOnce)
{
    struct Case
    {
        const char* name;
        Progress oldInBucket; // the old keys inside the game's bucket document
        Progress oldLegacy;   // the old keys as entries from before buckets existed
        Progress current;     // the current keys already saved
        Progress expected;
    };
    // Level and stage migrate independently: old {3, none} over current {none, 2} ends as {3, 2}.
    // An old -1 counts as no progress and leaves the current {5, 3} alone, while an old 0 is real
    // progress and replaces an 8.
    const Case cases[] = {
        {"old bucket values", {4, 1}, {}, {}, {4, 1}},
        {"old pre-bucket entries", {}, {4, 1}, {}, {4, 1}},
        {"no old keys keep current progress", {}, {}, {7, 2}, {7, 2}},
        {"nothing saved stays empty", {}, {}, {}, {}},
        {"an old -1 is not transferred", {-1, -1}, {}, {5, 3}, {5, 3}},
        {"an old pre-bucket -1 is not transferred", {}, {-1, -1}, {5, 3}, {5, 3}},
        {"an old value replaces the current one", {4, 1}, {}, {9, 0}, {4, 1}},
        {"the bucket value wins over the pre-bucket entry", {6, 2}, {2, 0}, {}, {6, 2}},
        {"only the old level", {3, std::nullopt}, {}, {std::nullopt, 2}, {3, 2}},
        {"level 0 and stage 0 are progress too", {0, 0}, {}, {8, 8}, {0, 0}},
    };
    for (const Case& c : cases)
    {
        // Fresh storage must be in place before anything is seeded, because Launch hands the
        // current prefs to the new store.
        prefs = std::make_shared<engine::MemoryPrefs>();
        StoreBucket(BucketGameplaySubmodule::BUCKET_KEY, ProgressTable(c.oldInBucket, OLD_LEVEL, OLD_STAGE));
        StoreBucket(BucketGameCore::BUCKET_KEY, ProgressTable(c.current, LEVEL_INDEX, STAGE_INDEX));
        if (c.oldLegacy.level)
        {
            StoreLegacyInt(OLD_LEVEL, *c.oldLegacy.level);
        }
        if (c.oldLegacy.stage)
        {
            StoreLegacyInt(OLD_STAGE, *c.oldLegacy.stage);
        }

        Launch();
        EXPECT_EQ(StoredIndex(LEVEL_INDEX), c.expected.level) << c.name;
        EXPECT_EQ(StoredIndex(STAGE_INDEX), c.expected.stage) << c.name;
        Quit();

        // What the save holds now loads back the same, with nothing left to migrate.
        Launch();
        EXPECT_EQ(StoredIndex(LEVEL_INDEX), c.expected.level) << c.name << " (second launch)";
        EXPECT_EQ(StoredIndex(STAGE_INDEX), c.expected.stage) << c.name << " (second launch)";
        ExpectOldKeysGone(c.name);
        // Reads the old level through the store with -1 as the default, so a migrated value such
        // as 4 would show up here. In the cases that seed -1 this check cannot tell a leftover
        // from the default; ExpectOldKeysGone covers those.
        EXPECT_EQ(store->GetInt(OLD_LEVEL, {}, -1), -1) << c.name;
        // The second run has only been read from, so the store is dropped without saving before
        // the next case replaces prefs.
        store.reset();
    }
}

TEST_F(ProgressMigration, APreBucketEntryOfAnotherKindIsDroppedNotTransferred)
{
    // The text "4" and the float 1.0 look like the usual progress of 4 and 1, but only an integer
    // entry is transferred.
    prefs->SetString(OLD_LEVEL, "4");
    prefs->SetFloat(OLD_STAGE, 1.0f);
    ASSERT_TRUE(prefs->Save(nullptr));

    Launch();
    EXPECT_EQ(StoredIndex(LEVEL_INDEX), std::nullopt);
    EXPECT_EQ(StoredIndex(STAGE_INDEX), std::nullopt);
    Quit();
    // Quit has saved by now, so this launch shows whether the entries are also gone from the
    // storage itself.
    Launch();
    ExpectOldKeysGone("other kinds");
}

// The fault this guards against: the old level read back through the pre-bucket fallback at every
// launch and overwrote the progress made since.
TEST_F(ProgressMigration, MigratedOnceAndLaterProgressIsNeverReset)
{
    struct Case
    {
        const char* name;
        bool inBucket;
        bool legacy;
    };
    // In the "both" case the two places hold the same 4 and 1, so both copies must be cleared;
    // either one left behind could bring level 4 back.
    const Case cases[] = {
        {"pre-bucket entries", false, true}, {"old bucket values", true, false}, {"both", true, true}};
    for (const Case& c : cases)
    {
        prefs = std::make_shared<engine::MemoryPrefs>();
        if (c.inBucket)
        {
            StoreBucket(BucketGameplaySubmodule::BUCKET_KEY, ProgressTable({4, 1}, OLD_LEVEL, OLD_STAGE));
        }
        if (c.legacy)
        {
            StoreLegacyInt(OLD_LEVEL, 4);
            StoreLegacyInt(OLD_STAGE, 1);
        }

        SaveDataManager& first = Launch();
        EXPECT_EQ(first.GetInt(LEVEL_INDEX), 4) << c.name;
        EXPECT_EQ(first.GetInt(STAGE_INDEX), 1) << c.name;
        // The player clears a stage in every run, then the game quits and saves.
        first.SetInt(LEVEL_INDEX, {}, 5);
        // Level 5 and stage 0 both differ from the migrated 4 and 1, so a repeated migration would
        // show in either value.
        first.SetInt(STAGE_INDEX, {}, 0);
        Quit();

        // Launches 2 to 5 expect levels 5, 6, 7 and 8 and store 6, 7, 8 and 9, which is where the
        // 9 checked after the loop comes from.
        for (int launch = 2; launch <= 5; ++launch)
        {
            SaveDataManager& later = Launch();
            ExpectOldKeysGone(c.name);
            // Level 5 after the first run, then one more per run.
            const int expectedLevel = 5 + (launch - 2);
            EXPECT_EQ(later.GetInt(LEVEL_INDEX), expectedLevel) << c.name << ", launch " << launch;
            EXPECT_EQ(later.GetInt(STAGE_INDEX), 0) << c.name << ", launch " << launch;
            later.SetInt(LEVEL_INDEX, {}, expectedLevel + 1);
            Quit();
        }

        // A run that changes nothing leaves the progress where it was.
        Launch();
        EXPECT_EQ(store->GetInt(LEVEL_INDEX), 9) << c.name;
        Quit();
        Launch();
        EXPECT_EQ(store->GetInt(LEVEL_INDEX), 9) << c.name;
        store.reset();
    }
}

TEST_F(ProgressMigration, DeletedGameValuesWithPreBucketEntriesStayDeleted)
{
    struct Case
    {
        const char* name;
        void (*erase)(SaveDataManager&);
    };
    const Case cases[] = {
        {"DeleteKey", [](SaveDataManager& s) { s.DeleteKey(BucketGameplaySubmodule::SIMPLE_BANK_MONEY); }},
        {"DeleteAll", [](SaveDataManager& s) { s.DeleteAll(); }},
    };
    for (const Case& c : cases)
    {
        prefs = std::make_shared<engine::MemoryPrefs>();
        // The 500 exists only as a pre-bucket entry, so the first launch has to pick it up from
        // there.
        StoreLegacyInt(BucketGameplaySubmodule::SIMPLE_BANK_MONEY, 500);

        SaveDataManager& first = Launch();
        // Without this check the later zeros would prove nothing, since a key that was never
        // loaded also reads as 0.
        ASSERT_EQ(first.GetInt(BucketGameplaySubmodule::SIMPLE_BANK_MONEY), 500) << c.name;
        c.erase(first);
        EXPECT_EQ(first.GetInt(BucketGameplaySubmodule::SIMPLE_BANK_MONEY), 0) << c.name;
        Quit();

        for (int launch = 2; launch <= 3; ++launch)
        {
            SaveDataManager& later = Launch();
            EXPECT_EQ(later.GetInt(BucketGameplaySubmodule::SIMPLE_BANK_MONEY), 0)
                << c.name << ", launch " << launch;
            Quit();
        }
        // The raw entry must be gone as well, or the fallback could return the 500 at some later
        // launch.
        EXPECT_FALSE(prefs->HasKey(BucketGameplaySubmodule::SIMPLE_BANK_MONEY)) << c.name;
    }
}
