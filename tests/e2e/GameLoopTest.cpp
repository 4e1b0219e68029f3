// The shipped game as a game: a cleared stage shows the level-complete
// screen, its collect button moves on to the next stage, rockets that reach
// the giant three times lose the stage and retry plays it again, and progress
// survives a restart of the program. Scripted touches drive the game binary;
// its trace (standard output) and log (standard error) are the record.

#include "Process.h"
#include "TunedContent.h"
#include "game/flow/FlowFixture.h"
#include "support/TempDir.h"

#include "engine/core/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/ConfigParams.h"
#include "game/GrondalGameController.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/IdleEnemy.h"
#include "game/flow/GameManager.h"
#include "game/props/ThrowableObject.h"
#include "template/levels/LevelOrderManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using e2e::Count;
using e2e::Frames;

namespace fs = std::filesystem;

struct GameRun
{
    int exitCode = -1;
    std::string trace; // standard output
    std::string log;   // standard error
};

const fs::path& Scratch()
{
    static TempDir dir("grondal-e2e-loop");
    return dir.path();
}

// One headless run of the shipped game (or the content at `content`) on the
// data dir `data`, kept between runs of one test. `level` above 0 seeds a
// fresh data dir's progress.
GameRun RunGame(const std::string& name, const std::string& data, const std::string& script, int level = 0,
                const fs::path& content = {})
{
    const fs::path dir = Scratch() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path dataDir = Scratch() / data;
    GameRun run;
    if (level > 0)
    {
        const std::string seed = e2e::SaveToolPath() + " --data-dir " + dataDir.string() +
                                 " set progress_manager_level_index " + std::to_string(level) +
                                 " --type int >/dev/null 2>&1";
        if (std::system(seed.c_str()) != 0)
            return run;
    }
    std::ofstream(dir / "play.script") << script;
    const std::string command = std::string(GRONDAL_APP) + " --headless --data-dir " + dataDir.string() +
                                (content.empty() ? std::string() : " --content " + content.string()) +
                                " --fixed-dt 0.016666667 --trace --script " + (dir / "play.script").string() +
                                " 2>" + (dir / "stderr.txt").string() + " </dev/null";
    const e2e::ProcessResult process = e2e::Run(command);
    run.trace = process.output;
    run.exitCode = process.exitCode;
    run.log = e2e::ReadFile(dir / "stderr.txt");
    return run;
}

// Like RunGame, but the run ends in SIGKILL (no quit path, so no save on
// the way out) as soon as its trace shows `killAt`. The exit code reads -1.
GameRun RunAndKill(const std::string& name, const std::string& data, const std::string& script,
                   const std::string& killAt)
{
    const fs::path dir = Scratch() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "play.script") << script;
    std::ofstream(dir / "kill-at.txt") << killAt << "\n";
    const std::string trace = (dir / "trace.txt").string();
    // The game writes its trace line by line, so the file shows each line as it is written.
    const std::string command =
        std::string(GRONDAL_APP) + " --headless --data-dir " + (Scratch() / data).string() +
        " --fixed-dt 0.016666667 --trace --script " + (dir / "play.script").string() + " >" + trace + " 2>" +
        (dir / "stderr.txt").string() + " </dev/null & pid=$!; i=0; while [ $i -lt 1200 ] && ! grep -qFf " +
        (dir / "kill-at.txt").string() + " " + trace +
        "; do sleep 0.05; i=$((i+1)); done; kill -KILL $pid; wait $pid; echo $?";
    GameRun run;
    run.exitCode = e2e::Run(command).output == "137\n" ? -1 : 0;
    run.trace = e2e::ReadFile(trace);
    run.log = e2e::ReadFile(dir / "stderr.txt");
    return run;
}

std::string ProgressLine(int level, int stage, const char* state)
{
    return "Analytics \"game_level_progress\" level=" + std::to_string(level) +
           " stage=" + std::to_string(stage) + " state=\"" + state + "\"";
}

const std::string LEVEL_COMPLETE = "Screen Prefabs/Screens/Screen-LevelComplete";
const std::string GAME_OVER = "Screen Prefabs/Screens/Screen-GameOver";
const std::string START_SCREEN = "Screen Prefabs/Screens/Screen-StartScreen";
const std::string GAME_SCREEN = "Screen Prefabs/Screens/Screen-GameScreen";

