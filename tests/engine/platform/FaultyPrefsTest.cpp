/*
 * Checks that a preferences save is all or nothing by making it fail at a chosen row write or at
 * the commit. FaultyPrefs wraps a real storage: changes go through the wrapper, a fault is armed,
 * and the next save runs into it. The table of cases is run twice, once to see that the disk still
 * holds the previous save and once to see that a second save writes everything. The remaining
 * tests cover a storage in memory, how long a fault stays armed and which storages are refused.
 */
#include "support/FaultyPrefs.h"

#include "engine/platform/MemoryPrefs.h"
#include "engine/platform/SqlitePrefs.h"

#include "engine/platform/TempDataDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace engine;

namespace {

using Snapshot = std::map<std::string, int>;

// The result is a sorted map, so comparing two of them does not depend on the order in which
// Keys() lists the keys.
Snapshot Read(MemoryPrefs& prefs)
{
    Snapshot snapshot;
    for (const std::string& key : prefs.Keys())
    {
        // The cases store no −1, so a key that is listed but has no readable number shows up as a
        // mismatch.
        snapshot[key] = prefs.GetInt(key, -1);
    }
    return snapshot;
}

// Opens the directory anew, so the result is what was saved and not what another open storage
// still holds as pending.
Snapshot ReadDir(const std::string& dir)
{
    return Read(*SqlitePrefs::Open(dir));
}

struct FaultCase
{
    const char* name;
    std::function<void(PrefsStorage&)> change; // applied on top of {a: 1, b: 2}
    Snapshot after;
    int writes;    // row writes of the save of that change
    // Writes are counted from 1, which leaves 0 free to mean the commit.
    int failWrite; // 0: fail the commit instead
};

// The first four cases make the same change and move only the point of failure, through each of
// the three writes and on to the commit. The changes mix an overwrite, a delete and a new key.
const FaultCase FAULT_CASES[] = {
    {"first of three writes",
     [](PrefsStorage& p) {
         p.SetInt("a", 10);
         p.DeleteKey("b");
         p.SetInt("c", 30);
     },
     {{"a", 10}, {"c", 30}},
     3,
     1},
    {"middle write (a delete)",
     [](PrefsStorage& p) {
         p.SetInt("a", 10);
         p.DeleteKey("b");
         p.SetInt("c", 30);
     },
     {{"a", 10}, {"c", 30}},
     3,
     2},
    {"last write",
     [](PrefsStorage& p) {
         p.SetInt("a", 10);
         p.DeleteKey("b");
         p.SetInt("c", 30);
     },
     {{"a", 10}, {"c", 30}},
     3,
     3},
    {"commit",
     [](PrefsStorage& p) {
         p.SetInt("a", 10);
         p.DeleteKey("b");
         p.SetInt("c", 30);
     },
     {{"a", 10}, {"c", 30}},
     3,
     0},
    // Delete all is one write, before the rows written after it.
    {"the clear of a delete all",
     [](PrefsStorage& p) {
         p.DeleteAll();
         p.SetInt("c", 30);
     },
     {{"c", 30}},
     2,
     1},
    {"the write after a delete all",
     [](PrefsStorage& p) {
         p.DeleteAll();
         p.SetInt("c", 30);
     },
     {{"c", 30}},
     2,
     2},
    {"commit of a delete all", [](PrefsStorage& p) { p.DeleteAll(); }, {}, 1, 0},
};

const Snapshot BASE = {{"a", 1}, {"b", 2}};

// ASSERT_TRUE leaves only this helper when it fails, not the calling test, which carries on with
// the failure recorded.
void WriteBase(const std::string& dir)
{
    auto prefs = SqlitePrefs::Open(dir);
    prefs->DeleteAll();
    prefs->SetInt("a", 1);
    prefs->SetInt("b", 2);
    ASSERT_TRUE(prefs->Save(nullptr));
}

// Arms exactly one fault. It must be called right before the save under test, because the next
// save uses it up.
void Arm(FaultyPrefs& faulty, const FaultCase& c)
{
    if (c.failWrite > 0)
    {
        faulty.FailWriteAt(c.failWrite);
    }
    else
    {
        faulty.FailNextCommit();
    }
}

} // namespace

