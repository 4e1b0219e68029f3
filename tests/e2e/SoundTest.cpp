// The shipped game plays its sounds at the moments of play; the log names each as it starts.

#include "Process.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

// The tests run a built program to its end and check what it leaves in a temporary directory: the
// game's verbose log, redirected there from standard error, or the generator's clips. The game
// runs headless with a fixed time step, and a script ties inputs to frame numbers, so timing does
// not follow the machine's speed. Sounds are counted in the log by name and ordered by where each
// is first found.
TEST(Sound, TheFirstStagePlaysTheMusicClicksAndTheCombatSounds)
{
    TempDir data("grondal-sound");
    const std::string script = (data.path() / "play.script").string();
    // The unnamed stream closes at the end of this statement, so the script is complete before the
    // game opens it.
    std::ofstream(script) << "30 tap 0.5 0.25\n90 tap-object Crate1\n180 tap-object AlphaA\n330 quit\n";
    const std::string log = (data.path() / "log.txt").string();
    const auto run = e2e::Run(std::string(GRONDAL_APP) + " --headless --data-dir " + data.path().string() +
                              " --fixed-dt 0.016666667 --verbose --script " + script + " 2>" + log);
    ASSERT_EQ(run.exitCode, 0);
    const std::string text = e2e::ReadFile(log);
    for (const char* sound :
         {"\"MusicMain\" on channel 1", "\"UIClick\" on channel 2", "\"Grab\" on channel 2",
          "\"Throw\" on channel 2", "\"Explosion\" on channel 2", "\"SoldierDeath\" on channel 2"})
        EXPECT_EQ(e2e::Count(text, sound), 1u) << sound << "\n" << text;
    // In the order of play: the click starts the stage, the crate is grabbed, thrown, explodes on a soldier.
    EXPECT_LT(text.find("\"UIClick\""), text.find("\"Grab\""));
    EXPECT_LT(text.find("\"Grab\""), text.find("\"Throw\""));
    // "Enemy Hit" is not counted above. If it were missing, find would return npos, the largest
    // value: this check would still pass, but the next would fail, as npos is less than nothing.
    EXPECT_LT(text.find("\"Throw\""), text.find("Enemy Hit"));
    EXPECT_LT(text.find("Enemy Hit"), text.find("\"SoldierDeath\""));
}

TEST(Sound, TheCommittedClipsAreWhatTheGeneratorMakes)
{
    TempDir out("grondal-soundgen");
    ASSERT_EQ(e2e::Run(std::string(GRONDAL_SOUNDGEN) + " " + out.path().string()).exitCode, 0);
    const std::filesystem::path committed = std::filesystem::path(GRONDAL_CONTENT_DIR) / "sounds";
    size_t files = 0;
    std::uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(out.path()))
    {
        ++files;
        bytes += entry.file_size();
        const auto name = entry.path().filename();
        EXPECT_EQ(e2e::ReadFile(entry.path()), e2e::ReadFile(committed / name))
            << name << " differs: run cmake --build --preset default --target sounds";
    }
    // The exact count also keeps an empty output directory from passing, since the loop would then
    // compare nothing.
    EXPECT_EQ(files, 17u);
    EXPECT_LT(bytes, 512u * 1024u); // a few hundred kilobytes in all
}

TEST(Sound, ARocketIsHeardFiredAndHittingTheGiantOrShotDown)
{
    struct Case
    {
        const char* name;
        const char* script;
        const char* ending;
    };
    // Both scripts press A at frame 160. The second also takes Crate2 at frame 60 and taps the
    // rocket at frame 510, 350 frames or about 5.8 seconds after the key.
    const Case cases[] = {
        {"unanswered", "30 tap 0.5 0.25\n160 key A\n700 quit\n", "\"RocketHit\""},
        {"shot down", "30 tap 0.5 0.25\n60 tap-object Crate2\n160 key A\n510 tap-object Rocket\n700 quit\n",
         "\"RocketShotDown\""},
    };
    for (const Case& c : cases)
    {
        // A new directory for each case keeps one run's save and log out of the next.
        TempDir data("grondal-sound-rocket");
        // Rocket soldiers are on the second level.
        e2e::Run(e2e::SaveToolPath() + " --data-dir " + data.path().string() +
                 " set progress_manager_level_index 1 --type int >/dev/null 2>&1");
        const std::string script = (data.path() / "rocket.script").string();
        std::ofstream(script) << c.script;
        const std::string log = (data.path() / "log.txt").string();
        const auto run =
            e2e::Run(std::string(GRONDAL_APP) + " --headless --data-dir " + data.path().string() +
                     " --fixed-dt 0.016666667 --verbose --script " + script + " 2>" + log);
        ASSERT_EQ(run.exitCode, 0) << c.name;
        const std::string text = e2e::ReadFile(log);
        EXPECT_EQ(e2e::Count(text, "\"RocketLaunch\""), 1u) << c.name << "\n" << text;
        EXPECT_EQ(e2e::Count(text, "\"RocketFlight\""), 1u) << c.name;
        EXPECT_EQ(e2e::Count(text, c.ending), 1u) << c.name << "\n" << text;
        EXPECT_LT(text.find("\"RocketLaunch\""), text.find(c.ending)) << c.name;
    }
}