// The first stage, Level1-Stage1: squad Alpha (AlphaA takes AlphaB and
// AlphaC with it) and pair Bravo (BravoA takes BravoB); the second crate's
// hit clears it at about frame 423.
constexpr const char* CLEAR_FIRST_STAGE = R"(30 tap-object StartButton
90 tap-object Crate1
180 tap-object AlphaA
300 tap-object Crate2
390 tap-object BravoA
)";

TEST(GameLoop, ACollectedFirstStageMovesOnToTheSecondAndTheProgressSurvivesARestart)
{
    const GameRun first = RunGame("collect", "collect-data",
                                  std::string(CLEAR_FIRST_STAGE) +
                                      "480 tap-object CollectButton\n540 tap-object StartButton\n600 quit\n");
    ASSERT_EQ(first.exitCode, 0) << first.log;
    EXPECT_EQ(Count(first.log, "error:"), 0u) << first.log;

    // The clear shows the level-complete screen instead of restarting.
    const std::vector<long> hits = Frames(first.trace, "ThrowObjectHitTarget");
    ASSERT_EQ(hits.size(), 2u) << first.trace;
    EXPECT_EQ(Frames(first.trace, LEVEL_COMPLETE).front(), hits[1]) << first.trace;
    EXPECT_EQ(Frames(first.trace, "RestartedGame"), std::vector<long>{481}) << first.trace;

    // The collect button (pressed on 480, clicked on 481) pays once, completes
    // the stage and loads the next one behind the start screen.
    EXPECT_EQ(Count(first.log, "Stage reward collected: +100"), 1u) << first.log;
    EXPECT_EQ(Count(first.trace, "F0 Money - 0 0\n"), 1u) << first.trace;
    EXPECT_EQ(Count(first.trace, "F481 Money - 100 100\n"), 1u) << first.trace;
    EXPECT_EQ(Count(first.trace, " Money "), 2u) << first.trace;
    EXPECT_EQ(Frames(first.trace, ProgressLine(0, 0, "complete")), std::vector<long>{481}) << first.trace;
    EXPECT_EQ(Frames(first.trace, "StageComplete"), std::vector<long>{481}) << first.trace;
    EXPECT_EQ(Frames(first.trace, START_SCREEN), (std::vector<long>{0, 481})) << first.trace;
    EXPECT_NE(first.log.find("Stage loading: l0s1 (Level1-Stage2)"), std::string::npos) << first.log;
    EXPECT_EQ(Frames(first.trace, ProgressLine(0, 1, "start")), std::vector<long>{541}) << first.trace;
    EXPECT_EQ(Frames(first.trace, GAME_SCREEN), (std::vector<long>{31, 541})) << first.trace;

    // A new run on the same saves starts on the second stage.
    const GameRun second = RunGame("collect-again", "collect-data", "30 tap-object StartButton\n60 quit\n");
    ASSERT_EQ(second.exitCode, 0) << second.log;
    EXPECT_NE(second.log.find("Stage loading: l0s1 (Level1-Stage2)"), std::string::npos) << second.log;
    EXPECT_EQ(Frames(second.trace, ProgressLine(0, 1, "start")), std::vector<long>{31}) << second.trace;
    EXPECT_EQ(Count(second.trace, "F0 Money - 0 100\n"), 1u) << second.trace;
}

TEST(GameLoop, AKillDuringPlayKeepsTheCollectedRewardAndTheProgress)
{
    fs::remove_all(Scratch() / "kill-collect-data");
    // Killed once the second stage is in play: only what was saved survives.
    const GameRun killed = RunAndKill("kill-collect", "kill-collect-data",
                                      std::string(CLEAR_FIRST_STAGE) +
                                          "480 tap-object CollectButton\n540 tap-object StartButton\n"
                                          "600000 quit\n",
                                      ProgressLine(0, 1, "start"));
    ASSERT_EQ(killed.exitCode, -1) << killed.log;
    ASSERT_EQ(Count(killed.trace, "F481 Money - 100 100\n"), 1u) << killed.trace;
    EXPECT_EQ(Count(killed.trace, "highPriorityOnApplicationQuit"), 0u) << "no quit path ran";

    const GameRun after = RunGame("kill-collect-after", "kill-collect-data", "10 quit\n");
    ASSERT_EQ(after.exitCode, 0) << after.log;
    EXPECT_EQ(Count(after.trace, "F0 Money - 0 100\n"), 1u) << after.trace;
    EXPECT_NE(after.log.find("Stage loading: l0s1 (Level1-Stage2)"), std::string::npos) << after.log;
}

