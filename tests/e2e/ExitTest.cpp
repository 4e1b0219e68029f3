// However the play ends, the quit path runs and the player hears what was not saved: a broken
// stage found during play exits 2 after saving, a final save that fails exits non-zero and says
// so instead of promising a next save.

#include "Process.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Game(const fs::path& dataDir, const std::string& arguments)
{
    return std::string(GRONDAL_APP) + " --headless --fixed-dt 0.016666667 --data-dir " + dataDir.string() +
           " " + arguments + " </dev/null";
}

std::string BootCount(const fs::path& dataDir)
{
    return e2e::Run(e2e::SaveToolPath() + " --data-dir " + dataDir.string() + " get stats_boot_count").output;
}

TEST(Exit, AStageBrokenDuringPlayEndsThroughTheQuitPathAndItsSave)
{
    TempDir dir("grondal-exit");
    const fs::path content = dir.path() / "content";
    fs::copy(GRONDAL_CONTENT_DIR, content, fs::copy_options::recursive);
    // The main scene boots; the first stage is loaded by the game on its first frames.
    std::ofstream(content / "scenes" / "Level1-Stage1.json", std::ios::trunc)
        << R"({"objects": [{"name": "Broken", "transform": {"position": [1e400, 0, 0]}}]})";
    const fs::path data = dir.path() / "data";
    const e2e::ProcessResult run =
        e2e::Run(Game(data, "--frames 60 --content " + content.string() + " 2>&1"));
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("grondal: " + (content / "scenes" / "Level1-Stage1.json").string() +
                              ": line 1, column 64: malformed JSON"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(BootCount(data), "1\n");
}

TEST(Exit, AFinalSaveThatFailsSaysWhatWasLostAndExitsNonZero)
{
    TempDir dir("grondal-exit");
    const fs::path data = dir.path() / "data";
    ASSERT_EQ(e2e::Run(Game(data, "--frames 10 2>/dev/null")).exitCode, 0);
    ASSERT_EQ(BootCount(data), "1\n");

    // No file may grow past 512 bytes (and SIGXFSZ is ignored, so writes fail instead): the
    // save's log cannot be written, as on a full disk.
    const e2e::ProcessResult run =
        e2e::Run("sh -c \"trap '' XFSZ; ulimit -f 1; " + Game(data, "--frames 10") + "\" 2>&1");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("grondal: the final save failed ("), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("were not saved"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("BUCKET_USE_STATS"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("written at the next save"), std::string::npos) << run.output;
    // The previous save is whole.
    EXPECT_EQ(BootCount(data), "1\n");
}

} // namespace
