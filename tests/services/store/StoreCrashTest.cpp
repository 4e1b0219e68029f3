// A game killed at any moment of a save leaves a store that loads one whole
// save: every bucket from the same generation, none of them corrupt.

#include "engine/platform/SqlitePrefs.h"
#include "engine/platform/TempDataDir.h"
#include "services/store/BucketCore.h"
#include "services/store/BucketGameCore.h"
#include "services/store/BucketUseStats.h"
#include "services/store/SaveDataManager.h"
#include "support/KilledSaver.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace VQCore::SaveData;

namespace {

// One value per bucket kind, spread over three buckets, plus a long list so
// that a save writes a sizeable document.
void WriteGeneration(SaveDataManager& store, int generation)
{
    // The values follow from the generation, so a mix of two saves shows: generation 7 gives level
    // 7, stage 1, time 1.75 and a list of 500 sevens.
    store.SetInt(BucketGameCore::PROGRESS_MANAGER_LEVEL_INDEX, {}, generation);
    store.SetInt(BucketGameCore::PROGRESS_MANAGER_STAGE_INDEX, {}, generation % 3);
    store.SetInt(BucketUseStats::TOTAL_NUMBER_OF_PLAYS, {}, generation);
    store.SetFloat(BucketUseStats::ACCUMULATIVE_SESSION_TIME, {}, static_cast<float>(generation) * 0.25f);
    store.SetInt(BucketCore::PUSH_NOTIFICATION_COUNT, {}, generation);
    std::vector<int> list(500, generation);
    store.SetList(BucketUseStats::STATS_SESSION_FINISHED_TIME_STAMP, "history", list);
}

// Leaves only through ::_exit or by being killed, so destructors do not run and cannot tidy up the
// store on the way out.
[[noreturn]] void SaveForever(const std::string& dir, int reportFd)
{
    try
    {
        std::shared_ptr<engine::PrefsStorage> prefs = engine::SqlitePrefs::Open(dir);
        SaveDataManager store(prefs);
        store.Initialise(nullptr);
        // Carries on after the generation found in the store, so a saver started again in the same
        // directory keeps counting up. An empty store starts at 1.
        for (int generation = store.GetInt(BucketUseStats::TOTAL_NUMBER_OF_PLAYS) + 1;; ++generation)
        {
            WriteGeneration(store, generation);
            // The generation is reported only after Save has succeeded. A kill between the two
            // leaves the store one generation ahead of the last report.
            if (!store.Save())
                ::_exit(3);
            (void)!::write(reportFd, &generation, sizeof generation);
        }
    } catch (...)
    {
        ::_exit(2);
    }
}

// Takes the play count as the generation and holds the other values to it. It opens the directory
// anew, so it sees only what reached the storage.
int LoadAndCheck(const std::string& dir)
{
    std::shared_ptr<engine::PrefsStorage> prefs = engine::SqlitePrefs::Open(dir);
    SaveDataManager store(prefs);
    store.Initialise(nullptr);
    // The message after << is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(store.GetCorruptBuckets().empty()) << store.GetCorruptBuckets().front().bucketKey;
    const int generation = store.GetInt(BucketUseStats::TOTAL_NUMBER_OF_PLAYS);
    EXPECT_EQ(store.GetInt(BucketGameCore::PROGRESS_MANAGER_LEVEL_INDEX), generation);
    EXPECT_EQ(store.GetInt(BucketGameCore::PROGRESS_MANAGER_STAGE_INDEX), generation % 3);
    EXPECT_EQ(store.GetFloat(BucketUseStats::ACCUMULATIVE_SESSION_TIME),
              static_cast<float>(generation) * 0.25f);
    EXPECT_EQ(store.GetInt(BucketCore::PUSH_NOTIFICATION_COUNT), generation);
    const std::vector<int> list =
        store.GetList<int>(BucketUseStats::STATS_SESSION_FINISHED_TIME_STAMP, "history");
    // Generation 0 means that no save was completed, and then the list must be empty.
    EXPECT_EQ(list, std::vector<int>(generation == 0 ? 0 : 500, generation));
    return generation;
}

} // namespace

TEST(StoreCrash, AGameKilledDuringSavesAlwaysLeavesOneWholeSave)
{
    TempDataDir dir;
    // Both callbacks use the same directory, which dir keeps alive until the call returns.
    KillSaverAtRandomMoments(
        30, 7u, 6000, [&](int reportFd) { SaveForever(dir.path(), reportFd); },
        [&] { return LoadAndCheck(dir.path()); });
}
