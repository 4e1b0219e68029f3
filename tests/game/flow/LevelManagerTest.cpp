// The game's level manager and a level-stage overrider placed in its
// scenes: a present level manager ends the overrider without an override,
// whatever scene it names, so the saved level and stage stand.

#include "game/flow/LevelManager.h"

#include "FlowFixture.h"
#include "template/levels/LevelStageOverrider.h"

#include <gtest/gtest.h>

namespace {

struct OverrideCase
{
    const char* name;
    const char* debugScene;
};

class LevelManagerOverrider : public flowtest::MainSceneTest,
                              public ::testing::WithParamInterface<OverrideCase>
{
};

TEST_P(LevelManagerOverrider, AnOverriderInTheGameEndsWithoutMovingTheSavedProgress)
{
    ASSERT_TRUE(LevelManager::Exist());
    engine::GameObject* object = engine::GameObject::Create("Overrider");
    object->AddComponent<VQGameplay::LevelStageOverrider>()->SetDebugScene(GetParam().debugScene);
    const engine::Ref<engine::GameObject> overrider(object);
    // The first frame loads the current stage: the scene load it acts on.
    Step(3);
    EXPECT_EQ(Loads("Level1-Stage1"), 1u);
    EXPECT_FALSE(overrider);
    EXPECT_EQ(Progress()->CurrentLevel(), 0);
    EXPECT_EQ(Progress()->CurrentStage(), 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, LevelManagerOverrider,
                         ::testing::Values(OverrideCase{"ALaterStage", "Level2-Stage3"},
                                           OverrideCase{"TheLastStage", "Level3-Stage3"},
                                           OverrideCase{"AnUnknownScene", "Nowhere"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
