/*
 * Drives the game flow through a test world and checks what each step leaves behind: the top
 * screen, the stage scenes loaded and unloaded, the hub events, the analytics lines, the progress
 * and the time scale. Tests on GameFlow first bring the stage in with Boot, or go on into play
 * with Play, then call GameManager or tap a screen's button and step frames until the scenes have
 * followed. Play empties the recordings, so counts after it leave out the boot load. Some tests
 * check the short gap between a stage's scenes coming in and their being reported, where a second
 * restart must not load twice.
 */
#include "game/flow/GameManager.h"

#include "FlowFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/enemies/EnemyManager.h"
#include "game/flow/GameOverScreen.h"
#include "game/flow/GameScreen.h"
#include "game/flow/GameScreenManager.h"
#include "game/flow/LevelCompleteScreen.h"
#include "game/flow/LevelManager.h"
#include "game/flow/StartScreen.h"
#include "template/economy/BaseBank.h"
#include "template/economy/VideoEarningsButtons.h"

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

// Recordings of hub events, analytics, loads and unloads come from MainSceneTest; this class adds
// the two starting points the tests share, a booted start screen and a running stage.
class GameFlow : public MainSceneTest
{
protected:
    // The first frame asks for the stage; the frame after, the scene handler
    // reports it in.
    void Boot() { Step(2); }
    // Boots, starts the stage and then forgets what was recorded on the way. After it,
    // Loads(STAGE_1) == 1 means a reload, since the boot load is no longer counted, and the
    // "start" analytics line is gone too. Live still counts the loaded stage, because it tells
    // what is present and not what happened.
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
    // No stage scene is live yet, so the start screen cannot depend on one being there.
    EXPECT_EQ(Live(STAGE_1), 0u);

    Boot();

    EXPECT_TRUE(TopIs<StartScreen>());
    EXPECT_EQ(StackCount(), 1);
    EXPECT_EQ(Loads(STAGE_1), 1u);
    EXPECT_EQ(Live(STAGE_1), 1u);
    // The key counts level and stage from zero while the scene name counts from one: Level1-Stage1
    // is l0s0 and Level1-Stage2 is l0s1.
    EXPECT_EQ(LevelManager::Instance()->loadedScenarioKey(), "l0s0");
    EXPECT_FALSE(Manager()->stageLoadInFlight());
    EXPECT_TRUE(m_hub.lines().empty());
    EXPECT_TRUE(m_analytics.empty());
}

TEST_F(GameFlow, TheStartButtonShowsTheGameScreenStartsTheStageAndRaisesGameStarted)
{
    Boot();
    // The button is looked up on the start screen before the tap, because the tap replaces that
    // screen.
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
    // The second restart comes with no frame in between, while the first one's unload and reload
    // are still under way. It has to join that work and not queue another round.
    Manager()->Restart();
    EXPECT_TRUE(TopIs<StartScreen>());
    Step(6);

    // One unload and one load since Play make a single reload. A second round would show as 2 here
    // even though Live would still end at 1.
    EXPECT_EQ(Unloads(STAGE_1), 1u);
    EXPECT_EQ(Loads(STAGE_1), 1u);
    EXPECT_EQ(Live(STAGE_1), 1u);
    EXPECT_FALSE(Manager()->stageLoadInFlight());
    EXPECT_TRUE(TopIs<StartScreen>());
    EXPECT_EQ(StackCount(), 1);
    // Both restarts are restarts to their listeners.
    EXPECT_EQ(m_hub.lines(), (Strings{"RestartedGame", "RestartedGame"}));
}

