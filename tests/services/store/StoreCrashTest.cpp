// A game killed at any moment of a save leaves a store that loads one whole
// save: every bucket from the same generation, none of them corrupt.

#include "engine/platform/SqlitePrefs.h"
#include "engine/platform/TempDataDir.h"
#include "services/store/BucketCore.h"
#include "services/store/BucketGameCore.h"
#include "services/store/BucketUseStats.h"
#include "services/store/SaveDataManager.h"

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace VQCore::SaveData;

namespace {

// One value per bucket kind, spread over three buckets, plus a long list so
// that a save writes a sizeable document.
void WriteGeneration(SaveDataManager& store, int generation)
{
    store.SetInt(BucketGameCore::PROGRESS_MANAGER_LEVEL_INDEX, {}, generation);
    store.SetInt(BucketGameCore::PROGRESS_MANAGER_STAGE_INDEX, {}, generation % 3);
    store.SetInt(BucketUseStats::TOTAL_NUMBER_OF_PLAYS, {}, generation);
    store.SetFloat(BucketUseStats::ACCUMULATIVE_SESSION_TIME, {}, static_cast<float>(generation) * 0.25f);
    store.SetInt(BucketCore::PUSH_NOTIFICATION_COUNT, {}, generation);
    std::vector<int> list(500, generation);
    store.SetList(BucketUseStats::STATS_SESSION_FINISHED_TIME_STAMP, "history", list);
}

[[noreturn]] void SaveForever(const std::string& dir, int reportFd)
{
    try
    {
        std::shared_ptr<engine::PrefsStorage> prefs = engine::SqlitePrefs::Open(dir);
        SaveDataManager store(prefs);
        store.Initialise(nullptr);
        for (int generation = store.GetInt(BucketUseStats::TOTAL_NUMBER_OF_PLAYS) + 1;; ++generation)
        {
            WriteGeneration(store, generation);
            if (!store.Save())
                ::_exit(3);
            (void)!::write(reportFd, &generation, sizeof generation);
        }
    } catch (...)
    {
        ::_exit(2);
    }
}

int LoadAndCheck(const std::string& dir)
{
    std::shared_ptr<engine::PrefsStorage> prefs = engine::SqlitePrefs::Open(dir);
    SaveDataManager store(prefs);
    store.Initialise(nullptr);
    EXPECT_TRUE(store.GetCorruptBuckets().empty()) << store.GetCorruptBuckets().front().bucketKey;
    const int generation = store.GetInt(BucketUseStats::TOTAL_NUMBER_OF_PLAYS);
    EXPECT_EQ(store.GetInt(BucketGameCore::PROGRESS_MANAGER_LEVEL_INDEX), generation);
    EXPECT_EQ(store.GetInt(BucketGameCore::PROGRESS_MANAGER_STAGE_INDEX), generation % 3);
    EXPECT_EQ(store.GetFloat(BucketUseStats::ACCUMULATIVE_SESSION_TIME),
              static_cast<float>(generation) * 0.25f);
    EXPECT_EQ(store.GetInt(BucketCore::PUSH_NOTIFICATION_COUNT), generation);
    const std::vector<int> list =
        store.GetList<int>(BucketUseStats::STATS_SESSION_FINISHED_TIME_STAMP, "history");
    EXPECT_EQ(list, std::vector<int>(generation == 0 ? 0 : 500, generation));
    return generation;
}

} // namespace

TEST(StoreCrash, AGameKilledDuringSavesAlwaysLeavesOneWholeSave)
{
    TempDataDir dir;
    std::mt19937 random(7u);
    std::uniform_int_distribution<int> delayMicros(0, 6000);
    int lastSeen = 0;
    for (int round = 0; round < 30 && !::testing::Test::HasFailure(); ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
        {
            ::close(report[0]);
            SaveForever(dir.path(), report[1]);
        }
        ::close(report[1]);
        int reported = 0;
        ASSERT_EQ(::read(report[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
        ::usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself with status " << status;
        for (int generation = 0; ::read(report[0], &generation, sizeof generation) == sizeof generation;)
            reported = generation;
        ::close(report[0]);

        const int seen = LoadAndCheck(dir.path());
        EXPECT_GE(seen, reported);
        EXPECT_LE(seen, reported + 1);
        EXPECT_GE(seen, lastSeen);
        lastSeen = seen;
    }
}