// The centre of the start screen's "Throw power" button, in script
// coordinates (1280 x 720 reference layout).
constexpr const char* THROW_POWER_BUTTON = "0.289 0.458";

TEST(GameLoop, AKillDuringPlayKeepsAnUpgradeBoughtBeforeIt)
{
    const fs::path dataDir = Scratch() / "kill-buy-data";
    fs::remove_all(dataDir);
    const std::string seed = e2e::SaveToolPath() + " --data-dir " + dataDir.string() +
                             " set simple_bank_money 300 --type long >/dev/null 2>&1";
    ASSERT_EQ(std::system(seed.c_str()), 0);
    const GameRun killed =
        RunAndKill("kill-buy", "kill-buy-data",
                   std::string("20 tap ") + THROW_POWER_BUTTON + "\n60 tap-object StartButton\n600000 quit\n",
                   "GameStarted");
    ASSERT_EQ(killed.exitCode, -1) << killed.log;
    ASSERT_EQ(Count(killed.trace, "Money - -200 100\n"), 1u) << killed.trace;
    ASSERT_EQ(Count(killed.trace, "Upgrade Throw power 1\n"), 1u) << killed.trace;

    const e2e::ProcessResult level = e2e::Run(e2e::SaveToolPath() + " --data-dir " + dataDir.string() +
                                              " get upgrade_manager_upgrade \"Throw power\" 2>&1");
    EXPECT_EQ(level.output, "1\n");
    const GameRun after = RunGame("kill-buy-after", "kill-buy-data", "10 quit\n");
    EXPECT_EQ(Count(after.trace, "F0 Money - 0 100\n"), 1u) << after.trace;
}

// Level2-Stage1 with the rocket loop started by the debug key and no answer:
// its rockets reach the giant at about frames 581, 1181 and 1780.
TEST(GameLoop, ThreeRocketHitsLoseTheStageAndRetryPlaysItAgainWithFullHealth)
{
    const GameRun run = RunGame(
        "rockets", "rockets-data",
        "30 tap-object StartButton\n160 key A\n1850 tap-object RetryButton\n1910 tap-object StartButton\n"
        "1970 quit\n",
        1);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(Count(run.log, "error:"), 0u) << run.log;

    const std::vector<long> hits = Frames(run.trace, "RocketHitGiant");
    ASSERT_GE(hits.size(), 3u) << run.trace;
    EXPECT_EQ(Count(run.log, "Giant hit: 2 of 3 health left"), 1u) << run.log;
    EXPECT_EQ(Count(run.log, "Giant hit: 0 of 3 health left"), 1u) << run.log;
    EXPECT_EQ(Frames(run.trace, GAME_OVER), std::vector<long>{hits[2]}) << run.trace;
    EXPECT_EQ(Frames(run.trace, "GameOver"), std::vector<long>{hits[2]}) << run.trace;
    EXPECT_EQ(Frames(run.trace, ProgressLine(1, 0, "fail")), std::vector<long>{hits[2]}) << run.trace;

    // Retry unloads the half-played stage and loads it fresh; progress stays.
    EXPECT_EQ(Frames(run.trace, "RestartedGame"), std::vector<long>{1851}) << run.trace;
    EXPECT_EQ(Count(run.log, "Stage loading: l1s0 (Level2-Stage1)"), 2u) << run.log;
    EXPECT_EQ(Frames(run.trace, ProgressLine(1, 0, "start")), (std::vector<long>{31, 1911})) << run.trace;
    EXPECT_EQ(Count(run.trace, "StageComplete"), 0u) << run.trace;
}