// Counterpart to the two restarts in a row: here six frames pass in between, the first reload is
// reported in, and the next restart is a full unload and load of its own. Hence two of each, with
// one live stage at the end.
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
    // The two asserts pin down the moment under test: the scenes are live, but the manager still
    // counts the load as in flight.
    ASSERT_EQ(Live(STAGE_1), 1u);
    ASSERT_TRUE(Manager()->stageLoadInFlight());

    // The stage on its way is the one this restart wants, so it is kept. Play was not called, so
    // the single load counted below is the boot load itself.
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
    // The loop above ends on the frame that brings the scenes back in, as Play had set the count
    // to zero. Its limit of ten frames keeps a reload that does not come from hanging the test,
    // and these asserts then report it.
    ASSERT_EQ(Live(STAGE_1), 1u);
    ASSERT_TRUE(Manager()->stageLoadInFlight());

    // The level-complete screen's path: progress moves to stage 1, then a restart.
    Manager()->StageComplete();
    // The load in flight is for l0s0 but progress now says l0s1, so this restart cannot simply
    // reuse what is coming in, as it could with progress unchanged.
    Manager()->Restart();
    Step(8);

    EXPECT_EQ(Loads(STAGE_1), 1u);
    // The first unload belongs to the first restart. The second takes away the reloaded stage that
    // progress had already left behind, before STAGE_2 comes in once.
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

    // With nothing loaded there is nothing to reload, so no load may be marked as in flight. The
    // event is still raised for the listeners.
    EXPECT_FALSE(Manager()->stageLoadInFlight());
    EXPECT_TRUE(TopIs<StartScreen>());
    EXPECT_EQ(StackCount(), 1);
    EXPECT_EQ(m_hub.lines(), Strings{"RestartedGame"});

    // The early restart must not disturb the first frame's request, neither doubling it nor
    // keeping it from happening.
    Boot();
    // Only the first frame's own load.
    EXPECT_EQ(Loads(STAGE_1), 1u);
    EXPECT_EQ(Unloads(STAGE_1), 0u);
}

// One finished stage of level 0 and what should follow: the hub events in the order they are
// raised, and the level and stage that progress then points at. Indices count from zero.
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
    // Progress is set before Play, since the boot load picks its stage from it.
    Progress()->OverrideStage(c.stage);
    Play();

    Manager()->StageComplete();

    // On the last stage, LevelComplete comes before StageComplete. An earlier stage raises
    // StageComplete alone.
    EXPECT_EQ(m_hub.lines(), c.hub);
    EXPECT_TRUE(TopIs<LevelCompleteScreen>());
    EXPECT_EQ(StackCount(), 1);
    // Stage 0 of level 0 leads to stage 1 of the same level. Stage 2 is the last of three, so
    // progress goes to level 1, stage 0.
    EXPECT_EQ(Progress()->CurrentLevel(), c.nextLevel);
    EXPECT_EQ(Progress()->CurrentStage(), c.nextStage);
    // The line names the stage just finished although progress has already moved: for stage 2 it
    // reads "complete 0 2" while progress stands at 1 and 0.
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
    // A loss leaves progress where it was, so the player meets the same stage again.
    EXPECT_EQ(Progress()->CurrentLevel(), 0);
    EXPECT_EQ(Progress()->CurrentStage(), 0);
}

TEST_F(GameFlow, TheGameOverScreensResetGoesBackToTheStartScreenAndLeavesTheStage)
{
    Play();
    Manager()->GameOver();
    auto* screen = dynamic_cast<GameOverScreen*>(Top());
    ASSERT_NE(screen, nullptr);

    // Reset changes the screen without a restart. The stage loaded for the lost run stays in
    // place, which the zero unloads below show; the retry button, by contrast, reloads it.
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
    // Drops the GameOver event, so that the list checked at the end holds just what the retry
    // raised.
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

// A level counted from zero and the reward expected for it. The factor is the level plus one:
// level 0 gives 100 * 1 = 100 and level 4 gives 100 * 5 = 500.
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

    // The screen is put up directly, with no stage finished first, so the amount can come from the
    // overridden level and from no stage result.
    auto* screen = dynamic_cast<LevelCompleteScreen*>(
        GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::LEVEL_COMPLETE, false));
    ASSERT_NE(screen, nullptr);
    // The amounts are read after a frame, when the new screen has had its start.
    Step();

    EXPECT_EQ(screen->rewardAmount(), GetParam().reward);
    ASSERT_NE(screen->rewardText(), nullptr);
    EXPECT_EQ(screen->rewardText()->text(), "+" + std::to_string(GetParam().reward));
    // The reward buttons offer the same amount.
    ASSERT_NE(screen->videoEarningsButtons(), nullptr);
    EXPECT_EQ(screen->videoEarningsButtons()->amount(), GetParam().reward);
}

