/*
 * Exercises the static scene helpers for validating, loading, unloading, reloading and listing
 * scenes against a world whose scenes are declared in code. Loads and unloads take effect when the
 * world steps, so tests check the return value at once and the loaded count after a step.
 */
#include "template/scenes/SceneHelper.h"

#include "SceneTestWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::LoadSceneMode;
using scenes_test::SceneLayout;
using VQGameplay::SceneHelper;

namespace {

class SceneHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Define also puts the name in the build list, which makes these two the only names the
        // helper can load.
        m_scenes.Define("Main", SceneLayout{});
        m_scenes.Define("Stage", SceneLayout{});
    }

    scenes_test::SceneTestWorld m_scenes;
};

// `expected` serves three checks: the validity answer, the load's return value, and whether one or
// no instance is loaded afterwards.
struct LoadCase
{
    const char* name;
    const char* scene;
    bool expected;
};

class SceneHelperLoad : public SceneHelperTest, public ::testing::WithParamInterface<LoadCase>
{
};

TEST_P(SceneHelperLoad, LoadsOnlyNamesTheEngineCanLoad)
{
    const LoadCase& c = GetParam();
    // Must exist before the helper is called, so that it captures whatever those calls log.
    engine::LogCapture log;

    EXPECT_EQ(SceneHelper::IsSceneValid(c.scene), c.expected);
    EXPECT_EQ(SceneHelper::LoadSceneByName(c.scene, LoadSceneMode::ADDITIVE), c.expected);
    m_scenes.Step();

    EXPECT_EQ(m_scenes.LoadedCount(c.scene), c.expected ? 1 : 0);
    // Checked first, so an unknown name never reaches the engine's error.
    EXPECT_TRUE(log.entries().empty());
}

INSTANTIATE_TEST_SUITE_P(Names, SceneHelperLoad,
                         ::testing::Values(LoadCase{"Known", "Stage", true},
                                           LoadCase{"Unknown", "Nowhere", false},
                                           LoadCase{"Empty", "", false},
                                           LoadCase{"CaseMatters", "stage", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneHelperTest, SingleLoadReplacesTheLoadedScenes)
{
    SceneHelper::LoadSceneByName("Main", LoadSceneMode::ADDITIVE);
    m_scenes.Step();
    // Main is already loaded here, so its count dropping to 0 shows that the single load replaced
    // it.
    ASSERT_TRUE(SceneHelper::LoadSceneByName("Stage", LoadSceneMode::SINGLE));
    m_scenes.Step();

    EXPECT_EQ(m_scenes.LoadedCount("Main"), 0);
    EXPECT_EQ(m_scenes.LoadedCount("Stage"), 1);
}

TEST_F(SceneHelperTest, UnloadsOnlyALoadedScene)
{
    SceneHelper::LoadSceneByName("Stage", LoadSceneMode::ADDITIVE);
    m_scenes.Step();

    EXPECT_FALSE(SceneHelper::UnloadScene("Main")); // known, not loaded
    EXPECT_FALSE(SceneHelper::UnloadScene("Nowhere"));
    // The first request is accepted; the repeat in the same frame is refused because the scene is
    // already unloading.
    EXPECT_TRUE(SceneHelper::UnloadScene("Stage"));
    // Asynchronous: the scene goes at the end of the frame.
    EXPECT_FALSE(SceneHelper::UnloadScene("Stage"));
    m_scenes.Step();
    EXPECT_EQ(m_scenes.LoadedCount("Stage"), 0);
}

TEST_F(SceneHelperTest, ReloadSceneLoadsTheActiveSceneAgainAndKeepsPersistentObjects)
{
    // Loaded as the single scene, Main is the active one, and the additive Stage does not change
    // that. The reload therefore brings back Main and drops Stage.
    SceneHelper::LoadSceneByName("Main", LoadSceneMode::SINGLE);
    m_scenes.Step();
    SceneHelper::LoadSceneByName("Stage", LoadSceneMode::ADDITIVE);
    m_scenes.Step();
    engine::GameObject* keeper = engine::GameObject::Create("Keeper");
    engine::Object::DontDestroyOnLoad(keeper);
    const engine::Ref<engine::GameObject> keeperRef = keeper;
    // A loaded count of 1 would look the same if nothing had happened; the old root dying proves
    // that Main was built anew.
    const engine::Ref<engine::GameObject> oldMainRoot = m_scenes.RootObject("Main");

    SceneHelper::ReloadScene();
    m_scenes.Step();

    EXPECT_EQ(m_scenes.LoadedCount("Main"), 1);
    EXPECT_EQ(m_scenes.LoadedCount("Stage"), 0);
    EXPECT_FALSE(oldMainRoot);
    EXPECT_NE(m_scenes.RootObject("Main"), nullptr);
    EXPECT_TRUE(keeperRef);
}

TEST(SceneHelperBuildList, NamesComeInBuildOrderWithoutFolderOrExtension)
{
    engine::World world;
    // The entries cover each form: "Scenes/Stage-1.scene" loses folder and extension,
    // "Levels/Boss" only the folder, "Plain.json" only the extension, and "Main" stays as it is.
    world.sceneManager().SetBuildList({"Main", "Scenes/Stage-1.scene", "Levels/Boss", "Plain.json"});

    const std::vector<std::string> expected = {"Main", "Stage-1", "Boss", "Plain"};
    EXPECT_EQ(SceneHelper::GetAllSceneNamesInBuildIndex(), expected);
}

} // namespace
