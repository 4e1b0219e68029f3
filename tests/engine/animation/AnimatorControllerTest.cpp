/*
 * Checks that an animator controller is read correctly from JSON content and that faulty ones are
 * refused with a precise error. One test loads a fixture and inspects its states, which are clips.
 * The broken cases write a small JSON file into a temporary content root, load it, and compare the
 * ContentError's location and problem text with what the case expects. Controllers filled in code
 * through SetStates go through the duplicate-name check too.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/content/ContentDatabase.h"
#include "engine/content/ContentError.h"
#include "engine/content/Resources.h"
#include "engine/core/World.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using engine::AnimatorController;

TEST(AnimatorController, LoadsStatesTracksAndEventsFromContent)
{
    engine::World world;
    // The content has to be in place before Resources::Load is called, as the asset path is
    // resolved against it.
    world.SetContent(std::make_unique<engine::ContentDatabase>(GRONDAL_FIXTURES_DIR "/animation"));
    const auto controller = engine::Resources::Load<AnimatorController>("Animators/Hand");
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->states().size(), 4u);
    EXPECT_EQ(controller->states()[controller->defaultStateIndex()].name, "Idle");

    // FindState returns -1 for an unknown name, which is no valid index, so this line relies on
    // the fixture having a state "Throw".
    const engine::AnimationClip& thrown = controller->states()[controller->FindState("Throw")];
    EXPECT_FLOAT_EQ(thrown.length, 0.5f);
    EXPECT_FALSE(thrown.loop);
    ASSERT_EQ(thrown.tracks.size(), 1u);
    EXPECT_EQ(thrown.tracks[0].path, "Finger");
    EXPECT_EQ(thrown.tracks[0].property, engine::AnimationTrack::Property::LOCAL_ROTATION);
    // Listed Landed (0.5) first, ThrowObject (0.25) second: kept in time order.
    ASSERT_EQ(thrown.events.size(), 2u);
    EXPECT_EQ(thrown.events[0].functionName, "ThrowObject");
    EXPECT_EQ(thrown.events[1].stringParameter, "ground");

    const engine::AnimationClip& wave = controller->states()[controller->FindState("Wave")];
    EXPECT_TRUE(wave.loop);
    EXPECT_FLOAT_EQ(wave.speed, 2.0f);
    EXPECT_EQ(wave.events[0].intParameter, 7);
    // Names are matched with case: the fixture's state is "Idle".
    EXPECT_EQ(controller->FindState("idle"), -1);
}

// Each case: the states JSON of a broken controller, where the problem is and what it says.
struct BrokenCase
{
    const char* name;
    const char* fields;
    const char* location;
    const char* problem;
};

// Gives each test its own content root and world, so one test's Broken.json can't be picked up by
// another.
class BrokenController : public ::testing::TestWithParam<BrokenCase>
{
protected:
    void SetUp() override
    {
        m_root = m_temp.path();
        // Creates the folder first, because std::ofstream creates files but not directories and
        // would fail silently in the tests below.
        std::filesystem::create_directories(m_root / "resources");
        m_world.SetContent(std::make_unique<engine::ContentDatabase>(m_root.string()));
    }
    void TearDown() override { std::filesystem::remove_all(m_root); }

    TempDir m_temp{"grondal-content"};
    std::filesystem::path m_root;
    engine::World m_world;
};

TEST_P(BrokenController, IsAContentErrorNamingTheSpot)
{
    const BrokenCase& c = GetParam();
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before Load reads it; a named stream still open could leave the text in its buffer.
    std::ofstream(m_root / "resources" / "Broken.json")
        << R"({"asset": "engine::AnimatorController", "fields": )" << c.fields << "}";
    try
    {
        engine::Resources::Load<AnimatorController>("Broken");
        // Reached if Load throws nothing. FAIL records the failure and returns from the test, so
        // the handler below doesn't come into play.
        FAIL() << "no ContentError";
    } catch (const engine::ContentError& error)
    {
        // The location must match exactly, while the problem need only contain the fragment, so
        // the rest of the message can be reworded without touching the cases.
        EXPECT_EQ(error.location(), c.location) << error.what();
        EXPECT_NE(error.problem().find(c.problem), std::string::npos) << error.what();
    }
}

// Locations are slash-separated paths into the JSON with indices from 0. Where two entries
// conflict, the later one is named: with states A, B, A it is /fields/states/2/name, and with key
// times 0.5 then 0.2 it is keys/1/time. EventAfterTheEnd sets no length and so relies on the
// default being below 2. The lambda turns the case name into the test's name, so names must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenController,
    ::testing::Values(
        BrokenCase{"UnknownProperty",
                   R"({"states": [{"name": "A", "tracks": [{"property": "localSpin", "keys": []}]}]})",
                   "/fields/states/0/tracks/0/property", "localSpin"},
        BrokenCase{"LengthNotANumber", R"({"states": [{"name": "A", "length": "long"}]})",
                   "/fields/states/0/length", "number"},
        BrokenCase{"UnknownKey", R"({"states": [{"name": "A", "lenght": 1}]})", "/fields/states/0/lenght",
                   "lenght"},
        BrokenCase{"ZeroLength", R"({"states": [{"name": "A", "length": 0}]})", "/fields/states/0/length",
                   "more than 0"},
        BrokenCase{"DuplicateName", R"({"states": [{"name": "A"}, {"name": "B"}, {"name": "A"}]})",
                   "/fields/states/2/name", "two states are named \"A\""},
        BrokenCase{"UnknownDefault", R"({"defaultState": "Run", "states": [{"name": "A"}]})",
                   "/fields/defaultState", "no state is named \"Run\""},
        BrokenCase{"KeysOutOfOrder",
                   R"({"states": [{"name": "A", "tracks": [{"keys": [{"time": 0.5}, {"time": 0.2}]}]}]})",
                   "/fields/states/0/tracks/0/keys/1/time", "time order"},
        BrokenCase{
            "KeysAndCurves",
            R"({"states": [{"name": "A", "tracks": [{"keys": [{"time": 0}], "x": {"keys": [[0, 1]]}}]}]})",
            "/fields/states/0/tracks/0", "not both"},
        BrokenCase{"EventAfterTheEnd",
                   R"({"states": [{"name": "A", "events": [{"time": 2, "function": "F"}]}]})",
                   "/fields/states/0/events/0/time", "within the clip"},
        BrokenCase{"EventWithoutMethod", R"({"states": [{"name": "A", "events": [{"time": 0.5}]}]})",
                   "/fields/states/0/events/0/function", "method"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// Borrows the fixture without a parameter, so GetParam must not be called here, and the JSON is
// written out in full.
TEST_F(BrokenController, AFieldErrorNamesTheFile)
{
    std::ofstream(m_root / "resources" / "Broken.json")
        << R"({"asset": "engine::AnimatorController", "fields": {"states": [{"name": 3}]}})";
    try
    {
        engine::Resources::Load<AnimatorController>("Broken");
        FAIL() << "no ContentError";
    } catch (const engine::ContentError& error)
    {
        // Looks for the file name as a fragment, because the folder in front of it differs from
        // run to run.
        EXPECT_NE(error.file().find("Broken.json"), std::string::npos) << error.what();
        EXPECT_EQ(error.location(), "/fields/states/0/name");
    }
}

TEST(AnimatorController, ControllersBuiltInCodeAreCheckedToo)
{
    auto controller = engine::ScriptableObject::CreateInstance<AnimatorController>();
    engine::AnimationClip a;
    a.name = "A";
    // The same clip twice means two states named "A", which SetStates refuses by throwing. The
    // controller can still be filled afterwards: the next call succeeds and its second argument
    // picks the default state by name, here index 0.
    EXPECT_THROW(controller->SetStates({a, a}), engine::ContentError);
    controller->SetStates({a}, "A");
    EXPECT_EQ(controller->defaultStateIndex(), 0);
}

} // namespace