// The shipped screen keeps the base earnings of 100.
INSTANTIATE_TEST_SUITE_P(ShippedBaseEarnings, LevelCompleteReward,
                         ::testing::Values(RewardCase{0, 100}, RewardCase{4, 500}));

TEST_F(GameFlow, TheLevelCompleteButtonAdvancesProgressAndLoadsTheNextStageBehindTheStartScreen)
{
    Play();
    GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::LEVEL_COMPLETE, false);
    // The collect button shows on the frame after the screen starts.
    Step(2);
    engine::GameObject* next = Top()->transform()->Find("CollectButton")->gameObject();
    // The button has to be visible before it is tapped, or the test would press something the
    // player cannot see.
    ASSERT_TRUE(next->activeInHierarchy());

    Tap(next);
    Step(6);

    // Progress must move before the restart, because the restart loads the stage that progress
    // names. In the other order STAGE_1 would come back; the hub events below show the same order.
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
    // Capturing begins before Boot, so that the first stage's loading lines are caught as well.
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

// How a stage ends, by the flow switches of the tuning (FlowData).

// Every counted soldier of the loaded stage dies, as the last throw leaves the registry.
void ClearStage()
{
    Grondal::Gameplay::EnemyManager* registry = Grondal::Gameplay::EnemyManager::Instance();
    // The list is copied into a local vector, because the loop below removes soldiers from the
    // registry that the list came from.
    const std::vector<engine::Ref<Grondal::Gameplay::Enemy>> soldiers = registry->Enemies();
    // With no soldiers the loop would do nothing and the stage would not be cleared. A failed
    // assert returns from this helper alone; the calling test runs on, already marked as failed.
    ASSERT_FALSE(soldiers.empty());
    for (const engine::Ref<Grondal::Gameplay::Enemy>& soldier : soldiers)
        registry->RemoveEnemy(soldier.Get());
}

// The switch of the tuning, and whether clearing the stage should then restart at once. Without a
// restart the level-complete screen is expected.
struct ClearCase
{
    bool showResultScreens;
    bool restarts;
};

class StageClear : public GameFlow, public ::testing::WithParamInterface<ClearCase>
{
};

TEST_P(StageClear, RestartsTheTemplatesWayOrShowsTheLevelCompleteScreenWithProgressUntouched)
{
    const ClearCase& c = GetParam();
    Flow().ShowResultScreens = c.showResultScreens;
    Play();

    ClearStage();
    Step(6);

    EXPECT_EQ(TopIs<StartScreen>(), c.restarts);
    EXPECT_EQ(TopIs<LevelCompleteScreen>(), !c.restarts);
    EXPECT_EQ(StackCount(), 1);
    // With result screens on, clearing raises no hub event yet. StageComplete waits until the
    // reward is collected.
    EXPECT_EQ(m_hub.lines(), c.restarts ? Strings{"RestartedGame"} : Strings{});
    // A restart reloads the same stage, as progress has not moved, so one stage is live at the end
    // in both cases.
    EXPECT_EQ(Unloads(STAGE_1), c.restarts ? 1u : 0u);
    EXPECT_EQ(Live(STAGE_1), 1u);
    // Progress moves only when the reward is collected.
    EXPECT_EQ(Progress()->CurrentStage(), 0);
    EXPECT_TRUE(m_analytics.empty());
}

INSTANTIATE_TEST_SUITE_P(BothSwitchSettings, StageClear,
                         ::testing::Values(ClearCase{false, true}, ClearCase{true, false}));

TEST_F(GameFlow, TheShippedTuningShowsResultScreensAndGivesTheGiantThreeHealth)
{
    // Read as shipped, with no override. Tests that depend on a certain setting write it into
    // Flow() themselves.
    EXPECT_TRUE(Flow().ShowResultScreens);
    EXPECT_EQ(Flow().GiantHealth, 3);
}

