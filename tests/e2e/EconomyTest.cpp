// The economy on the shipped content: the start screen's upgrade buttons spend the bank's coins,
// what was bought survives a restart, and a faked time away brings the offline-earnings pop-up.

#include "Process.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

#include <cstdlib>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using e2e::Count;

class Economy : public ::testing::Test
{
protected:
    e2e::ProcessResult RunGame(const std::string& script)
    {
        const std::filesystem::path scriptFile = dir.path() / "economy.script";
        std::ofstream(scriptFile) << script;
        return e2e::Run(std::string(GRONDAL_APP) + " --headless --data-dir " + DataDir() +
                        " --fixed-dt 0.016666667 --trace --script " + scriptFile.string() +
                        " 2>/dev/null </dev/null");
    }
    e2e::ProcessResult Save(const std::string& args)
    {
        return e2e::Run(e2e::SaveToolPath() + " --data-dir " + DataDir() + " " + args + " 2>&1 </dev/null");
    }
    std::string DataDir() const { return (dir.path() / "data").string(); }

    TempDir dir{"grondal-e2e-economy"};
};

// The centre of the start screen's "Throw power" button and of the offline pop-up's collect
// button, in the normalised coordinates of scripts (1280 x 720 reference layout).
constexpr const char* THROW_POWER_BUTTON = "0.289 0.458";
constexpr const char* COLLECT_BUTTON = "0.5 0.2917";

TEST_F(Economy, TwoStageRewardsBuyTheFirstUpgradeAndItIsKept)
{
    ASSERT_EQ(Save("set simple_bank_money 300 --type long").exitCode, 0);
    const e2e::ProcessResult run = RunGame(std::string("20 tap ") + THROW_POWER_BUTTON + "\n40 tap " +
                                           THROW_POWER_BUTTON + "\n60 quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Count(run.output, "F0 Money - 0 300\n"), 1u) << run.output;
    EXPECT_EQ(Count(run.output, "Money - -200 100\n"), 1u) << run.output;
    EXPECT_EQ(Count(run.output, "Upgrade Throw power 1\n"), 1u) << "the second level (320) is out of reach";

    const e2e::ProcessResult again = RunGame("10 quit\n");
    EXPECT_EQ(Count(again.output, "F0 Money - 0 100\n"), 1u) << again.output;
    EXPECT_EQ(Save("get upgrade_manager_upgrade \"Throw power\"").output, "1\n");
}

TEST_F(Economy, TimeAwayPaysOnCollect)
{
    using namespace std::chrono;
    const long long now = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    // 1,000 s away: 16 whole minutes at the first level's 5 per minute.
    ASSERT_EQ(Save("set while_away_time_stamp " + std::to_string(now - 1000) + " --type int").exitCode, 0);
    const e2e::ProcessResult run =
        RunGame(std::string("30 tap ") + COLLECT_BUTTON + "\n32 tap " + COLLECT_BUTTON + "\n80 quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Count(run.output, "PopupShown OfflineEarningsPopUp"), 1u) << run.output;
    EXPECT_EQ(Count(run.output, "Money - 80 80\n"), 1u) << run.output;
    EXPECT_EQ(Count(run.output, "PopupClosed OfflineEarningsPopUp"), 1u) << run.output;

    const e2e::ProcessResult again = RunGame("10 quit\n");
    EXPECT_EQ(Count(again.output, "PopupShown"), 0u) << "collecting restarted the time away";
}

TEST_F(Economy, EscapeClosesThePopUpOnTopOfTheStartScreen)
{
    using namespace std::chrono;
    const long long now = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    ASSERT_EQ(Save("set while_away_time_stamp " + std::to_string(now - 1000) + " --type int").exitCode, 0);
    // The offline pop-up at start-up, dismissed: nothing paid. Then the settings pop-up.
    const e2e::ProcessResult run =
        RunGame("30 key Escape\n80 tap-object SettingsButton\n120 key Escape\n170 quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Count(run.output, "F30 SystemBackPressed\n"), 1u) << run.output;
    EXPECT_EQ(Count(run.output, "PopupClosed OfflineEarningsPopUp"), 1u) << run.output;
    EXPECT_EQ(Count(run.output, " Money "), 1u) << "only the start-up balance: " << run.output;
    EXPECT_EQ(Count(run.output, "F81 PopupShown PopUpSettings"), 1u) << run.output;
    EXPECT_EQ(Count(run.output, "F120 SystemBackPressed\n"), 1u) << run.output;
    EXPECT_EQ(Count(run.output, "PopupClosed PopUpSettings"), 1u) << run.output;
}

// The start screen drawn by the OpenGL renderer at 1280 x 720 (the reference layout, one unit a
// pixel) through SDL's offscreen driver, with coins enough for every upgrade.
TEST_F(Economy, TheStartScreenShowsThreeAffordableUpgradeButtons)
{
    ASSERT_EQ(Save("set simple_bank_money 1000 --type long").exitCode, 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const std::string png = (dir.path() / "start.png").string();
    const e2e::ProcessResult run = e2e::Run(
        "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" " + std::string(GRONDAL_APP) +
        " --data-dir " + DataDir() + " --frames 40 --fixed-dt 0.016666667 --width 1280 --height 720" +
        " --screenshot " + png + " 2>&1 </dev/null");
    if (run.exitCode == 1 && run.output.find("use --headless") != std::string::npos)
        GTEST_SKIP() << "no offscreen OpenGL window here: " << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load(png.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(width, 1280);
    ASSERT_EQ(height, 720);
    // The buttons' blue (#2B6CB0), counted inside each 250 x 150 rectangle centred 330 above the
    // bottom edge, 270 apart; labels and the cost plate cover part of it.
    auto blueIn = [&](int centreX) {
        int count = 0;
        for (int y = 330 - 70; y < 330 + 70; ++y)
        {
            for (int x = centreX - 120; x < centreX + 120; ++x)
            {
                const stbi_uc* p = pixels + (static_cast<size_t>(height - 1 - y) * width + x) * 3;
                count +=
                    std::abs(p[0] - 0x2B) < 12 && std::abs(p[1] - 0x6C) < 12 && std::abs(p[2] - 0xB0) < 12;
            }
        }
        return count;
    };
    for (int centreX : {640 - 270, 640, 640 + 270})
        EXPECT_GT(blueIn(centreX), 240 * 140 / 3) << "button at x " << centreX;
    EXPECT_LT(blueIn(640 - 540), 100) << "nothing blue left of the row";
    stbi_image_free(pixels);
}

} // namespace
