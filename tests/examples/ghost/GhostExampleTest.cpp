/*
 * Runs the ghost example as a separate process and judges it by its exit code, its printed text
 * and the files it leaves behind. Tests that record or draw give the program a new temporary
 * folder, so a recording found there comes from that test's own runs.
 */
#include "examples/ExampleRun.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using examples_test::RunExample;

namespace {

// Parses the number that follows the marker. Without the marker it returns 1e9, which fails the
// caller's upper bound of 0.25, where a default of 0 would pass.
float LargestGap(const std::string& output)
{
    const std::string marker = "largest gap from the recorded path: ";
    const size_t at = output.find(marker);
    return at == std::string::npos ? 1e9f : std::strtof(output.c_str() + at + marker.size(), nullptr);
}

} // namespace

TEST(GhostExample, TheRecordedLapPlaysBackBesideTheRunnerAtAnyFrameRate)
{
    for (const char* fps : {"60", "37", "144"})
    {
        // A new folder for each frame rate, so the file of an earlier pass cannot satisfy the
        // check for this one.
        TempDir dir;
        const auto run = RunExample("ghost", "--data-dir " + dir.path().string() + " --fps " + fps);
        ASSERT_EQ(run.exitCode, 0) << fps << "\n" << run.output;
        EXPECT_NE(run.output.find("ghost finished its lap"), std::string::npos) << fps;
        EXPECT_NE(run.output.find("ghost passed quarter 3"), std::string::npos) << fps;
        // A sample is taken up to one frame late, so the ghost may trail by that arc.
        EXPECT_LT(LargestGap(run.output), 0.25f) << fps << "\n" << run.output;
        EXPECT_TRUE(std::filesystem::exists(dir.path() / "GhostData" / "Track_lcircle_g0.bytes")) << fps;
    }
}

TEST(GhostExample, ASecondRunKeepsTheFirstRecording)
{
    TempDir dir;
    ASSERT_EQ(RunExample("ghost", "--data-dir " + dir.path().string()).exitCode, 0);
    const auto second = RunExample("ghost", "--data-dir " + dir.path().string());
    ASSERT_EQ(second.exitCode, 0);
    EXPECT_NE(second.output.find("2 recording(s) of level circle"), std::string::npos) << second.output;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "GhostData" / "Track_lcircle_g0.bytes"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "GhostData" / "Track_lcircle_g1.bytes"));
}

TEST(GhostExample, ADataFolderIsRequired)
{
    EXPECT_EQ(RunExample("ghost", "").exitCode, 2);
    EXPECT_EQ(RunExample("ghost", "--fps 2 --data-dir /tmp").exitCode, 2);
}

TEST(GhostExample, DrawsTheRunnerAndItsGhostOffscreen)
{
    TempDir dir;
    const std::string png = (dir.path() / "ghost.png").string();
    const auto run = RunExample("ghost", "--data-dir " + dir.path().string() + " --screenshot " + png,
                                "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0");
    // Exit code 1 with no PNG is taken as a machine that cannot draw. The same code with a PNG
    // present still fails below.
    if (run.exitCode == 1 && !examples_test::IsPng(png))
        GTEST_SKIP() << "no offscreen OpenGL here";
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(examples_test::IsPng(png));
}