TEST_F(GameFlow, AStageEndsOnceWhateverEndsItNext)
{
    Flow().ShowResultScreens = true;
    Play();
    ClearStage();
    // Kept so that the later check can tell this very screen from a fresh one of the same type.
    VQUserInterface::Screen* shown = Top();

    // The registry reports empty again, a rocket hit and a loss come after the clear.
    Manager()->StageCleared();
    GameplayEvents::SendRocketHitGiant();
    Manager()->GameOver();
    // Same object, so none of the three late calls replaced the screen. The empty hub list below
    // shows that the late loss raised no GameOver either.
    EXPECT_EQ(Top(), shown);
    EXPECT_TRUE(m_hub.lines().empty());

    // And a lost stage that empties its registry stays lost.
    Manager()->Restart();
    // Restarting and starting play opens a new run of the stage. The end of the earlier run must
    // no longer count, or the GameOver below would be ignored.
    Step(6);
    Manager()->StartGame();
    Step();
    Manager()->GameOver();
    m_hub.Clear();
    ClearStage();
    // Emptying the registry after the loss would otherwise bring up the level-complete screen for
    // a stage already lost.
    EXPECT_TRUE(TopIs<GameOverScreen>());
    EXPECT_TRUE(m_hub.lines().empty());
}

TEST_F(GameFlow, CollectingTheRewardCompletesTheStageOnceAndTheNextStageStartsBehindTheStartScreen)
{
    engine::LogCapture log;
    Flow().ShowResultScreens = true;
    Play();
    ClearStage();
    Step();
    auto* screen = dynamic_cast<LevelCompleteScreen*>(Top());
    ASSERT_NE(screen, nullptr);
    // Level 0 pays the base earnings once: 100 * 1.
    EXPECT_EQ(screen->rewardAmount(), 100);

    // However fast the presses come, the first one pays and advances.
    Tap(Top()->transform()->Find("CollectButton")->gameObject());
    // Two more ways to leave the screen, tried after the tap. If either counted, the stage would
    // complete twice and progress would pass stage 1.
    screen->OnRewardButtonClicked();
    screen->ResetGame();
    Step(6);

    EXPECT_EQ(log.Count("Stage reward collected: +100"), 1u);
    ASSERT_NE(VQGameplay::BaseBank::Instance(), nullptr);
    // Checks the money itself beside the log line: a second payment of 100 would make it 200.
    EXPECT_EQ(VQGameplay::BaseBank::Instance()->Money(), 100);
    EXPECT_EQ(Progress()->CurrentLevel(), 0);
    EXPECT_EQ(Progress()->CurrentStage(), 1);
    EXPECT_EQ(m_hub.lines(), (Strings{"StageComplete", "RestartedGame"}));
    EXPECT_EQ(m_analytics, Strings{"game_level_progress complete 0 0"});
    EXPECT_EQ(Live(STAGE_1), 0u);
    EXPECT_EQ(Live(STAGE_2), 1u);
    EXPECT_TRUE(TopIs<StartScreen>());

    m_analytics.clear();
    Manager()->StartGame();
    // Starting play again reports stage 1, so the collected stage is behind the player in
    // analytics too.
    EXPECT_EQ(m_analytics, Strings{"game_level_progress start 0 1"});
}

TEST_F(GameFlow, WithoutABankTheRewardIsNotPaidButTheStageStillCompletes)
{
    engine::LogCapture log;
    Flow().ShowResultScreens = true;
    Play();
    ASSERT_NE(VQGameplay::BaseBank::Instance(), nullptr);
    // The bank is gone after the next frame, so the test steps once and asserts that Instance() is
    // null before it clears the stage.
    engine::Object::Destroy(VQGameplay::BaseBank::Instance()->gameObject());
    Step();
    ASSERT_EQ(VQGameplay::BaseBank::Instance(), nullptr);
    ClearStage();
    Step();
    auto* screen = dynamic_cast<LevelCompleteScreen*>(Top());
    ASSERT_NE(screen, nullptr);

    screen->OnRewardButtonClicked();
    Step(6);

    EXPECT_EQ(log.Count("Stage reward not paid: there is no bank"), 1u);
    // The text stops before the amount, so a payment of whatever size would be counted.
    EXPECT_EQ(log.Count("Stage reward collected"), 0u);
    EXPECT_EQ(Progress()->CurrentStage(), 1);
    EXPECT_TRUE(TopIs<StartScreen>());
}

