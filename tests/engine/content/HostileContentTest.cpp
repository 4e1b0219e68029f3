// Content files as a hostile tester writes them: every one is a ContentError naming the file
// and the place, in bounded time and memory, never a crash or an uncaught library exception.

#include "engine/content/ContentError.h"

#include "support/TempDir.h"
#include "engine/content/ContentFixture.h"
#include "engine/content/Resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace contenttest {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes and line ends exactly as given, which the expected columns depend
// on. The temporary stream closes at the end of the statement, so the file is complete before
// anything reads it.
void WriteText(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string Repeat(const std::string& part, size_t count)
{
    std::string text;
    // Reserves the exact final size, so the large inputs are built without regrowing the string.
    text.reserve(part.size() * count);
    for (size_t i = 0; i < count; ++i)
        text += part;
    return text;
}

// An object whose Kinds component sets m_speed to `speed`, as the file spells it.
std::string SceneWithSpeed(const std::string& speed)
{
    // The text before the number is 95 characters long, so the value starts in column 96. It is
    // pasted in unquoted, which lets callers pass any JSON value and not just a number.
    return R"({"objects": [{"name": "A", "components": [{"type": "ContentTest::Kinds", "fields": {"m_speed": )" +
           speed + "}}]}]}";
}

// Objects nested `levels` deep through "children".
std::string NestedChildren(size_t levels)
{
    // levels must be at least 1, because levels - 1 is unsigned and would wrap at 0. For 3 it
    // writes two wrappers and the leaf, which ends up at /objects/0/children/0/children/0. Each
    // level adds an object and an array to the JSON depth, so the object at level k sits at depth
    // 2k + 1. With 65 levels that is 131, well under the parser's 256, and the limit of 64 object
    // levels is the one that fails.
    return R"({"objects": [)" + Repeat(R"({"name": "n", "children": [)", levels - 1) + R"({"name": "leaf"})" +
           Repeat("]}", levels - 1) + "]}";
}

struct HostileCase
{
    const char* name;
    // A function, so that the large texts are built only when their own test runs.
    std::function<std::string()> scene;
    std::string location; // the whole location
    const char* problem;  // a part of the problem text
};

// Expected columns follow from the generated text. 1e400 fills columns 96 to 100 and is reported
// at its last character; the minus sign moves that to 101. In DeepObjects each opening takes six
// characters, so the 257th brace is at 256 * 6 + 1 = 1537. In DeepChildren the object at level 128
// is the first at depth 257: 13 characters of prefix, 127 wrappers of 27 characters, then its
// brace, which gives 3443. Changing a helper's spelling or spacing moves these numbers.
const HostileCase HOSTILE_CASES[] = {
    {"NumberBeyondDouble", [] { return SceneWithSpeed("1e400"); }, "line 1, column 100", "number overflow"},
    {"NegativeNumberBeyondDouble", [] { return SceneWithSpeed("-1e400"); }, "line 1, column 101",
     "number overflow"},
    {"DeepArrays", [] { return R"({"objects": )" + Repeat("[", 100000) + Repeat("]", 100000) + "}"; },
     // The root object is depth 1; the 257th bracket, one too deep, is column 13 + 255.
     "line 1, column 268", "nested deeper than 256"},
    {"DeepObjects", [] { return Repeat(R"({"a": )", 100000) + "1" + Repeat("}", 100000); },
     "line 1, column 1537", "nested deeper than 256"},
    {"DeepChildren", [] { return NestedChildren(10000); }, "line 1, column 3443", "nested deeper than 256"},
    {"ChildrenBeyondTheTreeLimit", [] { return NestedChildren(65); },
     "/objects/0" + Repeat("/children/0", 64), "objects are nested deeper than 64 levels"},
    {"DuplicateKey",
     [] {
         return R"({"objects": [{"name": "A",
  "name": "B"}]})";
     },
     "line 2, column 3", "the key \"name\" appears twice in one object (first at line 1, column 15)"},
    {"DuplicateKeySpelledWithAnEscape", [] { return R"({"objects": [{"name": "A", "n\u0061me": "B"}]})"; },
     "line 1, column 28", "the key \"name\" appears twice"},
    {"DuplicateTopLevelKey", [] { return R"({"objects": [], "objects": []})"; }, "line 1, column 17",
     "\"objects\" appears twice"},
    {"NotUtf8", [] { return "{\"objects\": [{\"name\": \"\xff\"}]}"; }, "line 1, column 24",
     "malformed JSON"},
    {"Empty", [] { return std::string(); }, "line 1, column 1", "malformed JSON"},
    {"Truncated", [] { return R"({"objects": [{"name": "A")"; }, "line 1, column 26", "malformed JSON"},
};

class HostileContentTest : public ::testing::TestWithParam<HostileCase>
{
};