// The first crate thrown at AlphaA: thrown on 180, it lands about 31 frames
// later at the tuned throw force.
TEST(GameLoop, ThrowPowerBoughtWithCoinsThrowsTheSamePropHarder)
{
    const std::string script = std::string("20 tap ") + THROW_POWER_BUTTON +
                               "\n30 tap-object StartButton\n90 tap-object Crate1\n180 tap-object AlphaA\n"
                               "300 quit\n";
    auto flight = [](const GameRun& run) {
        const std::vector<long> thrown = Frames(run.trace, "ThrowObject ");
        const std::vector<long> hit = Frames(run.trace, "ThrowObjectHitTarget Crate1");
        return thrown.size() == 1 && hit.size() == 1 ? hit[0] - thrown[0] : -1;
    };
    // Without coins the press buys nothing.
    const GameRun tuned = RunGame("throw-tuned", "throw-tuned-data", script);
    ASSERT_EQ(tuned.exitCode, 0) << tuned.log;
    EXPECT_EQ(Count(tuned.trace, "Upgrade Throw power"), 0u) << tuned.trace;

    const fs::path dataDir = Scratch() / "throw-bought-data";
    fs::remove_all(dataDir);
    const std::string seed = e2e::SaveToolPath() + " --data-dir " + dataDir.string() +
                             " set simple_bank_money 200 --type long >/dev/null 2>&1";
    ASSERT_EQ(std::system(seed.c_str()), 0);
    const GameRun bought = RunGame("throw-bought", "throw-bought-data", script);
    ASSERT_EQ(bought.exitCode, 0) << bought.log;
    ASSERT_EQ(Frames(bought.trace, "Upgrade Throw power 1"), std::vector<long>{21}) << bought.trace;

    ASSERT_GT(flight(tuned), 0) << tuned.trace;
    ASSERT_GT(flight(bought), 0) << bought.trace;
    EXPECT_LT(flight(bought), flight(tuned)) << "a harder throw arrives sooner";
}

