/*
 * Plays the tournament example as a separate process and searches its printed text for rounds,
 * rankings and progress. Fixed seeds make the results repeatable, so the tests can expect
 * particular names and outcomes. Refused arguments show as exit code 2.
 */
#include "examples/ExampleRun.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

using examples_test::RunExample;

TEST(TournamentExample, ThreeRoundsAreWonAgainstDrawnCompetitorsAndTheProgressMoves)
{
    const auto run = RunExample("tournament", "--seed 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Round 1: 1. You"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Round 3:"), std::string::npos) << run.output;
    // The field comes from the name lists, one competitor fewer each round.
    EXPECT_NE(run.output.find("Aiden"), std::string::npos);
    EXPECT_NE(run.output.find("Tournament 0 won"), std::string::npos);
    EXPECT_NE(run.output.find("Current tournament 1, highest beaten 0"), std::string::npos);
    // A second run with the same seed must print the same text to the last character, which the
    // fixed expectations above rely on.
    EXPECT_EQ(RunExample("tournament", "--seed 1").output, run.output);
}

TEST(TournamentExample, ALostRoundDrawsANewFieldForTheSameRound)
{
    // Rounds of one frame are a coin toss, so some seed loses one.
    bool sawLoss = false;
    // Stops at the first seed that loses a round. A lost round must still end with exit code 0, so
    // losing is not treated as a program failure.
    for (int seed = 1; seed <= 10 && !sawLoss; ++seed)
    {
        const auto run = RunExample("tournament", "--frames-per-round 1 --seed " + std::to_string(seed));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        sawLoss = run.output.find("out, new field") != std::string::npos;
    }
    EXPECT_TRUE(sawLoss);
}

TEST(TournamentExample, BadArgumentsAreRefused)
{
    EXPECT_EQ(RunExample("tournament", "--frames-per-round 0").exitCode, 2);
    EXPECT_EQ(RunExample("tournament", "--colour red").exitCode, 2);
}

TEST(TournamentExample, DrawsTheRankingOffscreen)
{
    TempDir dir;
    const std::string png = (dir.path() / "tournament.png").string();
    const auto run = RunExample("tournament", "--screenshot " + png,
                                "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0");
    // Skips only when the program failed with 1 and left no PNG.
    if (run.exitCode == 1 && !examples_test::IsPng(png))
        GTEST_SKIP() << "no offscreen OpenGL here";
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(examples_test::IsPng(png));
}