// Writes each case as the only scene of a fresh content folder and loads it through the normal
// path. The folder is declared before the world, so it is removed after the world is gone.
TEST_P(HostileContentTest, IsAContentErrorNamingTheFileAndThePlace)
{
    const HostileCase& c = GetParam();
    TempDir dir;
    WriteText(dir.path() / "build.json", R"({"scenes": ["Hostile"]})");
    const fs::path file = dir.path() / "scenes" / "Hostile.json";
    WriteText(file, c.scene());

    engine::World world;
    engine::ContentDatabase::Mount(world, dir.path().string());
    world.sceneManager().LoadScene("Hostile", engine::LoadSceneMode::ADDITIVE);
    try
    {
        world.sceneManager().FlushPending();
        FAIL() << "no ContentError";
    } catch (const engine::ContentError& e)
    {
        // Compared in full, because the path was built from the same TempDir.
        EXPECT_EQ(e.file(), file.string());
        EXPECT_EQ(e.location(), c.location);
        EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.problem();
        // The message has to stay short even when the location is long: 64 nested children alone
        // make a path of 714 characters.
        EXPECT_LT(std::string(e.what()).size(), 2000u);
    }
    EXPECT_FALSE(world.sceneManager().IsLoaded("Hostile"));
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileContentTest, ::testing::ValuesIn(HOSTILE_CASES),
                         [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

// A wrong value is shown in the message, but only its beginning, however big or deep it is.
TEST(HostileContent, AHugeWrongValueIsDescribedInAFewCharacters)
{
    // All of these are valid JSON, so they get past the parser and fail at the field's type check.
    // The 200 brackets start at depth 7 and end at 206, still under the limit of 256.
    const std::string values[] = {
        Repeat("[", 200) + Repeat("]", 200),
        "\"" + std::string(1 << 20, 'x') + "\"",
        "[" + Repeat("1, ", 100000) + "1]",
        "{\"" + std::string(1 << 20, 'k') + "\": 1}",
        // A cut inside a two-byte character.
        "\"" + Repeat("\xc3\xa9", 100) + "\"",
    };
    for (const std::string& value : values)
    {
        TempDir dir;
        WriteText(dir.path() / "build.json", R"({"scenes": ["Wrong"]})");
        WriteText(dir.path() / "scenes" / "Wrong.json", SceneWithSpeed(value));
        engine::World world;
        engine::ContentDatabase::Mount(world, dir.path().string());
        world.sceneManager().LoadScene("Wrong", engine::LoadSceneMode::ADDITIVE);
        try
        {
            world.sceneManager().FlushPending();
            FAIL() << "no ContentError";
        } catch (const engine::ContentError& e)
        {
            EXPECT_EQ(e.location(), "/objects/0/components/0/fields/m_speed");
            EXPECT_NE(e.problem().find("expected a number, got "), std::string::npos);
            // The phrase checked above takes 23 characters, which leaves at most 96 for the value
            // and anything else, although two of the inputs hold a string of a million characters.
            EXPECT_LT(e.problem().size(), 120u) << e.problem();
        }
    }
}

// Names a file makes up (keys, type names) appear in messages, but never at their full size.
TEST(HostileContent, AHugeUnknownNameMakesAMessageOfBoundedSize)
{
    const std::string huge(1 << 20, 'k');
    // The first puts the huge name where a key belongs, the second where a component type belongs.
    const std::string scenes[] = {
        R"({"objects": [{"name": "A", ")" + huge + R"(": 1}]})",
        R"({"objects": [{"name": "A", "components": [{"type": ")" + huge + R"("}]}]})",
    };
    for (const std::string& scene : scenes)
    {
        TempDir dir;
        WriteText(dir.path() / "build.json", R"({"scenes": ["Huge"]})");
        WriteText(dir.path() / "scenes" / "Huge.json", scene);
        engine::World world;
        engine::ContentDatabase::Mount(world, dir.path().string());
        world.sceneManager().LoadScene("Huge", engine::LoadSceneMode::ADDITIVE);
        try
        {
            world.sceneManager().FlushPending();
            FAIL() << "no ContentError";
        } catch (const engine::ContentError& e)
        {
            // Wider than the bound for the other cases, since an unknown key can show up in both
            // the location and the problem.
            EXPECT_LT(std::string(e.what()).size(), 4000u);
            EXPECT_NE(e.problem().find("unknown"), std::string::npos);
        }
    }
}

TEST(HostileContent, ALinkLeadingOutOfTheContentFolderIsRefused)
{
    TempDir outside;
    // Well-formed scene text, so a refusal can only come from where the file lies.
    WriteText(outside.path() / "Elsewhere.json", R"({"objects": [{"name": "Stranger"}]})");
    TempDir dir;
    WriteText(dir.path() / "build.json", R"({"scenes": ["Linked", "Inside"]})");
    fs::create_directories(dir.path() / "scenes");
    fs::create_symlink(outside.path() / "Elsewhere.json", dir.path() / "scenes" / "Linked.json");
    // A link that stays inside the folder is fine.
    WriteText(dir.path() / "resources" / "Real.json", R"({"objects": [{"name": "Neighbour"}]})");
    // The link crosses from scenes to resources, but its target is still under the mounted folder.
    fs::create_symlink(dir.path() / "resources" / "Real.json", dir.path() / "scenes" / "Inside.json");

    engine::World world;
    engine::ContentDatabase::Mount(world, dir.path().string());
    world.sceneManager().LoadScene("Linked", engine::LoadSceneMode::ADDITIVE);
    try
    {
        world.sceneManager().FlushPending();
        FAIL() << "no ContentError";
    } catch (const engine::ContentError& e)
    {
        // The error names the link inside the content folder, not the target it leads to.
        EXPECT_EQ(e.file(), (dir.path() / "scenes" / "Linked.json").string());
        EXPECT_NE(e.problem().find("outside the content folder"), std::string::npos) << e.problem();
    }
    EXPECT_FALSE(world.sceneManager().IsLoaded("Linked"));

    // Uses the same world after the failure: the refused load must not stay queued, or this flush
    // would throw again.
    world.sceneManager().LoadScene("Inside", engine::LoadSceneMode::ADDITIVE);
    world.sceneManager().FlushPending();
    EXPECT_TRUE(world.sceneManager().IsLoaded("Inside"));
}

TEST(HostileContent, APrefabChainDeeperThanTheLimitIsAnError)
{
    TempDir dir;
    // Long enough to pass the limit by several files, so the chain is not cut short by its own
    // end. Every file but the last has one child that names the next prefab.
    const size_t files = engine::ContentDatabase::MAX_NESTED_FILES + 6;
    for (size_t i = 0; i < files; ++i)
    {
        // For i = 0 this yields a "children" entry whose prefab is P1; the last file gets an empty
        // string and closes the chain.
        const std::string next =
            i + 1 < files ? R"(, "children": [{"prefab": "P)" + std::to_string(i + 1) + "\"}]" : "";
        WriteText(dir.path() / "resources" / ("P" + std::to_string(i) + ".json"),
                  R"({"objects": [{"name": "p)" + std::to_string(i) + "\"" + next + "}]}");
    }
    engine::World world;
    engine::ContentDatabase::Mount(world, dir.path().string());
    try
    {
        engine::Resources::Load<engine::GameObject>("P0");
        FAIL() << "no ContentError";
    } catch (const engine::ContentError& e)
    {
        // The 64 is spelled out here while the chain length comes from the constant, so changing
        // the limit means checking this text as well.
        EXPECT_NE(std::string(e.what()).find("more than 64 files deep"), std::string::npos) << e.what();
    }
}

