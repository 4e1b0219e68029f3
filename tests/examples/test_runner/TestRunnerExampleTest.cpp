/*
 * Runs the test_runner example in a temporary folder, then checks its exit code, its printed
 * results and where the JSON result file lands.
 */
#include "examples/ExampleRun.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using examples_test::RunExample;

TEST(TestRunnerExample, TheShippedTestsPassAndTheirResultsAreWrittenUnderTheDataFolder)
{
    TempDir dir;
    const auto run = RunExample("test_runner", "--data-dir " + dir.path().string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("FAILED"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("passed  Engine / A frame passes"), std::string::npos) << run.output;
    EXPECT_TRUE(
        std::filesystem::exists(dir.path() / "VQTools" / "tmp" / "TarvoUnitTestResults_EDIT_MODE.json"));
}

TEST(TestRunnerExample, AHostileModeTextStaysInTheResultFolder)
{
    TempDir dir;
    const std::filesystem::path data = dir.path() / "data";
    // The command passes through a shell, so the quotes keep the mode one literal argument. The
    // six characters of ../../ each become an underscore in the file name, after the one that
    // separates the mode, which makes seven.
    const auto run = RunExample("test_runner", "--data-dir " + data.string() + " --mode '../../outside'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(
        std::filesystem::exists(data / "VQTools" / "tmp" / "TarvoUnitTestResults_______outside.json"));
    // Nothing beside the data folder.
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
        ++entries;
    EXPECT_EQ(1u, entries);
}
