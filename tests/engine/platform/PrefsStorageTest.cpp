/*
 * Runs one set of tests against both the in-memory and the SQLite storage, so that the two cannot
 * drift apart in what a caller sees. The suite is parameterised by a backend name; SetUp turns the
 * name into a storage and the tests reach it through prefs(). They cover typed reads, defaults,
 * key comparison, deletion and the pending-changes flag.
 */
#include "engine/platform/MemoryPrefs.h"
#include "engine/platform/SqlitePrefs.h"

#include "engine/platform/TempDataDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

using namespace engine;

namespace {

// Both storages share the in-memory semantics; the durable side is covered in SqlitePrefsTest.
class PrefsStorageTest : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        // The parameter is a plain C string, so it is wrapped in std::string to compare the
        // characters and not the pointers.
        if (std::string(GetParam()) == "Sqlite")
        {
            m_storage = SqlitePrefs::Open(m_dir.path());
        }
        else
        {
            m_storage = std::make_unique<MemoryPrefs>();
        }
    }

    // The base type is enough for both backends because SqlitePrefs derives from MemoryPrefs; the
    // tests cannot tell which one they hold.
    MemoryPrefs& prefs() { return *m_storage; }

private:
    // Declared before m_storage because members are destroyed in reverse order: the storage closes
    // its file while the directory object still exists.
    TempDataDir m_dir;
    std::unique_ptr<MemoryPrefs> m_storage;
};

// One way of filling the key "k" and what each typed getter must then return. At most one of the
// three optionals is set, since an entry has a single type at a time.
struct TypedCase
{
    const char* name;
    std::function<void(PrefsStorage&)> set;
    std::optional<int> intValue; // what the typed getter returns; empty: the default
    std::optional<float> floatValue;
    std::optional<std::string> stringValue;
};

} // namespace

TEST_P(PrefsStorageTest, EachGetterReturnsItsOwnTypeAndTheDefaultForAnyOther)
{
    const TypedCase cases[] = {
        {"int", [](PrefsStorage& p) { p.SetInt("k", 42); }, 42, {}, {}},
        {"negative int", [](PrefsStorage& p) { p.SetInt("k", -7); }, -7, {}, {}},
        {"zero int", [](PrefsStorage& p) { p.SetInt("k", 0); }, 0, {}, {}},
        {"float", [](PrefsStorage& p) { p.SetFloat("k", 2.5f); }, {}, 2.5f, {}},
        // A float with an integral value is still a float: GetInt does not convert it.
        {"integral float", [](PrefsStorage& p) { p.SetFloat("k", 3.0f); }, {}, 3.0f, {}},
        {"string", [](PrefsStorage& p) { p.SetString("k", "hello"); }, {}, {}, "hello"},
        // A numeric string is a string.
        {"numeric string", [](PrefsStorage& p) { p.SetString("k", "12"); }, {}, {}, "12"},
        {"empty string", [](PrefsStorage& p) { p.SetString("k", ""); }, {}, {}, ""},
        {"int replaced by string",
         [](PrefsStorage& p) {
             p.SetInt("k", 1);
             p.SetString("k", "s");
         },
         {},
         {},
         "s"},
        {"string replaced by float",
         [](PrefsStorage& p) {
             p.SetString("k", "s");
             p.SetFloat("k", 0.25f);
         },
         {},
         0.25f,
         {}},
    };
    for (const TypedCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases share one storage and one key, so an entry left by the previous case has to go
        // first.
        prefs().DeleteAll();
        c.set(prefs());
        EXPECT_TRUE(prefs().HasKey("k"));
        // The fallbacks -99, -99.5 and "default" are values no case stores, so getting one back
        // proves that the getter did not find its own type. For the case "numeric string", GetInt
        // must give -99 and not 12.
        EXPECT_EQ(prefs().GetInt("k", -99), c.intValue.value_or(-99));
        EXPECT_EQ(prefs().GetFloat("k", -99.5f), c.floatValue.value_or(-99.5f));
        EXPECT_EQ(prefs().GetString("k", "default"), c.stringValue.value_or("default"));
        // Saving changes nothing a reader sees.
        ASSERT_TRUE(prefs().Save(nullptr));
        EXPECT_EQ(prefs().GetInt("k", -99), c.intValue.value_or(-99));
        EXPECT_EQ(prefs().GetString("k", "default"), c.stringValue.value_or("default"));
    }
}

