#include "template/scenes/SceneHandler.h"

#include "SceneTestWorld.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "template/scenes/ProjectSceneRoot.h"
#include "template/scenes/SceneRoot.h"
#include "template/scenes/SceneRootHierarchy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using scenes_test::ExpectNear;
using scenes_test::SceneLayout;
using VQGameplay::SceneHandler;
using VQGameplay::SceneRoot;

namespace {

// The handler sits on a root object, as in the main scene, so it is kept
// across scene loads.
class SceneHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GameObject* object = GameObject::Create("SceneHandler");
        m_handler = object->AddComponent<SceneHandler>();
    }

    // Requests the scenario and steps until its callback has run (two
    // frames: the loads complete at the end of the first).
    void Load(const std::string& key, std::vector<std::string> scenes, bool resetPosition = false,
              bool keepSamePos = false)
    {
        int calls = 0;
        m_handler->LoadScenario(
            key, scenes, [&] { ++calls; }, resetPosition, keepSamePos);
        m_scenes.Step(2);
        ASSERT_EQ(calls, 1) << "scenario " << key << " did not call back";
    }

    scenes_test::SceneTestWorld m_scenes;
    SceneHandler* m_handler = nullptr;
};

struct ChainCase
{
    const char* name;
    SceneLayout a;
    SceneLayout b;
    Vector3 expectedA;
    Vector3 expectedB;
};

class SceneHandlerChain : public SceneHandlerTest, public ::testing::WithParamInterface<ChainCase>
{
};

TEST_P(SceneHandlerChain, PlacesEachRootsStartWhereThePreviousRootEnded)
{
    const ChainCase& c = GetParam();
    m_scenes.Define("A", c.a);
    m_scenes.Define("B", c.b);

    Load("stage", {"A", "B"});

    ExpectNear(m_scenes.RootPosition("A"), c.expectedA);
    ExpectNear(m_scenes.RootPosition("B"), c.expectedB);
    const std::vector<SceneRoot*> roots = m_handler->GetAllRootsForScenario("stage");
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->gameObject(), m_scenes.RootObject("A"));
    EXPECT_EQ(roots[1]->gameObject(), m_scenes.RootObject("B"));
}