TEST(GameLoop, EscapePausesWithTheSettingsPopUpOnTopUntilEscapeOrItsCloseButton)
{
    // Paused on 60 (the debug key on 90 starts nothing), resumed by Escape on
    // 120, when the pop-up plays its outro; the press on 150 picks the crate
    // up. Paused again on 200, its close button (pressed on 230) resumes.
    const GameRun run =
        RunGame("pause", "pause-data",
                "30 tap-object StartButton\n60 key Escape\n90 key A\n120 key Escape\n"
                "150 tap-object Crate1\n200 key Escape\n230 tap-object CloseButton\n300 quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(Count(run.log, "error:"), 0u) << run.log;
    EXPECT_EQ(Frames(run.trace, "SystemBackPressed"), (std::vector<long>{60, 120, 200})) << run.trace;
    EXPECT_EQ(Frames(run.trace, "PopupShown PopUpSettings"), (std::vector<long>{60, 200})) << run.trace;
    const std::vector<long> closed = Frames(run.trace, "PopupClosed PopUpSettings");
    ASSERT_EQ(closed.size(), 2u) << run.trace;
    EXPECT_GT(closed[0], 120);
    EXPECT_LT(closed[0], 150);
    EXPECT_GT(closed[1], 230);
    EXPECT_EQ(Count(run.log, "Game paused"), 2u) << run.log;
    EXPECT_EQ(Count(run.log, "Game resumed"), 2u) << run.log;
    EXPECT_EQ(Count(run.trace, "StartRPGSequence"), 0u) << run.trace;
    EXPECT_EQ(Frames(run.trace, "ObjectSelected Crate1"), std::vector<long>{150}) << run.trace;
}

// Nine stages in a row, each played from its own content: the props are
// thrown at its counted soldiers, struck so that each throw takes the most of
// them.
struct Strike
{
    std::string prop;
    std::string target; // the struck soldier's aim anchor
    // Where the aim taps, in script coordinates: the soldier's chest.
    float x = 0.0f;
    float y = 0.0f;
};

struct StagePlan
{
    std::string scene;
    int level = 0;
    int stage = 0;
    std::vector<Strike> strikes;
};

// A soldier's aim anchor is at chest height; thrown props fly straight at
// the tap, and covers are low enough that a throw at the chest of a soldier
// in view strikes him.
class NineStages : public flowtest::MainSceneTest
{
protected:
    std::vector<StagePlan> Plans()
    {
        std::vector<StagePlan> plans;
        VQGameplay::LevelOrderManager* order = VQGameplay::LevelOrderManager::Instance();
        Step(3);
        for (int level = 0; level < order->GetlevelCount(); ++level)
        {
            for (int stage = 0; stage < order->GetStageCount(level); ++stage)
            {
                Progress()->OverrideLevel(level);
                Progress()->OverrideStage(stage);
                GameManager::Instance()->Restart();
                Step(5);
                for (const std::string& scene : order->GetScenes(level, stage))
                {
                    if (engine::GameObject* root = engine::GameObject::Find(scene))
                        plans.push_back(Plan(root, level, stage));
                }
            }
        }
        return plans;
    }

private:
    using Enemy = Grondal::Gameplay::Enemy;

    static StagePlan Plan(engine::GameObject* root, int level, int stage)
    {
        StagePlan plan{root->name(), level, stage, {}};
        std::vector<Enemy*> enemies;
        root->GetComponentsInChildren(enemies, true);
        std::vector<Enemy*> counted;
        for (Enemy* enemy : enemies)
        {
            if (dynamic_cast<Grondal::Gameplay::IdleEnemy*>(enemy) == nullptr)
                counted.push_back(enemy);
        }
        std::vector<Grondal::Gameplay::ThrowableObject*> props;
        root->GetComponentsInChildren(props, true);
        if (props.empty())
            return plan;
        std::set<const Enemy*> left(counted.begin(), counted.end());
        while (!left.empty() && plan.strikes.size() < props.size())
        {
            auto kills = [&](const Enemy* enemy) {
                size_t count = left.count(enemy);
                for (const engine::Ref<Enemy>& neighbour : enemy->adjacentEnemies())
                    count += left.count(neighbour.Get());
                return count;
            };
            const Enemy* best = nullptr;
            for (const Enemy* enemy : counted)
            {
                if (left.count(enemy) != 0 && (best == nullptr || kills(enemy) > kills(best)))
                    best = enemy;
            }
            left.erase(best);
            for (const engine::Ref<Enemy>& neighbour : best->adjacentEnemies())
                left.erase(neighbour.Get());
            const engine::Transform* anchor = best->transform()->parent();
            const engine::Vector3 aim = engine::Camera::main()->WorldToScreenPoint(anchor->position());
            plan.strikes.push_back({props[plan.strikes.size()]->gameObject()->name(),
                                    anchor->gameObject()->name(),
                                    aim.x / static_cast<float>(engine::Screen::width()),
                                    aim.y / static_cast<float>(engine::Screen::height())});
        }
        EXPECT_TRUE(left.empty()) << plan.scene << ": more soldiers than props";
        return plan;
    }
};

// Frames per strike: the press, the hand's reach and hold (about a second),
// the aim, the flight (about half a second), the hand back at rest.
constexpr int STRIKE_FRAMES = 220;
constexpr int AIM_AFTER = 110;
// Longer than the run.
constexpr float ROCKETS_HELD_OFF_SECONDS = 3600.0f;

// The script lines that start the stage on `frame`, throw its props and
// collect its reward; `frame` moves on past them.
std::string PlayStage(const StagePlan& plan, int& frame)
{
    std::string script = "# " + plan.scene + "\n" + std::to_string(frame) + " tap-object StartButton\n";
    frame += 40;
    for (const Strike& strike : plan.strikes)
    {
        script += std::to_string(frame) + " tap-object " + strike.prop + "\n";
        char aim[64];
        std::snprintf(aim, sizeof(aim), " tap %.4f %.4f # ", strike.x, strike.y);
        script += std::to_string(frame + AIM_AFTER) + aim + strike.target + "\n";
        frame += STRIKE_FRAMES;
    }
    script += std::to_string(frame) + " tap-object CollectButton\n";
    frame += 40;
    return script;
}

fs::path RocketsHeldOff()
{
    return e2e::ContentWithTuning("rockets-held-off", [](nlohmann::json& fields) {
        fields["GeneralData"]["RPGSequenceStartDelay"] = ROCKETS_HELD_OFF_SECONDS;
    });
}
TEST_F(NineStages, EveryStageIsClearedFromItsOwnContentAndPaysOnceInOneRunThroughAllNine)
{
    const std::vector<StagePlan> plans = Plans();
    ASSERT_EQ(plans.size(), 9u);

    std::string script;
    int frame = 30;
    for (const StagePlan& plan : plans)
        script += PlayStage(plan, frame);
    script += std::to_string(frame + 20) + " quit\n";

    // The rocket attack that a struck rocket soldier starts is held off: a
    // script fixed in advance cannot dodge rockets (the rocket loop has its
    // own runs above and in the play-loop tests).
    const GameRun run = RunGame("nine", "nine-data", script, 0, RocketsHeldOff());
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(Count(run.log, "error:"), 0u) << run.log;
    EXPECT_EQ(Count(run.trace, "GameOver"), 0u) << run.trace;

    // Each stage starts, shows its level-complete screen and completes once,
    // in order; each level's reward is its number times 100.
    long previous = -1;
    for (const StagePlan& plan : plans)
    {
        SCOPED_TRACE(plan.scene);
        const std::vector<long> started = Frames(run.trace, ProgressLine(plan.level, plan.stage, "start"));
        const std::vector<long> completed =
            Frames(run.trace, ProgressLine(plan.level, plan.stage, "complete"));
        ASSERT_EQ(started.size(), 1u) << run.trace;
        ASSERT_EQ(completed.size(), 1u) << run.trace;
        EXPECT_GT(started[0], previous);
        EXPECT_GT(completed[0], started[0]);
        previous = completed[0];
        EXPECT_NE(run.log.find("Stage loading: l" + std::to_string(plan.level) + "s" +
                               std::to_string(plan.stage) + " (" + plan.scene + ")"),
                  std::string::npos);
    }
    for (int level = 0; level < 3; ++level)
        EXPECT_EQ(Count(run.log, "Stage reward collected: +" + std::to_string(100 * (level + 1)) + " "), 3u)
            << run.log;
    EXPECT_EQ(Count(run.log, "Stage reward collected"), 9u);
    // Into the bank once each: the start-up balance and nine credits, 1,800 in all.
    EXPECT_EQ(Count(run.trace, " Money "), 10u) << run.trace;
    EXPECT_EQ(Count(run.trace, " Money - 300 1800\n"), 1u) << run.trace;
    EXPECT_EQ(Count(run.trace, " LevelComplete\n"), 3u) << run.trace;
    // Past the last stage of the last level the level order starts over.
    EXPECT_NE(run.log.find("Stage loading: l3s0 (Level1-Stage1)"), std::string::npos) << run.log;
}

// The centre of the start screen's "Reward" button, in script coordinates.
constexpr const char* REWARD_BUTTON = "0.5 0.458";

TEST_F(NineStages, TwoStagesEarnTheRewardUpgradeAndTheThirdStagePaysMore)
{
    const std::vector<StagePlan> plans = Plans();
    ASSERT_GE(plans.size(), 3u);
    for (int stage = 0; stage < 3; ++stage)
        ASSERT_TRUE(plans[stage].level == 0 && plans[stage].stage == stage) << plans[stage].scene;

    int frame = 30;
    std::string script = PlayStage(plans[0], frame);
    script += PlayStage(plans[1], frame);
    const int bought = frame;
    script += std::to_string(bought) + " tap " + REWARD_BUTTON + "\n";
    frame += 30;
    script += PlayStage(plans[2], frame);
    script += std::to_string(frame + 20) + " quit\n";

    const GameRun run = RunGame("reward-upgrade", "reward-upgrade-data", script, 0, RocketsHeldOff());
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(Count(run.log, "error:"), 0u) << run.log;
    // 100 for each of the first two stages, all of it for the upgrade (x1.25).
    EXPECT_EQ(Count(run.trace, " Money - 100 100\n"), 1u) << run.trace;
    EXPECT_EQ(Count(run.trace, " Money - 100 200\n"), 1u) << run.trace;
    EXPECT_EQ(Frames(run.trace, "Money - -200 0"), std::vector<long>{bought + 1}) << run.trace;
    EXPECT_EQ(Frames(run.trace, "Upgrade Reward 1"), std::vector<long>{bought + 1}) << run.trace;
    EXPECT_EQ(Count(run.log, "Stage reward collected: +125"), 1u) << run.log;
    EXPECT_EQ(Count(run.trace, " Money - 125 125\n"), 1u) << run.trace;
}

} // namespace
