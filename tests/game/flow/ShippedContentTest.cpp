// The shipped content loads whole: every scene of the build list, every
// screen template, and the level order names only scenes the game can load.

#include "engine/content/ContentDatabase.h"
#include "engine/content/ContentError.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/MemoryPrefs.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/flow/GameOverScreen.h"
#include "game/flow/GameScreen.h"
#include "game/flow/GameScreenManager.h"
#include "game/flow/LevelCompleteScreen.h"
#include "game/flow/LevelSelectScreen.h"
#include "game/flow/StartScreen.h"
#include "services/facade/Gantry.h"
#include "template/levels/LevelOrderManager.h"
#include "template/scenes/Screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using ScreenID = GameScreenManager::ScreenID;

// Puts the content directory that ships with the game behind a fresh world for each test.
// Preferences and the service facade are process-wide, so both are set up before a test and
// cleared after it, and no test sees what another one stored.
class ShippedContent : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Storage and facade are replaced before the content is mounted, so that whatever a scene
        // or template reads while loading starts from empty preferences.
        engine::PlayerPrefs::SetStorage(std::make_shared<engine::MemoryPrefs>());
        Gantry::Reset();
        engine::ContentDatabase::Mount(m_world, GRONDAL_SOURCE_DIR "/content");
    }
    void TearDown() override
    {
        // m_world is a member, so it is destroyed after TearDown returns. Code that runs in its
        // destructor already meets the reset facade and the null storage.
        Gantry::Reset();
        engine::PlayerPrefs::SetStorage(nullptr);
    }

    engine::World m_world;
};

TEST_F(ShippedContent, EveryBuildListSceneLoads)
{
    engine::SceneManager& scenes = m_world.sceneManager();
    // With an empty list the loop below would pass without checking a scene, and front() would be
    // undefined.
    ASSERT_FALSE(scenes.buildList().empty());
    EXPECT_EQ(scenes.buildList().front(), "Main");
    for (const std::string& name : scenes.buildList())
    {
        try
        {
            // Additive loading keeps the scenes of earlier rounds in the world. The load and the
            // flush share one try block, so a ContentError from either becomes a test failure and
            // the loop still goes on to the next scene.
            scenes.LoadScene(name, engine::LoadSceneMode::ADDITIVE);
            scenes.FlushPending();
        } catch (const engine::ContentError& error)
        {
            ADD_FAILURE() << error.what();
        }
        // Checked even after a caught error, so a broken scene is reported by name as well as by
        // its error text.
        EXPECT_TRUE(scenes.IsLoaded(name)) << name;
    }
    // Runs one frame with the whole build list in the world at once, after the last load.
    m_world.Step(1.0f / 60.0f);
}

struct ScreenCase
{
    ScreenID id;
    const char* path;
    // A function pointer rather than a type, so that rows for different classes fit one array.
    // Each row stores an instance of the Is template below.
    bool (*isExpectedClass)(VQUserInterface::Screen*);
};

// True for T and for classes derived from it, false for a null screen.
template <typename T> bool Is(VQUserInterface::Screen* screen)
{
    return dynamic_cast<T*>(screen) != nullptr;
}

// Checks two links for each screen: the ID must map to the expected path, and that path must load
// a template whose screen component has the expected class.
TEST_F(ShippedContent, EveryScreenTemplateLoadsAtItsPathWithItsScreenClass)
{
    const ScreenCase cases[] = {
        {ScreenID::START_SCREEN, "Prefabs/Screens/Screen-StartScreen", &Is<StartScreen>},
        {ScreenID::GAME_SCREEN, "Prefabs/Screens/Screen-GameScreen", &Is<GameScreen>},
        {ScreenID::LEVEL_COMPLETE, "Prefabs/Screens/Screen-LevelComplete", &Is<LevelCompleteScreen>},
        {ScreenID::GAME_OVER, "Prefabs/Screens/Screen-GameOver", &Is<GameOverScreen>},
        {ScreenID::LEVEL_SELECT, "Prefabs/Screens/Screen-LevelSelect", &Is<LevelSelectScreen>},
    };
    // NONE has no template. It maps to the plain text "NONE", so it is checked apart from the rows
    // that are loaded.
    EXPECT_EQ(GameScreenManager::ScreenDirOf(ScreenID::NONE), "NONE");
    for (const ScreenCase& c : cases)
    {
        EXPECT_EQ(GameScreenManager::ScreenDirOf(c.id), c.path);
        // Stays null when the load throws. The ASSERT_NE below then ends the test at this row,
        // before the class check uses the pointer.
        VQUserInterface::Screen* screen = nullptr;
        try
        {
            screen = engine::Resources::Load<VQUserInterface::Screen>(c.path);
        } catch (const engine::ContentError& error)
        {
            ADD_FAILURE() << error.what();
        }
        ASSERT_NE(screen, nullptr) << c.path;
        EXPECT_TRUE(c.isExpectedClass(screen)) << c.path;
    }
}

