#include "game/flow/GameManager.h"

#include "FlowFixture.h"

#include "engine/core/Log.h"
#include "game/flow/GameOverScreen.h"
#include "game/flow/GameScreen.h"
#include "game/flow/GameScreenManager.h"
#include "game/flow/LevelCompleteScreen.h"
#include "game/flow/LevelManager.h"
#include "game/flow/StartScreen.h"

#include <gtest/gtest.h>

using flowtest::MainSceneTest;
using Strings = std::vector<std::string>;

namespace {

constexpr const char* STAGE_1 = "Level1-Stage1";
constexpr const char* STAGE_2 = "Level1-Stage2";

GameManager* Manager()
{
    return GameManager::Instance();
}

class GameFlow : public MainSceneTest
{
protected:
    // The first frame asks for the stage; the frame after, the scene handler
    // reports it in.
    void Boot() { Step(2); }
    void Play()
    {
        Boot();
        Manager()->StartGame();
        Step();
        m_hub.Clear();
        m_analytics.clear();
        m_loads.clear();
        m_unloads.clear();
    }
};

TEST_F(GameFlow, BootShowsTheStartScreenWithTheFirstStageLoadedBehindIt)
{
    // The start screen is up before the first frame; the stage comes with it.
    EXPECT_TRUE(TopIs<StartScreen>());
    EXPECT_EQ(Live(STAGE_1), 0u);

    Boot();

    EXPECT_TRUE(TopIs<StartScreen>());
    EXPECT_EQ(StackCount(), 1);
    EXPECT_EQ(Loads(STAGE_1), 1u);
    EXPECT_EQ(Live(STAGE_1), 1u);
    EXPECT_EQ(LevelManager::Instance()->loadedScenarioKey(), "l0s0");
    EXPECT_FALSE(Manager()->stageLoadInFlight());
    EXPECT_TRUE(m_hub.lines().empty());
    EXPECT_TRUE(m_analytics.empty());
}

TEST_F(GameFlow, TheStartButtonShowsTheGameScreenStartsTheStageAndRaisesGameStarted)
{
    Boot();
    engine::GameObject* button = Top()->transform()->Find("StartButton")->gameObject();

    Tap(button);

    EXPECT_TRUE(TopIs<GameScreen>());
    EXPECT_EQ(StackCount(), 1);
    EXPECT_EQ(m_analytics, Strings{"game_level_progress start 0 0"});
    EXPECT_EQ(m_hub.lines(), Strings{"GameStarted"});
    // Starting play loads nothing.
    EXPECT_EQ(Loads(STAGE_1), 1u);
}

TEST_F(GameFlow, TwoRestartsInARowUnloadAndReloadTheStageOnce)
{
    Play();

    Manager()->Restart();
    Manager()->Restart();
    EXPECT_TRUE(TopIs<StartScreen>());
    Step(6);

    EXPECT_EQ(Unloads(STAGE_1), 1u);
    EXPECT_EQ(Loads(STAGE_1), 1u);
    EXPECT_EQ(Live(STAGE_1), 1u);
    EXPECT_FALSE(Manager()->stageLoadInFlight());
    EXPECT_TRUE(TopIs<StartScreen>());
    EXPECT_EQ(StackCount(), 1);
    // Both restarts are restarts to their listeners.
    EXPECT_EQ(m_hub.lines(), (Strings{"RestartedGame", "RestartedGame"}));
}

TEST_F(GameFlow, ARestartAfterTheReloadFinishedReloadsAgain)
{
    Play();

    Manager()->Restart();
    Step(6);
    Manager()->Restart();
    Step(6);

    EXPECT_EQ(Unloads(STAGE_1), 2u);
    EXPECT_EQ(Loads(STAGE_1), 2u);
    EXPECT_EQ(Live(STAGE_1), 1u);
}

TEST_F(GameFlow, ARestartWhileTheBootLoadIsInFlightLoadsNothingMore)
{
    Step(); // the scenes come in; the handler reports them next frame
    ASSERT_EQ(Live(STAGE_1), 1u);
    ASSERT_TRUE(Manager()->stageLoadInFlight());

    Manager()->Restart();
    Step(6);

    EXPECT_EQ(Loads(STAGE_1), 1u);
    EXPECT_EQ(Unloads(STAGE_1), 0u);
    EXPECT_EQ(Live(STAGE_1), 1u);
    EXPECT_TRUE(TopIs<StartScreen>());
}

TEST_F(GameFlow, ARestartWhileLoadingAfterProgressMovedOnBringsTheNewStageOnce)
{
    Play();
    Manager()->Restart();
    // Until the same stage's scenes are in again, but not yet reported.
    for (int frame = 0; frame < 10 && Loads(STAGE_1) == 0; ++frame)
        Step();
    ASSERT_EQ(Live(STAGE_1), 1u);
    ASSERT_TRUE(Manager()->stageLoadInFlight());

    // The level-complete screen's path: progress moves to stage 1, then a restart.
    Manager()->StageComplete();
    Manager()->Restart();
    Step(8);

    EXPECT_EQ(Loads(STAGE_1), 1u);
    EXPECT_EQ(Unloads(STAGE_1), 2u);
    EXPECT_EQ(Loads(STAGE_2), 1u);
    EXPECT_EQ(Live(STAGE_1), 0u);
    EXPECT_EQ(Live(STAGE_2), 1u);
    EXPECT_EQ(LevelManager::Instance()->loadedScenarioKey(), "l0s1");
    EXPECT_TRUE(TopIs<StartScreen>());
    EXPECT_FALSE(Manager()->stageLoadInFlight());
}

TEST_F(GameFlow, RestartBeforeAnyStageWasLoadedUnloadsNothingButShowsTheStartScreen)
{
    // Before the first frame: no stage has been asked for yet.
    Manager()->Restart();

    EXPECT_FALSE(Manager()->stageLoadInFlight());
    EXPECT_TRUE(TopIs<StartScreen>());
    EXPECT_EQ(StackCount(), 1);
    EXPECT_EQ(m_hub.lines(), Strings{"RestartedGame"});

    Boot();
    // Only the first frame's own load.
    EXPECT_EQ(Loads(STAGE_1), 1u);
    EXPECT_EQ(Unloads(STAGE_1), 0u);
}

struct StageCompleteCase
{
    int stage;
    Strings hub;
    int nextLevel;
    int nextStage;
};

class GameFlowStageComplete : public GameFlow, public ::testing::WithParamInterface<StageCompleteCase>
{
};

TEST_P(GameFlowStageComplete, RecordsTheStageShowsTheLevelCompleteScreenAndRaisesTheHubEvents)
{
    const StageCompleteCase& c = GetParam();
    Progress()->OverrideStage(c.stage);
    Play();

    Manager()->StageComplete();

    EXPECT_EQ(m_hub.lines(), c.hub);
    EXPECT_TRUE(TopIs<LevelCompleteScreen>());
    EXPECT_EQ(StackCount(), 1);
    EXPECT_EQ(Progress()->CurrentLevel(), c.nextLevel);
    EXPECT_EQ(Progress()->CurrentStage(), c.nextStage);
    EXPECT_EQ(m_analytics, Strings{"game_level_progress complete 0 " + std::to_string(c.stage)});
}

// Every shipped level has three stages.
INSTANTIATE_TEST_SUITE_P(StagesOfThree, GameFlowStageComplete,
                         ::testing::Values(StageCompleteCase{0, {"StageComplete"}, 0, 1},
                                           StageCompleteCase{2, {"LevelComplete", "StageComplete"}, 1, 0}));

TEST_F(GameFlow, GameOverShowsTheGameOverScreenAndRecordsTheFailureWithoutMovingProgress)
{
    Play();

    Manager()->GameOver();

    EXPECT_TRUE(TopIs<GameOverScreen>());
    EXPECT_EQ(m_hub.lines(), Strings{"GameOver"});
    EXPECT_EQ(m_analytics, Strings{"game_level_progress fail 0 0"});
    EXPECT_EQ(Progress()->CurrentLevel(), 0);
    EXPECT_EQ(Progress()->CurrentStage(), 0);
}

TEST_F(GameFlow, TheGameOverScreensResetGoesBackToTheStartScreenAndLeavesTheStage)
{
    Play();
    Manager()->GameOver();
    auto* screen = dynamic_cast<GameOverScreen*>(Top());
    ASSERT_NE(screen, nullptr);

    screen->ResetGame();
    Step(4);

    EXPECT_TRUE(TopIs<StartScreen>());
    EXPECT_EQ(StackCount(), 1);
    EXPECT_EQ(Unloads(STAGE_1), 0u);
    EXPECT_EQ(Live(STAGE_1), 1u);
    EXPECT_EQ(Progress()->CurrentStage(), 0);
}

TEST_F(GameFlow, TheGameOverScreensRetryButtonReloadsTheSameStageBehindTheStartScreen)
{
    Play();
    Manager()->GameOver();
    m_hub.Clear();
    engine::GameObject* retry = Top()->transform()->Find("RetryButton")->gameObject();

    Tap(retry);
    Step(6);

    EXPECT_TRUE(TopIs<StartScreen>());
    EXPECT_EQ(StackCount(), 1);
    EXPECT_EQ(Unloads(STAGE_1), 1u);
    EXPECT_EQ(Loads(STAGE_1), 1u);
    EXPECT_EQ(Live(STAGE_1), 1u);
    EXPECT_EQ(Progress()->CurrentStage(), 0);
    EXPECT_EQ(m_hub.lines(), Strings{"RestartedGame"});
}

struct RewardCase
{
    int level;
    int64_t reward;
};

class LevelCompleteReward : public GameFlow, public ::testing::WithParamInterface<RewardCase>
{
};

TEST_P(LevelCompleteReward, IsTheBaseEarningsTimesTheLevelNumberFromOne)
{
    Progress()->OverrideLevel(GetParam().level);
    Boot();

    auto* screen = dynamic_cast<LevelCompleteScreen*>(
        GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::LEVEL_COMPLETE, false));
    ASSERT_NE(screen, nullptr);
    Step();