TEST_F(GameFlow, AfterTheLastStageOfTheLastLevelTheLevelOrderLoopsToTheFirstStage)
{
    Flow().ShowResultScreens = true;
    // Level and stage 2 counted from zero are the third of each, so the boot load brings in
    // Level3-Stage3.
    Progress()->OverrideLevel(2);
    Progress()->OverrideStage(2);
    Play();
    ASSERT_EQ(Live("Level3-Stage3"), 1u);
    ClearStage();
    Step();
    auto* screen = dynamic_cast<LevelCompleteScreen*>(Top());
    ASSERT_NE(screen, nullptr);
    // Third level, so 100 * 3.
    EXPECT_EQ(screen->rewardAmount(), 300);

    screen->OnRewardButtonClicked();
    Step(6);

    EXPECT_EQ(m_hub.lines(), (Strings{"LevelComplete", "StageComplete", "RestartedGame"}));
    // The player is on the fourth level, which the level order plays as the first.
    EXPECT_EQ(Progress()->CurrentLevel(), 3);
    EXPECT_EQ(Progress()->CurrentStage(), 0);
    // Progress itself does not wrap: it stands at level 3, and the loop lies in which scenes are
    // chosen for that level.
    EXPECT_EQ(Live("Level3-Stage3"), 0u);
    EXPECT_EQ(Live(STAGE_1), 1u);
}

// A starting health, the number of rocket hits, and what should remain. A giantHealth of 0 turns
// losing by hits off, so healthLeft is 0 there without the stage being lost.
struct HealthCase
{
    int giantHealth;
    int hits;
    int healthLeft;
    bool lost;
};

class GiantHealth : public GameFlow, public ::testing::WithParamInterface<HealthCase>
{
};

TEST_P(GiantHealth, EachRocketHitTakesOnePointAndTheLastOneLosesTheStage)
{
    const HealthCase& c = GetParam();
    // Set before Play, so that the stage starts with this health.
    Flow().GiantHealth = c.giantHealth;
    Play();

    for (int hit = 0; hit < c.hits; ++hit)
        GameplayEvents::SendRocketHitGiant();

    // Health stops at 0: three points and six hits leave 0, not -3. The single GameOver line below
    // shows that the hits past the loss do not lose the stage again.
    EXPECT_EQ(Manager()->giantHealth(), c.healthLeft);
    EXPECT_EQ(TopIs<GameOverScreen>(), c.lost);
    EXPECT_EQ(TopIs<GameScreen>(), !c.lost);
    EXPECT_EQ(m_hub.lines(), c.lost ? Strings{"GameOver"} : Strings{});
    EXPECT_EQ(m_analytics, c.lost ? Strings{"game_level_progress fail 0 0"} : Strings{});
    EXPECT_EQ(Progress()->CurrentStage(), 0);
}

INSTANTIATE_TEST_SUITE_P(Hits, GiantHealth,
                         ::testing::Values(
                             // 0: hits never end the game, as in the template's flow.
                             HealthCase{0, 5, 0, false}, HealthCase{3, 2, 1, false},
                             HealthCase{3, 3, 0, true},
                             // Hits past the loss count for nothing.
                             HealthCase{3, 6, 0, true}, HealthCase{1, 1, 0, true}));

TEST_F(GameFlow, HitsOutsidePlayCountForNothingAndHealthIsFullAtEveryStageStart)
{
    Flow().GiantHealth = 3;
    Boot();
    // Behind the start screen.
    GameplayEvents::SendRocketHitGiant();
    // The stage is loaded but not in play, so the hit takes nothing.
    EXPECT_EQ(Manager()->giantHealth(), 3);

    Manager()->StartGame();
    GameplayEvents::SendRocketHitGiant();
    GameplayEvents::SendRocketHitGiant();
    // Two hits in play: 3 - 2 = 1. The earlier hit would have made it 0 had it counted.
    EXPECT_EQ(Manager()->giantHealth(), 1);
    Manager()->Restart();
    Step(6);
    Manager()->StartGame();
    // Without a refill at the start, the 1 left before the restart would still be here.
    EXPECT_EQ(Manager()->giantHealth(), 3);

    // Retried after a loss, the stage starts with full health too.
    for (int hit = 0; hit < 3; ++hit)
        GameplayEvents::SendRocketHitGiant();
    // Makes sure the three hits lost the stage, so that the tap below finds the retry button.
    ASSERT_TRUE(TopIs<GameOverScreen>());
    Tap(Top()->transform()->Find("RetryButton")->gameObject());
    Step(6);
    Manager()->StartGame();
    EXPECT_EQ(Manager()->giantHealth(), 3);
    EXPECT_TRUE(TopIs<GameScreen>());
}