TEST(HostileContent, APrefabCopyThatWouldNestTooDeepIsAnError)
{
    TempDir dir;
    // A template 40 levels deep, copied 30 levels down: 69 levels.
    std::string deep = NestedChildren(40);
    // On its own the template is within the limit of 64, and so is the nesting written in the
    // scene; only the two together go over it.
    WriteText(dir.path() / "resources" / "Deep.json", deep);
    std::string scene = R"({"objects": [)" + Repeat(R"({"name": "n", "children": [)", 29) +
                        R"({"prefab": "Deep"})" + Repeat("]}", 29) + "]}";
    WriteText(dir.path() / "build.json", R"({"scenes": ["Copy"]})");
    WriteText(dir.path() / "scenes" / "Copy.json", scene);
    engine::World world;
    engine::ContentDatabase::Mount(world, dir.path().string());
    world.sceneManager().LoadScene("Copy", engine::LoadSceneMode::ADDITIVE);
    try
    {
        world.sceneManager().FlushPending();
        FAIL() << "no ContentError";
    } catch (const engine::ContentError& e)
    {
        // The error points at the prefab key in the scene, 29 children down, and not at a place
        // inside Deep.json.
        EXPECT_EQ(e.location(), "/objects/0" + Repeat("/children/0", 29) + "/prefab");
        EXPECT_NE(e.problem().find("deeper than 64 levels"), std::string::npos) << e.problem();
    }
}

TEST(HostileContent, ABuildListOfManyScenesIsCheckedInOnePass)
{
    TempDir dir;
    std::string list = R"({"scenes": [)";
    // Adds S0 to S199999. Comparing every name with all earlier ones would take about 20 billion
    // comparisons, so a slow duplicate check makes this test drag noticeably.
    for (int i = 0; i < 200000; ++i)
        list += "\"S" + std::to_string(i) + "\", ";
    // Repeats the name at index 7 as the very last entry, index 200000, so the whole list has to
    // be read before the error is found.
    list += R"("S7"]})";
    WriteText(dir.path() / "build.json", list);
    try
    {
        // None of the listed scene files exist, yet the duplicate is what must be reported.
        engine::ContentDatabase content(dir.path().string());
        FAIL() << "no ContentError";
    } catch (const engine::ContentError& e)
    {
        EXPECT_EQ(e.location(), "/scenes/200000");
        EXPECT_NE(e.problem().find("\"S7\" is listed twice"), std::string::npos) << e.problem();
    }
}

} // namespace
} // namespace contenttest
