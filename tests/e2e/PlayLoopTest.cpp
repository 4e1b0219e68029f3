// The whole play loop on the shipped stages, as a player's scripted touches
// drive it through the game binary: the trace (hub slots on standard output)
// and the log (standard error) are the record asserted on.

#include "Process.h"
#include "TunedContent.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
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

// One headless run of the game on a fresh data dir, with the stage ending as
// the template's flow has it (a cleared stage restarts, rocket hits never end
// the game; the shipped rockets and props as they are). `level` seeds the
// player's progress (from 0) with the save tool, as a developer would;
// `flags` go to the game as they are ("--verbose" logs per-frame detail).
GameRun RunGame(const std::string& name, const std::string& script, int level = 0,
                const std::string& flags = "", const fs::path& content = e2e::RestartingStagesContent())
{
    static TempDir scratch("grondal-e2e-play");
    const fs::path dir = scratch.path() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path data = dir / "data";
    GameRun run;
    if (level > 0)
    {
        const std::string seed = e2e::SaveToolPath() + " --data-dir " + data.string() +
                                 " set progress_manager_level_index " + std::to_string(level) +
                                 " --type int >/dev/null 2>&1";
        if (std::system(seed.c_str()) != 0)
            return run;
    }
    std::ofstream(dir / "play.script") << script;
    const std::string command = std::string(GRONDAL_APP) + " --headless --data-dir " + data.string() +
                                " --content " + content.string() + " --fixed-dt 0.016666667 --trace " +
                                flags + " --script " + (dir / "play.script").string() + " 2>" +
                                (dir / "stderr.txt").string() + " </dev/null";
    const e2e::ProcessResult process = e2e::Run(command);
    run.trace = process.output;
    run.exitCode = process.exitCode;
    run.log = e2e::ReadFile(dir / "stderr.txt");
    return run;
}

std::optional<long> First(const std::string& trace, const std::string& what)
{
    const std::vector<long> frames = Frames(trace, what);
    return frames.empty() ? std::nullopt : std::optional<long>(frames.front());
}

// The time scales the log reports, in order ("F215 time scale 0.8636 ...").
std::vector<float> TimeScales(const std::string& log)
{
    std::vector<float> scales;
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line))
    {
        const size_t at = line.find(" time scale ");
        if (line.empty() || line[0] != 'F' || at == std::string::npos)
            continue;
        scales.push_back(std::stof(line.substr(at + 12)));
    }
    return scales;
}

// Frames at 60 per second. The start button is at (0.5, 0.25); the joystick
// strip is the lower quarter of the screen. Stage names are the shipped
// Level1-Stage1: squad Alpha (AlphaA takes AlphaB and AlphaC with it), pair
// Bravo (BravoA takes BravoB), an idle lookout that is not counted.
constexpr const char* FIRST_STAGE_SCRIPT = R"(# the loop on the first stage
30 tap 0.5 0.25
60 drag 0.5 0.12 0.8 0.12 10
90 tap-object Crate1
180 tap-object AlphaA
300 tap-object Crate2
390 tap-object BravoA
560 quit
)";