// Pausing: time held at 0, play input ignored, the scale of play given back.

TEST_F(GameFlow, PauseHoldsTimeAtZeroOnlyDuringPlayAndResumeGivesTheScaleBack)
{
    Boot();
    Manager()->Pause();
    EXPECT_FALSE(Manager()->paused()) << "nothing to pause behind the start screen";

    Manager()->StartGame();
    Step();
    Manager()->Pause();
    // Pausing twice must not save the held scale of 0 as the scale of play, or the resume would
    // leave time standing still.
    Manager()->Pause();
    EXPECT_TRUE(Manager()->paused());
    EXPECT_TRUE(GameManager::GamePaused());
    // Many frames pass, since something that sets the scale each frame could move it off 0 after
    // the pause call.
    Step(30);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    Manager()->Resume();
    EXPECT_FALSE(Manager()->paused());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // With no pause to end, a resume leaves the scale alone.
    Manager()->Resume();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(GameFlow, SlowMotionEasingWhenThePauseCameStandsStillAndCarriesOnAfterIt)
{
    Play();
    GameplayEvents::SendSlowMoStart(0.35f);
    Step(3);
    const float easing = engine::Time::timeScale();
    // Three frames in, the scale must be strictly between 0.35 and 1. At either end the test could
    // not tell a held easing from a finished one.
    ASSERT_GT(easing, 0.35f);
    ASSERT_LT(easing, 1.0f);

    Manager()->Pause();
    Step(60);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The end of slow motion asked for while paused waits for the resume too.
    GameplayEvents::SendSlowMoStop();
    Step(10);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    Manager()->Resume();
    // The scale comes back partway through the easing, not at 1 and not at 0.35, so the paused
    // frames did not move it along.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), easing);
    // Now the stop that was sent during the pause takes effect and brings the scale back to 1.
    Step(60);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(GameFlow, AStageLostDuringThePauseEndsThePauseFirst)
{
    Play();
    Manager()->Pause();

    Manager()->GameOver();

    EXPECT_TRUE(TopIs<GameOverScreen>());
    EXPECT_FALSE(Manager()->paused());
    // Were the pause left on, the game-over screen would come up with time still at 0.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

} // namespace

namespace {

// A main scene without a level manager: the flow still shows its start
// screen, and nothing loads behind it.
TEST(GameManager, WithoutALevelManagerAtTheFirstFrameNoStageIsLoaded)
{
    // This test does not use MainSceneTest, so it resets Gantry and builds its own world.
    Gantry::Reset();
    engine::World world;
    engine::ContentDatabase::Mount(world, GRONDAL_SOURCE_DIR "/tests/game/flow/fixtures/no-level-manager");
    world.sceneManager().LoadScene("Main");
    // Carries out the requested load now, so that the scene is in before the first stepped frame.
    world.sceneManager().FlushPending();

    // Twice the frames Boot needs to bring a stage in, so a load that was asked for would have
    // shown by now.
    world.StepFrames(4, flowtest::FRAME);

    EXPECT_FALSE(LevelManager::Exist());
    // Main is the one scene; a stage loaded behind it would raise the count.
    EXPECT_EQ(world.sceneManager().sceneCount(), 1);
    EXPECT_NE(dynamic_cast<StartScreen*>(VQUserInterface::ScreenManager::Instance()->GetCurrentScreen()),
              nullptr);
    EXPECT_FALSE(GameManager::Instance()->stageLoadInFlight());
}

} // namespace
