/*
 * Exercises the static PlayerPrefs facade, which passes calls on to one storage shared by the
 * whole program. The tests install their own storage, act through the facade and look at the
 * storage or the captured log. Because that storage is global state, the fixture puts a fresh one
 * back after each test.
 */
#include "engine/platform/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/platform/MemoryPrefs.h"
#include "support/FaultyPrefs.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Leaves the game-wide storage as every other test expects it: a fresh in-memory one.
struct PlayerPrefsTest : ::testing::Test
{
    ~PlayerPrefsTest() override { PlayerPrefs::SetStorage(nullptr); }
};

} // namespace

TEST_F(PlayerPrefsTest, ForwardsToTheCurrentStorage)
{
    auto storage = std::make_shared<MemoryPrefs>();
    PlayerPrefs::SetStorage(storage);
    // Compares addresses: the facade must hand out the installed object itself and not a copy.
    EXPECT_EQ(&PlayerPrefs::storage(), storage.get());

    PlayerPrefs::SetInt("i", 3);
    PlayerPrefs::SetFloat("f", 0.5f);
    PlayerPrefs::SetString("s", "text");
    EXPECT_EQ(storage->GetInt("i", 0), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "text");
    // The defaults of the facade: 0, 0 and "".
    EXPECT_EQ(PlayerPrefs::GetInt("s"), 0);
    // The key exists but holds an int, so the float getter falls back to its default instead of
    // converting 3.
    EXPECT_EQ(PlayerPrefs::GetFloat("i"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");

    PlayerPrefs::DeleteKey("i");
    EXPECT_FALSE(PlayerPrefs::HasKey("i"));
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(storage->HasPendingChanges());
    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(storage->Keys().empty());
}

TEST_F(PlayerPrefsTest, ResettingTheStorageGivesAFreshInMemoryOne)
{
    PlayerPrefs::SetInt("left", 1);
    PlayerPrefs::SetStorage(nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("left"));
    EXPECT_NE(dynamic_cast<MemoryPrefs*>(&PlayerPrefs::storage()), nullptr);
}

TEST_F(PlayerPrefsTest, AFailedSaveIsLoggedAndReported)
{
    auto faulty = std::make_shared<FaultyPrefs>(std::make_shared<MemoryPrefs>());
    PlayerPrefs::SetStorage(faulty);
    PlayerPrefs::SetInt("progress", 7);
    // Arms a failure for the next commit only, which is why it is repeated before the second
    // failing save below.
    faulty->FailNextCommit();

    // Capturing starts after the setup, so the entry counted below comes from the failed save.
    LogCapture capture;
    std::string error;
    EXPECT_FALSE(PlayerPrefs::Save(&error));
    EXPECT_EQ(error, "injected fault: commit failed");
    ASSERT_EQ(capture.entries().size(), 1u);
    EXPECT_EQ(capture.entries()[0].type, LogType::ERROR);
    EXPECT_EQ(capture.entries()[0].message, "PlayerPrefs: save failed: injected fault: commit failed");

    // Without an error out-parameter the failure is still logged.
    faulty->FailNextCommit();
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(capture.Count("save failed"), 2u);

    capture.Clear();
    // No fault is armed now, so the change that could not be saved twice goes through, and a
    // successful save logs nothing.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(capture.entries().empty());
}