TEST_P(PrefsStorageTest, MissingKeysGiveTheDefault)
{
    EXPECT_FALSE(prefs().HasKey("absent"));
    EXPECT_EQ(prefs().GetInt("absent", 5), 5);
    EXPECT_EQ(prefs().GetFloat("absent", 1.5f), 1.5f);
    EXPECT_EQ(prefs().GetString("absent", "x"), "x");
    // Keys are compared as whole byte strings.
    prefs().SetInt("Key", 1);
    EXPECT_FALSE(prefs().HasKey("key"));
    EXPECT_FALSE(prefs().HasKey("Key "));
    // The explicit length of 4 keeps the trailing NUL in the key. A comparison that stopped at the
    // NUL would wrongly find "Key".
    EXPECT_FALSE(prefs().HasKey(std::string("Key\0", 4)));
}

TEST_P(PrefsStorageTest, DeleteKeyRemovesOnlyThatKeyAndDeleteAllRemovesEverything)
{
    prefs().SetInt("a", 1);
    prefs().SetFloat("b", 2.0f);
    prefs().SetString("c", "3");
    ASSERT_TRUE(prefs().Save(nullptr));

    prefs().DeleteKey("b");
    // Deleting a key that was not set is allowed and has no effect on the others.
    prefs().DeleteKey("never-there");
    EXPECT_FALSE(prefs().HasKey("b"));
    EXPECT_EQ(prefs().GetFloat("b", -1.0f), -1.0f);
    // Compared as an ordered list, so Keys() has to return the names in this order.
    EXPECT_EQ(prefs().Keys(), (std::vector<std::string>{"a", "c"}));

    // A deleted key can be set again before the save.
    prefs().SetInt("b", 9);
    EXPECT_EQ(prefs().GetInt("b", 0), 9);
    ASSERT_TRUE(prefs().Save(nullptr));

    prefs().DeleteAll();
    EXPECT_TRUE(prefs().Keys().empty());
    EXPECT_FALSE(prefs().HasKey("a"));
    // Set after the clear but before the save, so the save must apply the clear first and still
    // keep this entry.
    prefs().SetString("after", "kept");
    ASSERT_TRUE(prefs().Save(nullptr));
    EXPECT_EQ(prefs().Keys(), (std::vector<std::string>{"after"}));
}

TEST_P(PrefsStorageTest, PendingChangesClearOnlyOnASuccessfulSave)
{
    EXPECT_FALSE(prefs().HasPendingChanges());
    std::string error = "untouched";
    EXPECT_TRUE(prefs().Save(&error)); // nothing pending still succeeds
    // A successful save leaves the caller's error string as it was.
    EXPECT_EQ(error, "untouched");

    prefs().SetInt("a", 1);
    EXPECT_TRUE(prefs().HasPendingChanges());
    ASSERT_TRUE(prefs().Save(&error));
    EXPECT_FALSE(prefs().HasPendingChanges());

    // A removal counts as a change just like a set: until it is saved, the storage has something
    // to write.
    prefs().DeleteKey("a");
    EXPECT_TRUE(prefs().HasPendingChanges());
    ASSERT_TRUE(prefs().Save(&error));
    EXPECT_FALSE(prefs().HasPendingChanges());

    prefs().DeleteAll();
    EXPECT_TRUE(prefs().HasPendingChanges());
}

// These names do double duty: SetUp picks the backend by them, and the lambda makes them the
// suffix of the test names, where GoogleTest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Backends, PrefsStorageTest, ::testing::Values("Memory", "Sqlite"),
                         [](const auto& info) { return std::string(info.param); });