TEST(PlayLoop, PressAimThrowKillAndClearTheFirstStage)
{
    const GameRun run = RunGame("first-stage", FIRST_STAGE_SCRIPT, 0, "--verbose");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(Count(run.log, "error:"), 0u) << run.log;
    EXPECT_EQ(Count(run.log, "Stage loading: l0s0 (Level1-Stage1)"), 2u) << run.log;
    ASSERT_EQ(First(run.trace, "GameStarted"), 31) << run.trace;

    // The joystick drag turns the view one step.
    const std::optional<long> move = First(run.trace, "CameraMove");
    ASSERT_TRUE(move.has_value()) << run.trace;
    EXPECT_GE(*move, 60);
    EXPECT_LE(*move, 71);

    // Press a crate: the hand reaches, picks and holds it within a second
    // and a half (reach, pick, bring back, hold pose).
    EXPECT_EQ(First(run.trace, "ObjectSelected Crate1"), 90) << run.trace;
    const std::vector<long> ready = Frames(run.trace, "ReadyToThrow");
    ASSERT_EQ(ready.size(), 2u) << run.trace;
    EXPECT_GT(ready[0], 90);
    EXPECT_LT(ready[0], 180);

    // Tap a soldier: the aim ray hits it, the crosshair orders the throw.
    // The prop leaves the hand 0.15 s into the throw animation (the release
    // event) and then crosses about 24 m under physics.
    EXPECT_EQ(First(run.trace, "TargetObtained"), 180) << run.trace;
    EXPECT_NE(run.trace.find("F180 ThrowObject CrossHair\n"), std::string::npos) << run.trace;
    EXPECT_NE(run.log.find("AlphaA Body [AlphaA Body]"), std::string::npos) << run.log;
    const std::vector<long> crate1 = Frames(run.trace, "ThrowObjectHitTarget Crate1 Enemy");
    const std::vector<long> crate2 = Frames(run.trace, "ThrowObjectHitTarget Crate2 Enemy");
    ASSERT_EQ(crate1.size(), 1u) << run.trace;
    ASSERT_EQ(crate2.size(), 1u) << run.trace;
    const std::vector<long> hits = {crate1[0], crate2[0]};
    EXPECT_GT(hits[0], 180 + 9);
    EXPECT_LT(hits[0], 180 + 60);
    EXPECT_EQ(Frames(run.trace, "ThrowObjectHitTarget").size(), 2u) << run.trace; // nothing else struck
    EXPECT_NE(run.log.find("Enemy Hit [Crate1]"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("Enemy Hit [Crate2]"), std::string::npos) << run.log;
    EXPECT_EQ(Frames(run.trace, "Explode").size(), 2u) << run.trace;

    // The struck soldier bursts: explosion slow motion eases in to the tuned
    // scale and back out to 1, within about a second.
    const std::optional<long> slowStart = First(run.trace, "SlowMoStart 0.35");
    const std::optional<long> slowStop = First(run.trace, "SlowMoStop");
    ASSERT_TRUE(slowStart && slowStop) << run.trace;
    EXPECT_GT(*slowStart, hits[0]);
    EXPECT_LT(*slowStop - *slowStart, 60);
    const std::vector<float> scales = TimeScales(run.log);
    ASSERT_GE(scales.size(), 3u) << run.log;
    EXPECT_GT(scales.front(), 0.35f);
    EXPECT_LT(scales.front(), 1.0f);
    EXPECT_EQ(scales.back(), 1.0f);
    float lowest = 1.0f;
    for (const float scale : scales)
        lowest = std::min(lowest, scale);
    EXPECT_FLOAT_EQ(lowest, 0.35f);

    // Two strikes took all five counted soldiers, so AlphaA's neighbours died
    // with it: the registry emptied on the second hit and the stage restarted
    // once, with the start screen back in front.
    EXPECT_EQ(Frames(run.trace, "RestartedGame"), std::vector<long>{hits[1]}) << run.trace;
    EXPECT_EQ(Count(run.log, "Stage unloading: l0s0"), 1u) << run.log;
    EXPECT_EQ(Count(run.log, "Screen replaced by: Prefabs/Screens/Screen-StartScreen"), 1u) << run.log;
    EXPECT_GT(run.log.rfind("Screen replaced by: Prefabs/Screens/Screen-StartScreen"),
              run.log.rfind("Screen replaced by: Prefabs/Screens/Screen-GameScreen"));
}

// Level2-Stage1: the stage starts its own attack loop 3.0 s after the start
// (F31), without the debug key; its first shooter, Rocket2, shoulders the
// launcher 3.0 s later, fires 0.9 s after that and launches 0.25 s later
// (about F460). Slow motion comes 1.2 s after the shot, as the rocket closes
// in on its last straight approach. A crate is held long before.
std::string RocketScript(int tapFrame)
{
    return "30 tap 0.5 0.25\n60 tap-object Crate2\n" + std::to_string(tapFrame) +
           " tap-object Rocket\n800 quit\n";
}

// The rocket is in the air from about frame 460 and would hit the giant at
// frame 643; a tap anywhere from its climb to the slowed final approach
// brings it down.
TEST(PlayLoop, ALevelTwoStageFiresWithoutTheDebugKeyAndAThrownPropShootsTheRocketDown)
{
    for (const int tapFrame : {490, 530, 570, 610})
    {
        SCOPED_TRACE(tapFrame);
        const GameRun run =
            RunGame("rocket-" + std::to_string(tapFrame), RocketScript(tapFrame), 1, "--verbose");
        ASSERT_EQ(run.exitCode, 0) << run.log;
        EXPECT_EQ(Count(run.log, "error:"), 0u) << run.log;
        EXPECT_NE(run.log.find("Stage loading: l1s0 (Level2-Stage1)"), std::string::npos) << run.log;
        EXPECT_EQ(Count(run.trace, "StartRPGSequence"), 0u) << run.trace; // no debug key
        const std::optional<long> ready = First(run.trace, "ReadyToThrow");
        ASSERT_TRUE(ready.has_value()) << run.trace;
        EXPECT_LT(*ready, 200);

        EXPECT_EQ(First(run.trace, "TargetObtained"), tapFrame) << run.trace;
        const std::optional<long> hit = First(run.trace, "ThrowObjectHitTarget Crate2 Rocket");
        ASSERT_TRUE(hit.has_value()) << run.trace << run.log;
        EXPECT_GT(*hit, tapFrame);
        EXPECT_NE(run.log.find("Rocket Hit [Crate2]"), std::string::npos) << run.log;
        // Put away before it reached the giant.
        EXPECT_EQ(Count(run.trace, "RocketHitGiant"), 0u) << run.trace;
        const std::vector<float> scales = TimeScales(run.log);
        ASSERT_FALSE(scales.empty()) << run.log;
        EXPECT_EQ(scales.back(), 1.0f);
    }
}

// Without a throw the same rocket flies on into the giant's body, in the
// rocket's slow motion at the tuned scale.
TEST(PlayLoop, AnUnansweredRocketHitsTheGiant)
{
    const GameRun run = RunGame("rocket-unanswered", "30 tap 0.5 0.25\n800 quit\n", 1, "--verbose");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const std::optional<long> slowStart = First(run.trace, "SlowMoStart 0.2");
    ASSERT_TRUE(slowStart.has_value()) << run.trace;
    EXPECT_GT(*slowStart, 31 + 420);
    EXPECT_NE(run.log.find("time scale 0.2000"), std::string::npos) << run.log;
    EXPECT_EQ(Count(run.trace, "RocketHitGiant"), 1u) << run.trace;
    EXPECT_EQ(Count(run.trace, "ThrowObjectHitTarget"), 0u) << run.trace;
}

// A prop pressed and then abandoned for another before the hand reached it
// can be pressed again: Crate1 is selected at frame 260.
TEST(PlayLoop, AnAbandonedPropCanBeSelectedAgain)
{
    const GameRun run = RunGame("abandoned", "30 tap 0.5 0.25\n60 tap-object Crate1\n70 tap-object Barrel1\n"
                                             "150 tap-object AlphaA\n260 tap-object Crate1\n300 quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(Frames(run.trace, "ObjectSelected Crate1"), (std::vector<long>{60, 260})) << run.trace;
    EXPECT_EQ(First(run.trace, "ObjectSelected Barrel1"), 70) << run.trace;
}

// The default log of a played stage is a handful of lines; --verbose adds
// the per-frame detail (the time scale while it eases, what aiming rays hit).
TEST(PlayLoop, TheDefaultLogOfAPlayedStageIsShort)
{
    const GameRun quiet = RunGame("log-quiet", FIRST_STAGE_SCRIPT);
    ASSERT_EQ(quiet.exitCode, 0) << quiet.log;
    EXPECT_LE(Count(quiet.log, "\n"), 15u) << quiet.log;
    EXPECT_EQ(Count(quiet.log, "time scale"), 0u) << quiet.log;
    EXPECT_EQ(Count(quiet.log, "AlphaA Body [AlphaA Body]"), 0u) << quiet.log;

    const GameRun verbose = RunGame("log-verbose", FIRST_STAGE_SCRIPT, 0, "--verbose");
    ASSERT_EQ(verbose.exitCode, 0) << verbose.log;
    EXPECT_GT(Count(verbose.log, "time scale"), 5u) << verbose.log;
    EXPECT_EQ(Count(verbose.log, "AlphaA Body [AlphaA Body]"), 1u) << verbose.log;
}

// The shipped content with the view turning in steps (InputData.TurnSpeed 0),
// as the template turns without the tuning value.
fs::path SteppedContent()
{
    return e2e::ContentWithTuning("stepped", [](nlohmann::json& fields) {
        e2e::RestartStages(fields);
        fields["InputData"]["TurnSpeed"] = 0.0;
    });
}

// Three swipes to the right, each from the joystick's centre: three steps,
// each its own CameraMove (the second and third are no "no change").
TEST(PlayLoop, ThreeSwipesToTheRightTurnThreeSteps)
{
    const GameRun run =
        RunGame("three-swipes",
                "30 tap 0.5 0.25\n60 drag 0.5 0.12 0.8 0.12 10\n100 drag 0.5 0.12 0.8 0.12 10\n"
                "140 drag 0.5 0.12 0.8 0.12 10\n200 quit\n",
                0, "", SteppedContent());
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const std::vector<long> moves = Frames(run.trace, "CameraMove");
    ASSERT_EQ(moves.size(), 3u) << run.trace;
    EXPECT_GE(moves[0], 60);
    EXPECT_GE(moves[1], 100);
    EXPECT_GE(moves[2], 140);
}

// A joystick pushed right and held there from frame 64 to 150: with
// TurnSpeed (as shipped) the view keeps turning until the release, so the
// move lasts until then; stepped, it takes its one step and is idle again
// while the finger still holds.
TEST(PlayLoop, AHeldJoystickTurnsContinuouslyOnlyWithTurnSpeed)
{
    const std::string hold = "30 tap 0.5 0.25\n60 down 0.5 0.12\n62 move 0.6 0.12\n64 move 0.7 0.12\n"
                             "150 up 0.7 0.12\n200 quit\n";
    for (const bool turnSpeed : {true, false})
    {
        SCOPED_TRACE(turnSpeed ? "TurnSpeed 60" : "stepped");
        const GameRun run = RunGame(turnSpeed ? "hold-turning" : "hold-stepped", hold, 0, "",
                                    turnSpeed ? e2e::RestartingStagesContent() : SteppedContent());
        ASSERT_EQ(run.exitCode, 0) << run.log;
        const std::vector<long> moves = Frames(run.trace, "CameraMove");
        const std::vector<long> idles = Frames(run.trace, "CameraIdle");
        ASSERT_FALSE(moves.empty()) << run.trace;
        ASSERT_FALSE(idles.empty()) << run.trace;
        // The first idle after the push.
        const long idle =
            *std::find_if(idles.begin(), idles.end(), [&](long f) { return f > moves.front(); });
        if (turnSpeed)
        {
            EXPECT_EQ(moves.size(), 1u) << run.trace;
            EXPECT_GE(idle, 150) << run.trace;
        }
        else
        {
            EXPECT_LT(idle, 100) << run.trace;
        }
    }
}

} // namespace
