/*
 * Checks that a debug scene name is turned into the current level and stage once a scene loads.
 * The overrider is created first and waits through scene loads until a level order exists; then it
 * searches that order, sets Tarvo's current level and stage on a match, and destroys its own
 * object whether or not the scene was found. A static hook can stand in for a level manager, which
 * either maps the name to another one or ends the override. Each test sets the name and any hook
 * before the load that triggers the work.
 */
#include "template/levels/LevelStageOverrider.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/MemoryPrefs.h"
#include "engine/platform/PlayerPrefs.h"
#include "services/core/Bootstrap.h"
#include "services/facade/Gantry.h"
#include "services/facade/Tarvo.h"
#include "template/levels/LevelDataLocal.h"
#include "template/levels/LevelOrderManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using VQGameplay::LevelStageOverrider;
using OrderType = VQGameplay::LevelOrderManager::OrderType;

namespace {

// Services started on in-memory preferences, a two-level stage list and an overrider created
// before the level order exists, as in a debug boot scene.
class LevelStageOverriderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The storage is set before the bootstrap starts the services, so what they read and write
        // stays in memory.
        engine::PlayerPrefs::SetStorage(std::make_shared<engine::MemoryPrefs>());
        world.emplace();
        // Scenes are built empty, since the tests need only the event of a load. The name also has
        // to be in the build list below.
        world->sceneManager().SetBuilder([](engine::Scene&, const std::string&) {});
        world->sceneManager().SetBuildList({"Stage"});
        engine::GameObject::Create("Bootstrap")->AddComponent<VQCore::Bootstrap>();
        overrider = engine::GameObject::Create("Overrider")->AddComponent<LevelStageOverrider>();
        // The overrider destroys its object, so the tests watch this Ref; the raw overrider
        // pointer must not be used after that.
        overriderObject = overrider->gameObject();
    }
    void TearDown() override
    {
        // The world goes first, so its components end while services, hook and storage are still
        // there. These are static and would otherwise carry over into the next test.
        world.reset();
        Gantry::Reset();
        LevelStageOverrider::SetLevelManagerHook({});
        engine::PlayerPrefs::SetStorage(nullptr);
    }

    // Level 0 has the stages A0 and A1, level 1 has B0, B1 and B2. The start scene comes first in
    // the scene list of every stage.
    void CreateLevelOrder()
    {
        auto list = std::make_shared<VQGameplay::MultiSceneListData>();
        list->startScene = {"Start"};
        for (const auto& scenes :
             {std::vector<std::string>{"A0", "A1"}, std::vector<std::string>{"B0", "B1", "B2"}})
        {
            VQGameplay::MultiSceneListData::SceneData data;
            for (const std::string& name : scenes)
            {
                data.scenes.push_back({name});
            }
            list->levels.push_back(data);
        }
        engine::GameObject* go = engine::GameObject::Create("LevelOrder");
        go->AddComponent<VQGameplay::LevelDataLocal>()->SetMultiList(list);
        go->AddComponent<VQGameplay::LevelOrderManager>()->SetOrder(OrderType::LEVELS_WITH_STAGES);
    }

    void LoadScene()
    {
        // Loaded additively, so that the objects already created stay. The two frames let the load
        // and the overrider's own destruction finish.
        world->sceneManager().LoadScene("Stage", engine::LoadSceneMode::ADDITIVE);
        world->Step(1.0f / 60.0f);
        world->Step(1.0f / 60.0f);
    }

    // Optional, so that the world can be created after the storage is set and destroyed at a
    // chosen point in TearDown.
    std::optional<engine::World> world;
    LevelStageOverrider* overrider = nullptr;
    engine::Ref<engine::GameObject> overriderObject;
};

} // namespace

TEST_F(LevelStageOverriderTest, WaitsForTheLevelOrderThenJumpsToTheScene)
{
    overrider->SetDebugScene("B1");
    LoadScene();
    EXPECT_NE(overriderObject.Get(), nullptr); // no level order yet: waits
    CreateLevelOrder();
    LoadScene();
    // B1 is the second scene of the second level, hence level 1 and stage 1 counted from zero.
    EXPECT_EQ(Tarvo::CurrentLevel(), 1);
    EXPECT_EQ(Tarvo::CurrentStage(), 1);
    EXPECT_EQ(overriderObject.Get(), nullptr);
}

TEST_F(LevelStageOverriderTest, AnUnknownSceneChangesNothing)
{
    overrider->SetDebugScene("b1"); // names compare case-sensitively
    CreateLevelOrder();
    LoadScene();
    EXPECT_EQ(Tarvo::CurrentLevel(), 0);
    EXPECT_EQ(Tarvo::CurrentStage(), 0);
    // A failed search ends the overrider as well; it does not wait for another load.
    EXPECT_EQ(overriderObject.Get(), nullptr);
}

TEST_F(LevelStageOverriderTest, ALevelManagerWithoutMappingEndsItWithoutOverride)
{
    // The first function reports a level manager, and the second, which would map the name, is
    // empty. B2 is in the level order, so the level staying at 0 shows that no search result was
    // applied.
    LevelStageOverrider::SetLevelManagerHook({[] { return true; }, {}});
    overrider->SetDebugScene("B2");
    CreateLevelOrder();
    LoadScene();
    EXPECT_EQ(Tarvo::CurrentLevel(), 0);
    EXPECT_EQ(overriderObject.Get(), nullptr);
}

TEST_F(LevelStageOverriderTest, ALevelManagerMappingReplacesTheSceneName)
{
    LevelStageOverrider::SetLevelManagerHook(
        {[] { return true; }, [](const std::string& scene) { return scene == "boss" ? "B2" : scene; }});
    // No level holds a scene called boss, so level 1 and stage 2 can only come from the mapped
    // name B2.
    overrider->SetDebugScene("boss");
    CreateLevelOrder();
    LoadScene();
    EXPECT_EQ(Tarvo::CurrentLevel(), 1);
    EXPECT_EQ(Tarvo::CurrentStage(), 2);
}

TEST_F(LevelStageOverriderTest, FindsTheFirstLevelAndStageHoldingTheScene)
{
    CreateLevelOrder();
    int level = -1;
    int stage = -1;
    // "Start" is in every stage's list: the first pair wins.
    EXPECT_TRUE(LevelStageOverrider::FindSceneLevelStage("Start", level, stage));
    EXPECT_EQ(level, 0);
    EXPECT_EQ(stage, 0);
    EXPECT_TRUE(LevelStageOverrider::FindSceneLevelStage("A1", level, stage));
    EXPECT_EQ(stage, 1);
    EXPECT_FALSE(LevelStageOverrider::FindSceneLevelStage("Z", level, stage));
    // A failed search also writes to its outputs: stage held 1 from A1 and is now 0. Callers have
    // to go by the return value, as 0 is a valid stage too.
    EXPECT_EQ(stage, 0);
}