TEST(FaultyPrefs, AFailedSaveLeavesThePreviousSaveWholeOnDisk)
{
    for (const FaultCase& c : FAULT_CASES)
    {
        SCOPED_TRACE(c.name);
        TempDataDir dir;
        WriteBase(dir.path());
        {
            std::shared_ptr<SqlitePrefs> inner = SqlitePrefs::Open(dir.path());
            FaultyPrefs faulty(inner);
            c.change(faulty);
            Arm(faulty, c);
            std::string error;
            EXPECT_FALSE(faulty.Save(&error));
            EXPECT_NE(error.find("injected fault"), std::string::npos) << error;
            // The failing write is counted too: a fault at the second of three writes gives 2. A
            // failed commit comes after all the writes, so it gives the full number.
            EXPECT_EQ(faulty.lastSaveWriteCount(), c.failWrite > 0 ? c.failWrite : c.writes);
            // Readers still see the unsaved state; it is only the disk that did not change.
            EXPECT_EQ(Read(*inner), c.after);
            EXPECT_TRUE(inner->HasPendingChanges());
        }
        EXPECT_EQ(ReadDir(dir.path()), BASE);
    }
}

TEST(FaultyPrefs, TheSaveAfterAFailedOneWritesEverythingPending)
{
    for (const FaultCase& c : FAULT_CASES)
    {
        SCOPED_TRACE(c.name);
        TempDataDir dir;
        WriteBase(dir.path());
        {
            std::shared_ptr<SqlitePrefs> inner = SqlitePrefs::Open(dir.path());
            FaultyPrefs faulty(inner);
            c.change(faulty);
            Arm(faulty, c);
            ASSERT_FALSE(faulty.Save(nullptr));
            std::string error;
            EXPECT_TRUE(faulty.Save(&error)) << error;
            // The whole change is written again, not just the part the failed save did not reach.
            // With a fault at write 2 of 3, the first save stops at 2 and this one still makes 3.
            EXPECT_EQ(faulty.lastSaveWriteCount(), c.writes);
            EXPECT_FALSE(inner->HasPendingChanges());
            EXPECT_EQ(faulty.saveCount(), 2);
            EXPECT_EQ(faulty.failedSaveCount(), 1);
        }
        EXPECT_EQ(ReadDir(dir.path()), c.after);
    }
}

TEST(FaultyPrefs, AFailureOverMemoryKeepsTheChangesPendingToo)
{
    auto inner = std::make_shared<MemoryPrefs>();
    FaultyPrefs faulty(inner);
    faulty.SetString("s", "v");
    faulty.FailNextCommit();
    EXPECT_FALSE(faulty.Save(nullptr));
    EXPECT_TRUE(inner->HasPendingChanges());
    EXPECT_EQ(faulty.GetString("s", ""), "v");
    EXPECT_TRUE(faulty.Save(nullptr));
    EXPECT_FALSE(inner->HasPendingChanges());
}

TEST(FaultyPrefs, AFaultIsArmedForTheNextSaveOnly)
{
    auto inner = std::make_shared<MemoryPrefs>();
    FaultyPrefs faulty(inner);
    faulty.SetInt("a", 1);
    faulty.SetInt("b", 2);
    // The next save has only two writes, so the fault at the fifth never fires, and is then gone.
    faulty.FailWriteAt(5);
    EXPECT_TRUE(faulty.Save(nullptr));
    EXPECT_EQ(faulty.lastSaveWriteCount(), 2);
    // Six new keys make a save long enough to reach a fifth write, so a fault left over from the
    // previous save would fire here.
    for (int i = 0; i < 6; ++i)
    {
        faulty.SetInt("k" + std::to_string(i), i);
    }
    EXPECT_TRUE(faulty.Save(nullptr));
    EXPECT_EQ(faulty.lastSaveWriteCount(), 6); // only changed keys are written

    faulty.FailNextCommit();
    EXPECT_FALSE(faulty.Save(nullptr)); // fails even with nothing to write
    EXPECT_TRUE(faulty.Save(nullptr));
    // Successful and failed saves both count: two succeeded, one failed and one succeeded after
    // it.
    EXPECT_EQ(faulty.saveCount(), 4);
    EXPECT_EQ(faulty.failedSaveCount(), 1);
}

TEST(FaultyPrefs, RefusesAStorageThatCannotReportItsSaveSteps)
{
    struct Opaque : MemoryPrefs
    {
        // Returning false says that the storage takes no hook. Without one the wrapper could not
        // make a save fail, and tests built on it would pass without testing anything, so the
        // constructor has to throw.
        bool SetSaveHook(PrefsSaveHook*) override { return false; }
    };
    EXPECT_THROW(FaultyPrefs(std::make_shared<Opaque>()), std::invalid_argument);
    EXPECT_THROW(FaultyPrefs(nullptr), std::invalid_argument);
}
