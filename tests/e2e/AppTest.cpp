// Runs the game binary as a player's machine would, headless, and reads what
// it prints.

#include "Process.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <sys/wait.h>

namespace {

// This process's own scratch space: test processes run side by side.
const std::filesystem::path& Scratch()
{
    // Made on the first call and kept until the process ends, so the returned reference stays
    // valid for all tests.
    static TempDir dir("grondal-e2e");
    return dir.path();
}

struct RunResult
{
    // Stays negative until a run has filled it in, so it can't pass for a success.
    int exitCode = -1;
    std::string output; // stdout and stderr together
};

RunResult RunGame(const std::string& arguments)
{
    // All runs of one test process share this data dir, so a later run starts with whatever an
    // earlier one left there.
    const std::filesystem::path dataDir = Scratch() / "data";
    // Errors go to stderr, so it is merged into the output the tests search. The empty stdin keeps
    // the game from waiting on a terminal.
    const std::string command = std::string(GRONDAL_APP) + " --headless --data-dir " + dataDir.string() +
                                " " + arguments + " 2>&1 </dev/null";
    RunResult result;
    const e2e::ProcessResult process = e2e::Run(command);
    result.output = process.output;
    result.exitCode = process.exitCode;
    return result;
}

std::filesystem::path WriteTemp(const std::string& name, const std::string& text)
{
    const std::filesystem::path path = Scratch() / name;
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // game opens the file. An existing file of that name is replaced.
    std::ofstream(path) << text;
    return path;
}

TEST(App, SpaceEasesTheTimeScaleToTheTunedSlowScaleAndBack)
{
    // Slow from frame 10 and back from frame 150, which leaves 150 frames, or 2.5 s at this step,
    // for the scale to return to 1 before the run ends.
    const auto script = WriteTemp("grondal-e2e-space.script", "10 key Space\n150 key Space\n");
    const RunResult run =
        RunGame("--frames 300 --fixed-dt 0.016666667 --trace --verbose --script " + script.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // The shipped asset's SlowTimeScale is 0.2.
    EXPECT_NE(run.output.find("time scale 0.2000 (physics step 0.00400 s)"), std::string::npos) << run.output;
    // The debug key drives the controller directly, not through the hub.
    EXPECT_EQ(run.output.find("SlowMoStart"), std::string::npos) << run.output;
    // The last reported scale is 1 again.
    const size_t last = run.output.rfind("time scale ");
    // Must stop the test here: compare() throws when it is given npos as its position.
    ASSERT_NE(last, std::string::npos);
    // 36 is the length of the expected text, so only the start of the last report is compared. At
    // full scale the step is 0.02 s, and the slow scale above gives 0.2 * 0.02 = 0.004 s.
    EXPECT_EQ(run.output.compare(last, 36, "time scale 1.0000 (physics step 0.02"), 0)
        << run.output.substr(last);
}

TEST(App, KeyARaisesTheRocketSequence)
{
    // The key goes down on frame 5, and the trace must show the event with that same frame number,
    // F5.
    const auto script = WriteTemp("grondal-e2e-a.script", "5 key A\n");
    const RunResult run = RunGame("--frames 20 --fixed-dt 0.016666667 --trace --script " + script.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("F5 StartRPGSequence"), std::string::npos) << run.output;
}

TEST(App, TheSameScriptGivesTheSameTrace)
{
    const auto script = WriteTemp("grondal-e2e-repeat.script", "3 key Space\n40 key Space\n60 key A\n");
    const std::string args = "--frames 120 --fixed-dt 0.016666667 --trace --script " + script.string();
    // The second run finds the data dir as the first left it, so the trace must not depend on that
    // either. Whole outputs are compared, stderr included.
    EXPECT_EQ(RunGame(args).output, RunGame(args).output);
}

TEST(App, BadInputGetsAOneLineErrorAndExitCode2)
{
    const auto badScript = WriteTemp("grondal-e2e-bad.script", "1 key Space\n2 jump\n");
    const auto brokenContent = Scratch() / "broken";
    std::filesystem::create_directories(brokenContent / "scenes");
    std::ofstream(brokenContent / "build.json") << R"({"scenes": ["Main"]})";
    // The JSON breaks off inside the components list; the error must name the file.
    std::ofstream(brokenContent / "scenes" / "Main.json")
        << R"({"objects": [ {"name": "A", "components": [ )";

    const auto hostileContent = Scratch() / "hostile";
    std::filesystem::create_directories(hostileContent / "scenes");
    std::ofstream(hostileContent / "build.json") << R"({"scenes": ["Main"]})";
    // 1e400 is too large for a double, whose limit is about 1.8e308. The number takes up columns
    // 56 to 60, and the expected message points at its last digit.
    std::ofstream(hostileContent / "scenes" / "Main.json")
        << R"({"objects": [ {"name": "A", "transform": {"position": [1e400, 0, 0]}} ]})";
    // The largest signed 64-bit number: it can be parsed without overflow, so the refusal has to
    // come from a range check on the frame.
    const auto hugeFrame = WriteTemp("grondal-e2e-huge-frame.script", "9223372036854775807 tap 0.5 0.5\n");
    const auto emptyName = WriteTemp("grondal-e2e-empty-name.script", "3 tap-object \"\"\n");

    struct Case
    {
        // Pasted into a shell command, so '' reaches the game as an empty argument.
        std::string arguments;
        std::string expected;
    };
    // Where a file or folder is at fault, --frames 1 keeps the run short should the game accept it
    // after all.
    const Case cases[] = {
        {"--frobnicate", "unknown flag '--frobnicate'"},
        {"--frames many", "--frames takes a whole number"},
        {"--fixed-dt 0", "--fixed-dt takes seconds above 0"},
        {"--script /nonexistent/script", "cannot read the script"},
        {"--frames 1 --script " + badScript.string(), ":2: unknown verb 'jump'"},
        {"--frames 1 --content " + brokenContent.string(), "Main.json"},
        // Hostile inputs of the same families.
        {"--frames 1 --content " + hostileContent.string(), "Main.json: line 1, column 60: malformed JSON"},
        {"--frames 1 --script " + Scratch().string(), "is a folder, not a file"},
        {"--frames 1 --script /dev/zero", "is not a regular file"},
        {"--frames 1 --script " + hugeFrame.string(), ":1: the frame must be a whole number from 0 to"},
        {"--frames 1 --script " + emptyName.string(), ":1: 'tap-object' needs a name"},
        {"--data-dir ''", "--data-dir needs a folder"},
        {"--script ''", "--script needs a file"},
        {"--content ''", "--content needs a folder"},
        {"--frames 1 --content " + badScript.string(), "is not a folder"},
    };
    for (const Case& c : cases)
    {
        const RunResult run = RunGame(c.arguments);
        // The arguments are printed with a failure because the loop goes on to the next case, and
        // the line number alone would not tell them apart.
        EXPECT_EQ(run.exitCode, 2) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << c.arguments << "\n" << run.output;
        // A crash must not pass for an error message, even if the expected text was printed before
        // it.
        EXPECT_EQ(run.output.find("Segmentation"), std::string::npos);
    }
}

TEST(App, HelpListsTheFlags)
{
    const RunResult run = RunGame("--help");
    EXPECT_EQ(run.exitCode, 0);
    // Not the full set: --verbose, which a test above uses, is not looked for. A new flag has to
    // be added here by hand to be checked.
    for (const char* flag : {"--headless", "--frames", "--fixed-dt", "--seed", "--data-dir", "--content",
                             "--script", "--screenshot", "--trace", "--width", "--height"})
        EXPECT_NE(run.output.find(flag), std::string::npos) << flag;
}

} // namespace
