/*
 * Runs the unit-test runner and its node manager on made-up tests and checks the order of calls,
 * the grouping and the result file. Entry describes a test whose method is a Probe function; the
 * manager sorts such entries into edit-mode and play-mode maps, and the runner works through the
 * map of its mode one test at a time, then writes the results as JSON. Probe records calls in
 * statics, which RunnerFixture clears for each run. DataDir points the application's data path at
 * a temporary folder, so it has to exist before anything is written.
 */
#include "tools/testrunner/VQUnitTestNodeManager.h"
#include "tools/testrunner/VQUnitTestRunner.h"

#include "support/TempDir.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

using namespace VQCore::UnitTest;

namespace {

// Test methods whose calls are counted; "Later" finishes only when the
// test says so.
struct Probe
{
    // Call names in the order they ran. Static because the methods are plain functions with no
    // object to store them in.
    static inline std::vector<std::string> s_calls;
    // The callback Later was given, kept so the test can report through it afterwards. It isn't
    // owned here; use it only while the runner is alive.
    static inline VQUnitTestCallback* s_later = nullptr;

    static void Pass(VQUnitTestCallback& callback)
    {
        s_calls.push_back("pass");
        callback.Success();
    }
    static void Fail(VQUnitTestCallback& callback)
    {
        s_calls.push_back("fail");
        callback.Failed();
    }
    static void Later(VQUnitTestCallback& callback)
    {
        s_calls.push_back("later");
        s_later = &callback;
    }
    // Keeps no callback and reports nothing, so nobody can finish this test.
    static void Never(VQUnitTestCallback&) { s_calls.push_back("never"); }
};

// Builds an entry as if a class named "Probe" had registered it. The method decides the outcome;
// group, name and priority only affect order and output.
VQUnitTestRegistry::Entry Entry(VQUnitTestRegistry::Method method, UnitTestType type,
                                const std::string& group, const std::string& name, int priority)
{
    return {"Probe", name, method, VQUnitTestAttribute(type, group, name, priority)};
}

// Flattens a map to (group, priority) pairs in the order it is walked, so one comparison checks
// the order of groups and of tests within them.
std::vector<std::pair<std::string, int>> Listed(const VQUnitTestNodeManager::GroupMap& map)
{
    std::vector<std::pair<std::string, int>> out;
    for (const auto& [group, nodes] : map)
    {
        for (const auto& node : nodes)
            out.emplace_back(group, node->priority());
    }
    return out;
}

// A data dir of its own, restored afterwards.
struct DataDir
{
    // The old path is saved before the body replaces it.
    DataDir() : saved(engine::Application::persistentDataPath())
    {
        engine::Application::SetPersistentDataPath(dir.path().string());
    }
    // Runs before the members are destroyed, so the path no longer points at the folder when that
    // goes.
    ~DataDir() { engine::Application::SetPersistentDataPath(saved); }
    std::filesystem::path ResultFolder() const { return dir.path() / "VQTools" / "tmp"; }