    EXPECT_EQ(screen->rewardAmount(), GetParam().reward);
}

// The shipped screen keeps the base earnings of 100.
INSTANTIATE_TEST_SUITE_P(ShippedBaseEarnings, LevelCompleteReward,
                         ::testing::Values(RewardCase{0, 100}, RewardCase{4, 500}));

TEST_F(GameFlow, TheLevelCompleteButtonAdvancesProgressAndLoadsTheNextStageBehindTheStartScreen)
{
    Play();
    GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::LEVEL_COMPLETE, false);
    Step();
    engine::GameObject* next = Top()->transform()->Find("CollectButton")->gameObject();

    Tap(next);
    Step(6);

    EXPECT_EQ(Progress()->CurrentStage(), 1);
    EXPECT_EQ(Live(STAGE_1), 0u);
    EXPECT_EQ(Live(STAGE_2), 1u);
    EXPECT_EQ(Loads(STAGE_2), 1u);
    EXPECT_TRUE(TopIs<StartScreen>());
    EXPECT_EQ(StackCount(), 1);
    EXPECT_EQ(m_hub.lines(), (Strings{"StageComplete", "RestartedGame"}));
}

TEST_F(GameFlow, ScreenChangesAndStageLoadsLeaveStableLogLines)
{
    engine::LogCapture log;
    Boot();
    Manager()->StartGame();
    Manager()->Restart();
    Step(6);

    EXPECT_TRUE(log.Contains("Stage loading: l0s0 (Level1-Stage1)"));
    EXPECT_TRUE(log.Contains("Stage loaded: l0s0"));
    EXPECT_TRUE(log.Contains("Screen replaced by: Prefabs/Screens/Screen-GameScreen"));
    EXPECT_TRUE(log.Contains("Stage unloading: l0s0"));
    EXPECT_TRUE(log.Contains("Stage unloaded: l0s0"));
    EXPECT_TRUE(log.Contains("Screen replaced by: Prefabs/Screens/Screen-StartScreen"));
}

} // namespace

namespace {

// A main scene without a level manager: the flow still shows its start
// screen, and nothing loads behind it.
TEST(GameManager, WithoutALevelManagerAtTheFirstFrameNoStageIsLoaded)
{
    Gantry::Reset();
    engine::World world;
    engine::ContentDatabase::Mount(world, GRONDAL_SOURCE_DIR "/tests/game/flow/fixtures/no-level-manager");
    world.sceneManager().LoadScene("Main");
    world.sceneManager().FlushPending();

    world.StepFrames(4, flowtest::FRAME);

    EXPECT_FALSE(LevelManager::Exist());
    EXPECT_EQ(world.sceneManager().sceneCount(), 1);
    EXPECT_NE(dynamic_cast<StartScreen*>(VQUserInterface::ScreenManager::Instance()->GetCurrentScreen()),
              nullptr);
    EXPECT_FALSE(GameManager::Instance()->stageLoadInFlight());
}

} // namespace