SceneLayout Root(Vector3 start, Vector3 end, Vector3 authored = Vector3::zero())
{
    SceneLayout layout;
    layout.start = start;
    layout.end = end;
    layout.authoredPosition = authored;
    return layout;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, SceneHandlerChain,
    ::testing::Values(
        // B's start point lands on A's end point: A's position plus (0, 0, 10).
        ChainCase{
            "EndToStart", Root({0, 0, 0}, {0, 0, 10}), Root({0, 0, 0}, {0, 0, 4}), {0, 0, 0}, {0, 0, 10}},
        // A start offset of 2 puts the root 2 before the point it must reach.
        ChainCase{
            "StartOffsets", Root({0, 0, 3}, {1, 0, 10}), Root({0, 0, 2}, {0, 0, 4}), {0, 0, -3}, {1, 0, 5}},
        // Where the scene put its root does not matter.
        ChainCase{"AuthoredPositionsReplaced",
                  Root({0, 0, 0}, {0, 0, 10}, {40, 0, 0}),
                  Root({0, 0, 0}, {0, 0, 4}, {-7, 3, 9}),
                  {0, 0, 0},
                  {0, 0, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneHandlerTest, ScenarioCallsBackOneFrameAfterItsScenesCameIn)
{
    m_scenes.Define("A", Root({0, 0, 0}, {0, 0, 10}));
    int calls = 0;
    size_t rootsAtCallback = 0;

    // Asked for in a frame's Update: the scene is in at the end of that frame.
    m_scenes.StepCalling([&] {
        m_handler->LoadScenario("stage", "A", [&] {
            ++calls;
            rootsAtCallback = m_handler->GetAllRootsForScenario("stage").size();
        });
    });
    EXPECT_EQ(m_scenes.LoadedCount("A"), 1);
    EXPECT_EQ(calls, 0);
    m_scenes.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(rootsAtCallback, 1u);
    m_scenes.Step(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(SceneHandlerTest, StartOffsetIsAddedBeforeEveryScenario)
{
    m_handler->SetSceneStartOffset({0, 0, 5});
    m_scenes.Define("A", Root({0, 0, 0}, {0, 0, 10}));
    m_scenes.Define("B", Root({0, 0, 2}, {0, 0, 4}));

    // Right after start the first start point sits at the offset.
    Load("first", {"A"});
    ExpectNear(m_scenes.RootPosition("A"), {0, 0, 5});
    ExpectNear(m_handler->LastScenarioStartlPosition(), {0, 0, 0});
    ExpectNear(m_handler->PositionForNextRoot(), {0, 0, 15});

    // The next scenario starts 5 beyond A's end (15): B's start point at 20.
    Load("second", {"B"});
    ExpectNear(m_scenes.RootPosition("B") + Vector3(0, 0, 2), {0, 0, 20});
    ExpectNear(m_handler->LastScenarioStartlPosition(), {0, 0, 15});
}

struct StartCase
{
    const char* name;
    bool resetPosition;
    bool keepSamePos;
    Vector3 expectedStart;
    Vector3 expectedLastStart;
};

class SceneHandlerStart : public SceneHandlerTest, public ::testing::WithParamInterface<StartCase>
{
};

// Offset 5 and A 10 long: the first scenario starts at 0 (A at 5, ending at
// 15); the second starts at 15 (A at 20, ending at 30). The third then
// continues at 30, restarts at the origin, or lands where the second started.
TEST_P(SceneHandlerStart, ChoosesWhereTheThirdScenarioStarts)
{
    const StartCase& c = GetParam();
    m_handler->SetSceneStartOffset({0, 0, 5});
    m_scenes.Define("A", Root({0, 0, 0}, {0, 0, 10}));
    m_scenes.Define("B", Root({0, 0, 0}, {0, 0, 10}));
    Load("first", {"A"});
    Load("second", {"A"});

    Load("third", {"B"}, c.resetPosition, c.keepSamePos);

    ExpectNear(m_scenes.RootPosition("B"), c.expectedStart + Vector3(0, 0, 5));
    ExpectNear(m_handler->LastScenarioStartlPosition(), c.expectedLastStart);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SceneHandlerStart,
    ::testing::Values(StartCase{"Continue", false, false, {0, 0, 30}, {0, 0, 30}},
                      StartCase{"ResetPosition", true, false, {0, 0, 0}, {0, 0, 0}},
                      StartCase{"KeepSamePos", false, true, {0, 0, 15}, {0, 0, 15}},
                      StartCase{"KeepSamePosWinsOverReset", true, true, {0, 0, 15}, {0, 0, 15}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneHandlerTest, KeepSamePosReloadsWhereThePreviousScenarioStarted)
{
    m_handler->SetSceneStartOffset({0, 0, 5});
    m_scenes.Define("A", Root({0, 0, 0}, {0, 0, 10}));
    Load("stage", {"A"});
    ExpectNear(m_scenes.RootPosition("A"), {0, 0, 5});

    m_handler->UnloadScenario("stage");
    m_scenes.Step(2);
    Load("stage", {"A"}, false, true);

    // Where the previous scenario started plus the offset, not at its end (20).
    ExpectNear(m_scenes.RootPosition("A"), {0, 0, 5});
}

TEST_F(SceneHandlerTest, OrientationTurnsRootsAlongTheChainAndTheNextScenarioStartsUnturned)
{
    m_handler->SetUseOrientation(true);
    SceneLayout a = Root({0, 0, 0}, {0, 0, 10});
    a.endForward = {2, 0, 0}; // normalised to (1, 0, 0)
    SceneLayout b = Root({0, 0, 2}, {0, 0, 6});
    SceneLayout c = Root({0, 0, 0}, {0, 0, 1});
    c.authoredEuler = {0, 90, 0};
    m_scenes.Define("A", a);
    m_scenes.Define("B", b);
    m_scenes.Define("C", c);

    int calls = 0;
    Vector3 forwardAtCallback;
    m_handler->LoadScenario("first", {"A", "B"}, [&] {
        ++calls;
        forwardAtCallback = m_handler->OrientationForNextRoot();
    });
    m_scenes.Step(2);
    ASSERT_EQ(calls, 1);

    // B faces +x; its start offset (0, 0, 2) turns to (2, 0, 0), so B sits 2
    // before A's end (0, 0, 10) along x.
    GameObject* rootB = m_scenes.RootObject("B");
    ExpectNear(rootB->transform()->forward(), {1, 0, 0});
    ExpectNear(rootB->transform()->position(), {-2, 0, 10});
    // B's end forward (0, 0, 1) turned by B's rotation is +x.
    ExpectNear(forwardAtCallback, {1, 0, 0});
    ExpectNear(m_handler->OrientationForNextRoot(), Vector3::zero());

    // A zero forward gives the identity, replacing C's authored turn.
    Load("second", {"C"});
    const Quaternion rotation = m_scenes.RootObject("C")->transform()->rotation();
    EXPECT_NEAR(std::abs(Quaternion::Dot(rotation, Quaternion::identity())), 1.0f, 1e-5f);
}

TEST_F(SceneHandlerTest, WithoutOrientationRootsKeepTheirAuthoredRotation)
{
    SceneLayout a = Root({0, 0, 0}, {0, 0, 10});
    a.authoredEuler = {0, 90, 0};
    m_scenes.Define("A", a);

    Load("stage", {"A"});

    ExpectNear(m_scenes.RootObject("A")->transform()->forward(), {1, 0, 0});
    // The end offset turns with the root: (0, 0, 10) becomes (10, 0, 0).
    ExpectNear(m_handler->PositionForNextRoot(), {10, 0, 0});
}

TEST_F(SceneHandlerTest, UnloadDestroysTheRootsUnloadsTheScenesAndCallsBackAfterOneFrame)
{
    m_scenes.Define("A", Root({0, 0, 0}, {0, 0, 10}));
    m_scenes.Define("B", Root({0, 0, 0}, {0, 0, 10}));
    m_scenes.Define("Other", Root({0, 0, 0}, {0, 0, 10}));
    Load("stage", {"A", "B"});
    Load("other", {"Other"});
    const std::vector<SceneRoot*> roots = m_handler->GetAllRootsForScenario("stage");
    ASSERT_EQ(roots.size(), 2u);
    const engine::Ref<SceneRoot> rootA = roots[0];
    const engine::Ref<SceneRoot> rootB = roots[1];

    int calls = 0;
    m_scenes.StepCalling([&] {
        m_handler->UnloadScenario("stage", [&] { ++calls; });
        EXPECT_TRUE(m_handler->GetAllRootsForScenario("stage").empty());
    });
    // Roots and scenes go at the end of the frame of the call.
    EXPECT_FALSE(rootA);
    EXPECT_FALSE(rootB);
    EXPECT_EQ(m_scenes.LoadedCount("A"), 0);
    EXPECT_EQ(m_scenes.LoadedCount("B"), 0);
    EXPECT_EQ(calls, 0);
    m_scenes.Step();
    EXPECT_EQ(calls, 1);

    EXPECT_EQ(m_scenes.LoadedCount("Other"), 1);
    EXPECT_EQ(m_handler->GetAllRootsForScenario("other").size(), 1u);
}

TEST_F(SceneHandlerTest, UnloadOfAnUnknownKeyRemovesNothingAndStillCallsBackAfterOneFrame)
{
    m_scenes.Define("A", Root({0, 0, 0}, {0, 0, 10}));
    Load("stage", {"A"});

    int calls = 0;
    m_scenes.StepCalling([&] { m_handler->UnloadScenario("never-loaded", [&] { ++calls; }); });
    EXPECT_EQ(calls, 0);
    m_scenes.Step();
    EXPECT_EQ(calls, 1);
    m_scenes.Step(2);
    EXPECT_EQ(calls, 1);

    EXPECT_EQ(m_scenes.LoadedCount("A"), 1);
    EXPECT_EQ(m_handler->GetAllRootsForScenario("stage").size(), 1u);
}

TEST_F(SceneHandlerTest, UnloadAllUnloadsEveryScenarioAndCallsBackOnce)
{
    m_scenes.Define("A", Root({0, 0, 0}, {0, 0, 10}));
    m_scenes.Define("B", Root({0, 0, 0}, {0, 0, 10}));
    Load("first", {"A"});
    Load("second", {"B"});

    int calls = 0;
    m_handler->UnloadAll([&] { ++calls; });
    m_scenes.Step(2);

    EXPECT_EQ(calls, 1);
    EXPECT_EQ(m_scenes.LoadedCount("A"), 0);
    EXPECT_EQ(m_scenes.LoadedCount("B"), 0);
    EXPECT_TRUE(m_handler->GetAllRootsForScenario("first").empty());
    EXPECT_TRUE(m_handler->GetAllRootsForScenario("second").empty());
}

// The stage restart: unload, and from the callback load the same scenes again.
TEST_F(SceneHandlerTest, AScenarioReloadedFromTheUnloadCallbackContinuesTheLayout)
{
    m_scenes.Define("A", Root({0, 0, 0}, {0, 0, 10}));
    Load("stage", {"A"});

    int loaded = 0;
    m_handler->UnloadScenario("stage", [&] { m_handler->LoadScenario("stage", "A", [&] { ++loaded; }); });
    m_scenes.Step(4);

    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(m_scenes.LoadedCount("A"), 1);
    ASSERT_EQ(m_handler->GetAllRootsForScenario("stage").size(), 1u);
    // Placement carries over: the second copy starts where the first ended.
    ExpectNear(m_scenes.RootPosition("A"), {0, 0, 10});
}

TEST_F(SceneHandlerTest, LoadingAKeyAgainAppendsAndOneUnloadRemovesEverything)
{
    m_scenes.Define("A", Root({0, 0, 0}, {0, 0, 10}));
    m_scenes.Define("B", Root({0, 0, 0}, {0, 0, 10}));
    Load("stage", {"A"});
    Load("stage", {"B"});
    EXPECT_EQ(m_handler->GetAllRootsForScenario("stage").size(), 2u);

    m_handler->UnloadScenario("stage");
    m_scenes.Step(2);

    EXPECT_EQ(m_scenes.LoadedCount("A"), 0);
    EXPECT_EQ(m_scenes.LoadedCount("B"), 0);
}

TEST_F(SceneHandlerTest, AScenarioWithoutRootsIsStillUnloaded)
{
    SceneLayout bare;
    bare.hasRoot = false;
    m_scenes.Define("Bare", bare);
    Load("stage", {"Bare"});
    EXPECT_TRUE(m_handler->GetAllRootsForScenario("stage").empty());

    m_handler->UnloadScenario("stage");
    m_scenes.Step(2);

    EXPECT_EQ(m_scenes.LoadedCount("Bare"), 0);
}

TEST_F(SceneHandlerTest, RootsOfAnUnknownKeyAreAnEmptyList)
{
    EXPECT_TRUE(m_handler->GetAllRootsForScenario("nothing").empty());
}

TEST_F(SceneHandlerTest, AnUnloadableSceneNameIsPassedOnAndTheScenarioStillCallsBack)
{
    m_scenes.Define("A", Root({0, 0, 0}, {0, 0, 10}));
    engine::LogCapture log;

    Load("stage", {"Missing", "A"});

    EXPECT_TRUE(log.Contains("Missing"));
    EXPECT_EQ(m_scenes.LoadedCount("A"), 1);
}

TEST_F(SceneHandlerTest, SurvivesSceneLoadsAsTheRegisteredInstance)
{
    m_scenes.Define("A", Root({0, 0, 0}, {0, 0, 10}));
    m_scenes.scenes().LoadScene("A", engine::LoadSceneMode::SINGLE);
    m_scenes.Step();

    EXPECT_TRUE(SceneHandler::Exist());
    EXPECT_EQ(SceneHandler::Instance(), m_handler);
}

// The shipped formats: a main scene with the handler's fields, stage scenes
// whose roots and markers are set in their files.
TEST(SceneHandlerContent, LaysOutScenesAuthoredInContentFiles)
{
    engine::World world;
    engine::ContentDatabase::Mount(world, GRONDAL_FIXTURES_DIR "/scenes");
    world.sceneManager().LoadScene("Main");
    world.Step(scenes_test::FRAME);
    ASSERT_TRUE(SceneHandler::Exist());
    SceneHandler* handler = SceneHandler::Instance();
    ExpectNear(handler->sceneStartOffset(), {0, 0, 5});

    int calls = 0;
    handler->LoadScenario("l0s0", {"StageA", "StageB"}, [&] { ++calls; });
    world.StepFrames(2, scenes_test::FRAME);
    ASSERT_EQ(calls, 1);

    engine::GameObject* a = world.sceneManager().GetSceneByName("StageA")->GetRootGameObjects().front();
    engine::GameObject* b = world.sceneManager().GetSceneByName("StageB")->GetRootGameObjects().front();
    // A (authored at x 40) moves to the offset; B's start (2 along z) meets A's end at 15.
    ExpectNear(a->transform()->position(), {0, 0, 5});
    ExpectNear(b->transform()->position(), {0, 0, 13});
    ExpectNear(handler->PositionForNextRoot(), {0, 0, 21});
    EXPECT_NE(a->GetComponent<ProjectSceneRoot>(), nullptr);
    EXPECT_NE(b->GetComponent<VQGameplay::SceneRootHierarchy>(), nullptr);
}

} // namespace