    TempDir dir;
    std::string saved;
};

// A missing file reads as empty text, which makes parse throw, so the calling test fails instead
// of comparing nothing.
nlohmann::json ReadJson(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

// A runner on an object of a fresh world, with the given tests.
struct RunnerFixture
{
    explicit RunnerFixture(std::vector<VQUnitTestRegistry::Entry> entries,
                           const std::string& mode = "EDIT_MODE")
    {
        Probe::s_calls.clear();
        Probe::s_later = nullptr;
        engine::GameObject* go = engine::GameObject::Create("Runner");
        // Entries and mode are set while the object is inactive, so the runner has them when it
        // starts.
        go->SetActive(false);
        runner = go->AddComponent<VQUnitTestRunner>();
        runner->SetEntries(std::move(entries));
        runner->SetModeType(mode);
        go->SetActive(true);
    }
    void Step(int frames = 1) { world.StepFrames(frames, 1.0f / 60.0f); }

    // Declared before the world, so the data path is redirected before the world is built and
    // restored only after it is gone.
    DataDir data;
    engine::World world;
    VQUnitTestRunner* runner = nullptr;
};

} // namespace

TEST(VQUnitTestNodeManager, SortsGroupsByNameAndTestsByPriority)
{
    // Handed over out of order on purpose: group B comes first, and its priority 2 before its
    // priority 1.
    VQUnitTestNodeManager manager({
        Entry(&Probe::Pass, UnitTestType::EDIT_MODE, "B", "b2", 2),
        Entry(&Probe::Pass, UnitTestType::EDIT_MODE, "A", "a5", 5),
        Entry(&Probe::Pass, UnitTestType::EDIT_MODE, "B", "b1", 1),
    });
    // Stops the test here if the map is unset, since it is dereferenced next.
    ASSERT_NE(nullptr, manager.nodeInfoGroupEDIT());
    using Listing = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ((Listing{{"A", 5}, {"B", 1}, {"B", 2}}), Listed(*manager.nodeInfoGroupEDIT()));
    // No play-mode test: that map stays unset.
    EXPECT_EQ(nullptr, manager.nodeInfoGroupPLAY());
}

TEST(VQUnitTestNodeManager, SplitsEditAndPlayModeTests)
{
    VQUnitTestNodeManager manager({
        Entry(&Probe::Pass, UnitTestType::PLAY_MODE, "P", "p", 3),
        Entry(&Probe::Pass, UnitTestType::EDIT_MODE, "E", "e", 1),
    });
    using Listing = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ((Listing{{"E", 1}}), Listed(*manager.nodeInfoGroupEDIT()));
    EXPECT_EQ((Listing{{"P", 3}}), Listed(*manager.nodeInfoGroupPLAY()));
    const auto& node = manager.nodeInfoGroupPLAY()->at("P").front();
    EXPECT_EQ("Probe", node->className());
    EXPECT_EQ("p", node->methodName());
    EXPECT_EQ(UnitTestType::PLAY_MODE, node->unitTestType());
}

TEST(VQUnitTestNodeManager, TheShippedTestsAreRegistered)
{
    // Without entries the manager takes the registered tests.
    VQUnitTestNodeManager manager;
    ASSERT_NE(nullptr, manager.nodeInfoGroupEDIT());
    EXPECT_TRUE(manager.nodeInfoGroupEDIT()->contains("Math"));
    EXPECT_TRUE(manager.nodeInfoGroupEDIT()->contains("Engine"));
}

TEST(VQUnitTestRunner, RunsOneTestAtATimeAndWaitsForALateReport)
{
    // B is listed first, yet A has to run first: the order comes from the group names.
    RunnerFixture f({
        Entry(&Probe::Pass, UnitTestType::EDIT_MODE, "B", "after", 1),
        Entry(&Probe::Later, UnitTestType::EDIT_MODE, "A", "later", 1),
    });
    f.Step(5);
    // "A" runs first and has not reported: "B" waits.
    EXPECT_EQ((std::vector<std::string>{"later"}), Probe::s_calls);
    EXPECT_FALSE(f.runner->finished());
    ASSERT_NE(nullptr, Probe::s_later);
    // Reports long after the method returned, as an asynchronous test would. The steps that follow
    // let the runner pick up the result and run B.
    Probe::s_later->Success();
    f.Step(2);
    EXPECT_EQ((std::vector<std::string>{"later", "pass"}), Probe::s_calls);
    EXPECT_TRUE(f.runner->finished());
}

TEST(VQUnitTestRunner, ATestThatNeverFinishesStopsTheRun)
{
    RunnerFixture f({
        Entry(&Probe::Never, UnitTestType::EDIT_MODE, "A", "never", 1),
        Entry(&Probe::Pass, UnitTestType::EDIT_MODE, "A", "pass", 2),
    });
    // Two seconds of frames. The runner keeps waiting for the missing report and never reaches the
    // second test.
    f.Step(120);
    EXPECT_EQ((std::vector<std::string>{"never"}), Probe::s_calls);
    EXPECT_FALSE(f.runner->finished());
    // Results are written at the end of a run, so an unfinished run leaves not even the folder.
    EXPECT_FALSE(std::filesystem::exists(f.data.ResultFolder()));
}

TEST(VQUnitTestRunner, WritesTheResultFileInGroupAndPriorityOrder)
{
    // The failing test has priority 2 and so runs second; its result is stored as false and the
    // run still finishes. The play-mode test belongs to the other map and is absent from the
    // edit-mode file.
    RunnerFixture f({
        Entry(&Probe::Fail, UnitTestType::EDIT_MODE, "B", "second", 2),
        Entry(&Probe::Pass, UnitTestType::EDIT_MODE, "B", "first", 1),
        Entry(&Probe::Pass, UnitTestType::PLAY_MODE, "A", "play", 1),
    });
    f.Step(3);
    ASSERT_TRUE(f.runner->finished());
    const auto path = f.data.ResultFolder() / "TarvoUnitTestResults_EDIT_MODE.json";
    ASSERT_TRUE(std::filesystem::exists(path));
    const nlohmann::json expected = {
        {"UnitTestInfo",
         {{{"GroupName", "B"}, {"TestName", "first"}, {"Priority", 1}, {"Result", true}},
          {{"GroupName", "B"}, {"TestName", "second"}, {"Priority", 2}, {"Result", false}}}}};
    // Compares content only: a nlohmann::json object sorts its keys, so the order in the file is
    // lost on parsing. That is why the raw text is searched below.
    EXPECT_EQ(expected, ReadJson(path));
    // Indented, one key per line.
    std::ifstream in(path);
    std::string firstLine;
    std::string secondLine;
    std::getline(in, firstLine);
    std::getline(in, secondLine);
    EXPECT_EQ("{", firstLine);
    EXPECT_EQ("    \"UnitTestInfo\": [", secondLine);
    // The keys in the record's order.
    std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The first hit for each key lies in the first record, so comparing positions gives the order
    // within one record.
    const size_t group = rest.find("\"GroupName\"");
    const size_t test = rest.find("\"TestName\"");
    const size_t priority = rest.find("\"Priority\"");
    const size_t result = rest.find("\"Result\"");
    EXPECT_LT(group, test);
    EXPECT_LT(test, priority);
    EXPECT_LT(priority, result);
}

TEST(VQUnitTestRunner, AFullRunOfTheShippedTestsPassesAndIsWritten)
{
    DataDir data;
    engine::World world;
    // No entries and no mode are set: this runs the registered tests, and the file name below
    // shows the mode is EDIT_MODE by default.
    auto* runner = engine::GameObject::Create("Runner")->AddComponent<VQUnitTestRunner>();
    world.StepFrames(10, 1.0f / 60.0f);
    ASSERT_TRUE(runner->finished());
    const nlohmann::json results = ReadJson(data.ResultFolder() / "TarvoUnitTestResults_EDIT_MODE.json");
    // Guards the loop below, which would pass on an empty list.
    ASSERT_GE(results["UnitTestInfo"].size(), 4u);
    for (const auto& entry : results["UnitTestInfo"])
        EXPECT_TRUE(entry["Result"].get<bool>()) << entry.dump();
}

TEST(VQUnitTestNodeManager, SavingAMissingOrEmptyMapWritesNothing)
{
    DataDir data;
    // Both cases return false before the folder is created, so a caller can't take the folder's
    // existence as given after a save.
    EXPECT_FALSE(VQUnitTestNodeManager::SaveToJson(nullptr, "EDIT_MODE"));
    const VQUnitTestNodeManager::GroupMap empty;
    EXPECT_FALSE(VQUnitTestNodeManager::SaveToJson(&empty, "EDIT_MODE"));
    EXPECT_FALSE(std::filesystem::exists(data.ResultFolder()));
}

TEST(VQUnitTestNodeManager, HostileModeTextsNeverWriteOutsideTheResultFolder)
{
    DataDir data;
    VQUnitTestNodeManager manager({Entry(&Probe::Pass, UnitTestType::EDIT_MODE, "A", "a", 1)});
    struct Case
    {
        std::string mode;
        std::string file;
    };
    // Dots, slashes, backslash, colon, star and the null character each become an underscore.
    // "../../escape" has six of them, which with the separator before the mode makes seven
    // underscores in a row. The mode is cut at 64 characters, so 300 become 64, and an empty mode
    // leaves just the separator. The length 8 in the null case is needed because the string would
    // otherwise end at the null.
    const Case cases[] = {
        {"EDIT_MODE", "TarvoUnitTestResults_EDIT_MODE.json"},
        {"../../escape", "TarvoUnitTestResults_______escape.json"},
        {"/etc/passwd", "TarvoUnitTestResults__etc_passwd.json"},
        {"..", "TarvoUnitTestResults___.json"},
        {"a\\b:c*d", "TarvoUnitTestResults_a_b_c_d.json"},
        {std::string("nul\0byte", 8), "TarvoUnitTestResults_nul_byte.json"},
        {"", "TarvoUnitTestResults_.json"},
        {std::string(300, 'x'), "TarvoUnitTestResults_" + std::string(64, 'x') + ".json"},
    };
    for (const Case& c : cases)
    {
        std::string error;
        ASSERT_TRUE(VQUnitTestNodeManager::SaveToJson(manager.nodeInfoGroupEDIT(), c.mode, &error)) << error;
        // Checked from both sides: the path computed for the mode, and below it the file actually
        // on disk.
        const std::filesystem::path path = VQUnitTestNodeManager::ResultFilePath(c.mode);
        EXPECT_EQ(data.ResultFolder(), path.parent_path()) << c.mode;
        EXPECT_EQ(c.file, path.filename().string()) << c.mode;
        EXPECT_TRUE(std::filesystem::exists(data.ResultFolder() / c.file)) << c.mode;
    }
    // Everything the cases wrote is in the folder; nothing beside it.
    size_t files = 0;
    // Walks all levels of the temporary folder, so a file one level too high or too deep is found
    // as well.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data.dir.path()))
    {
        if (entry.is_regular_file())
        {
            ++files;
            EXPECT_EQ(data.ResultFolder(), entry.path().parent_path());
        }
    }
    // One file per case. It also shows that no two modes here were mapped to the same name, since
    // the later would have replaced the earlier.
    EXPECT_EQ(std::size(cases), files);
}

TEST(VQUnitTestNodeManager, AFailedWriteIsReported)
{
    DataDir data;
    VQUnitTestNodeManager manager({Entry(&Probe::Pass, UnitTestType::EDIT_MODE, "A", "a", 1)});
    // The result folder's place taken by a file: the folder cannot be made.
    std::ofstream(data.dir.path() / "VQTools") << "in the way";
    std::string error;
    EXPECT_FALSE(VQUnitTestNodeManager::SaveToJson(manager.nodeInfoGroupEDIT(), "EDIT_MODE", &error));
    // The message has to name the step that failed, here creating the folder, and not only that
    // saving went wrong.
    EXPECT_NE(std::string::npos, error.find("cannot create")) << error;
}
