// The game flow on the shipped content: boot to the start screen with the
// first stage behind it, the start button, and the restart that reloads the
// stage. The game binary shows what a player's run prints; the in-process run
// drives the same content through the frame loop where the flow's calls can
// be reached directly.

#include "Process.h"
#include "game/flow/FlowFixture.h"
#include "support/TempDir.h"

#include "engine/core/Screen.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameScreen.h"
#include "game/flow/LevelManager.h"
#include "game/flow/StartScreen.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace {

using e2e::Count;

const std::filesystem::path& Scratch()
{
    static TempDir dir("grondal-e2e-flow");
    return dir.path();
}

struct RunResult
{
    int exitCode = -1;
    std::string output; // stdout and stderr together
};

RunResult RunGame(const std::string& script, int frames)
{
    const std::filesystem::path scriptFile = Scratch() / "flow.script";
    std::ofstream(scriptFile) << script;
    const std::string command = std::string(GRONDAL_APP) + " --headless --data-dir " +
                                (Scratch() / "data").string() + " --frames " + std::to_string(frames) +
                                " --fixed-dt 0.016666667 --trace --script " + scriptFile.string() +
                                " 2>&1 </dev/null";
    RunResult result;
    const e2e::ProcessResult process = e2e::Run(command);
    result.output = process.output;
    result.exitCode = process.exitCode;
    return result;
}

// The start button's centre, in the normalised coordinates of scripts.
constexpr float START_X = 0.5f;
constexpr float START_Y = 0.25f;

struct TapCase
{
    const char* script;
    bool starts;
};

TEST(Flow, TheBinaryBootsToTheStartScreenAndTheStartButtonStartsPlay)
{
    const TapCase cases[] = {
        {"30 tap 0.5 0.25\n", true},
        // Above the button: the start screen has nothing else to press.
        {"30 tap 0.5 0.6\n", false},
    };
    for (const TapCase& c : cases)
    {
        const RunResult run = RunGame(c.script, 60);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(Count(run.output, "Screen pushed: Prefabs/Screens/Screen-StartScreen"), 1u) << run.output;
        EXPECT_EQ(Count(run.output, "Stage loading: l0s0 (Level1-Stage1)"), 1u) << run.output;
        EXPECT_EQ(Count(run.output, "Stage loaded: l0s0"), 1u) << run.output;
        EXPECT_EQ(Count(run.output, "error:"), 0u) << run.output;
        // Down on frame 30, up (the click) on frame 31.
        EXPECT_EQ(Count(run.output, "F31 GameStarted\n"), c.starts ? 1u : 0u) << c.script << run.output;
        EXPECT_EQ(Count(run.output, "GameStarted"), c.starts ? 1u : 0u) << c.script;
        // The progress store's own notification comes with it, and the quit path is heard at the end.
        EXPECT_EQ(Count(run.output, "F31 GameStageStarted\n"), c.starts ? 1u : 0u) << run.output;
        EXPECT_EQ(Count(run.output, "highPriorityOnApplicationQuit"), 1u) << run.output;
        EXPECT_EQ(Count(run.output, "Screen replaced by: Prefabs/Screens/Screen-GameScreen"),
                  c.starts ? 1u : 0u)
            << c.script << run.output;
    }
}

class FlowRun : public flowtest::MainSceneTest
{
};

TEST_F(FlowRun, StartThenTwoRestartsReloadTheStageOnceAndBringBackTheStartScreen)
{
    Step(2);
    ASSERT_NE(dynamic_cast<StartScreen*>(Top()), nullptr);
    ASSERT_EQ(Live("Level1-Stage1"), 1u);

    // The scripted tap of the binary run lands on the button.
    const engine::Vector2 screen(static_cast<float>(engine::Screen::width()),
                                 static_cast<float>(engine::Screen::height()));
    const engine::Vector2 centre = Top()
                                       ->transform()
                                       ->Find("StartButton")
                                       ->gameObject()
                                       ->GetComponent<engine::RectTransform>()
                                       ->screenRect()
                                       .center();
    EXPECT_FLOAT_EQ(centre.x / screen.x, START_X);
    EXPECT_FLOAT_EQ(centre.y / screen.y, START_Y);
    TapAt(engine::Vector2(START_X * screen.x, START_Y * screen.y));

    EXPECT_NE(dynamic_cast<GameScreen*>(Top()), nullptr);
    EXPECT_EQ(m_analytics, std::vector<std::string>{"game_level_progress start 0 0"});
    EXPECT_EQ(m_hub.lines(), std::vector<std::string>{"GameStarted"});

    m_hub.Clear();
    m_loads.clear();
    GameManager::Instance()->Restart();
    GameManager::Instance()->Restart();
    Step(10);

    EXPECT_EQ(Unloads("Level1-Stage1"), 1u);
    EXPECT_EQ(Loads("Level1-Stage1"), 1u);
    EXPECT_EQ(Live("Level1-Stage1"), 1u);
    EXPECT_EQ(LevelManager::Instance()->loadedScenarioKey(), "l0s0");
    EXPECT_NE(dynamic_cast<StartScreen*>(Top()), nullptr);
    EXPECT_EQ(StackCount(), 1);
    EXPECT_EQ(m_hub.lines(), (std::vector<std::string>{"RestartedGame", "RestartedGame"}));
}

} // namespace