struct BindingCase
{
    const char* path;
    const char* button;
    const char* method;
    // The component on the screen's object that receives the click; empty for the screen itself.
    const char* receiver = "";
};

// Follows each button from the template to its handler: find the child by name, take its Button,
// read the one stored call and resolve the component which that call targets.
TEST_F(ShippedContent, ScreenButtonsCallTheirScreensHandlers)
{
    const BindingCase cases[] = {
        {"Prefabs/Screens/Screen-StartScreen", "StartButton", "StartGame"},
        // The reward buttons pay through the screen's reward buttons component, which pays once.
        {"Prefabs/Screens/Screen-LevelComplete", "CollectButton", "OnCollectPressed",
         "VQGameplay::VideoEarningsButtons"},
        {"Prefabs/Screens/Screen-LevelComplete", "DoubleButton", "OnDoublePressed",
         "VQGameplay::VideoEarningsButtons"},
        {"Prefabs/Screens/Screen-LevelComplete", "TripleButton", "OnTriplePressed",
         "VQGameplay::VideoEarningsButtons"},
        {"Prefabs/Screens/Screen-GameOver", "RetryButton", "Retry"},
    };
    for (const BindingCase& c : cases)
    {
        VQUserInterface::Screen* screen = engine::Resources::Load<VQUserInterface::Screen>(c.path);
        ASSERT_NE(screen, nullptr) << c.path;
        engine::Transform* child = screen->transform()->Find(c.button);
        ASSERT_NE(child, nullptr) << c.path << " " << c.button;
        const engine::Button* button = child->gameObject()->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << c.button;
        // Exactly one call: front() below needs at least one, and a second would run another
        // handler on the same click.
        ASSERT_EQ(button->persistentCalls().size(), 1u) << c.button;
        const engine::PersistentCall& call = button->persistentCalls().front();
        EXPECT_EQ(call.m_method, c.method);
        const engine::Component* receiver = call.ResolveTarget();
        ASSERT_NE(receiver, nullptr) << c.button;
        // The receiver has to sit on the screen's own object, whether it is the screen itself or a
        // component beside it.
        EXPECT_EQ(receiver->gameObject(), screen->gameObject()) << c.path;
        // A row without a receiver, such as StartButton, must resolve to the screen pointer
        // itself. A row with one, such as CollectButton, is compared by the component name stored
        // in the call.
        if (*c.receiver == 0)
            EXPECT_EQ(receiver, screen) << c.path;
        else
            EXPECT_EQ(call.m_component, c.receiver) << c.button;
    }
}

TEST_F(ShippedContent, TheGameScreensHitPanelIsInactive)
{
    auto* screen = engine::Resources::Load<GameScreen>("Prefabs/Screens/Screen-GameScreen");
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->rocketHitPanel(), nullptr);
    EXPECT_FALSE(screen->rocketHitPanel()->gameObject()->activeSelf());
}

TEST_F(ShippedContent, TheLevelOrderHasThreeLevelsOfThreeLoadableStagesEach)
{
    engine::SceneManager& scenes = m_world.sceneManager();
    // Main has to be loaded before Instance() is asked, as the order manager is expected to come
    // from that scene.
    scenes.LoadScene("Main");
    scenes.FlushPending();
    VQGameplay::LevelOrderManager* order = VQGameplay::LevelOrderManager::Instance();
    ASSERT_NE(order, nullptr);

    // A lower bound, so the order may grow. The loops run to the real counts and check added
    // levels and stages too.
    ASSERT_GE(order->GetlevelCount(), 3);
    // Collects scene names across all levels, not per level, so a scene used again in a later
    // level is caught as well.
    std::vector<std::string> seen;
    for (int level = 0; level < order->GetlevelCount(); ++level)
    {
        ASSERT_GE(order->GetStageCount(level), 3) << "level " << level;
        for (int stage = 0; stage < order->GetStageCount(level); ++stage)
        {
            const std::vector<std::string> stageScenes = order->GetScenes(level, stage);
            // One scene per stage, each its own.
            ASSERT_EQ(stageScenes.size(), 1u) << order->GetSenarioKey(level, stage);
            // Asks whether the scene could be loaded without loading it, so Main stays in place
            // while the order is read.
            EXPECT_TRUE(scenes.CanLoad(stageScenes.front())) << stageScenes.front();
            EXPECT_EQ(std::count(seen.begin(), seen.end(), stageScenes.front()), 0) << stageScenes.front();
            seen.push_back(stageScenes.front());
        }
    }
    EXPECT_EQ(order->GetScenes(0, 0), std::vector<std::string>{"Level1-Stage1"});
}

} // namespace
