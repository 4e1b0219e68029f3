#include "engine/platform/SqlitePrefs.h"

#include "engine/platform/TempDataDir.h"

#include <gtest/gtest.h>

#include <random>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;

namespace {

constexpr int KEYS = 300;

std::string KeyName(int i)
{
    return "key" + std::to_string(i);
}

// A string that differs per generation and carries bytes a text path would mangle.
std::string Payload(int generation)
{
    return "generation " + std::to_string(generation) + std::string("\0\xff", 2) +
           std::string(generation % 97, 'p');
}

// Writes generation after generation until killed, reporting each one saved on the pipe.
[[noreturn]] void SaveGenerationsForever(const std::string& dir, int reportFd)
{
    try
    {
        auto prefs = SqlitePrefs::Open(dir);
        for (int generation = prefs->GetInt(KeyName(0), 0) + 1;; ++generation)
        {
            // Now and then the generation starts from an empty storage, so clears get killed too.
            if (generation % 5 == 0)
            {
                prefs->DeleteAll();
            }
            for (int i = 0; i < KEYS; ++i)
            {
                prefs->SetInt(KeyName(i), generation);
            }
            prefs->SetFloat("float", static_cast<float>(generation) * 0.5f);
            prefs->SetString("string", Payload(generation));
            if (!prefs->Save(nullptr))
            {
                ::_exit(3);
            }
            (void)!::write(reportFd, &generation, sizeof generation);
        }
    } catch (...)
    {
        ::_exit(2);
    }
}

// The generation every entry in the dir belongs to; fails the test on a mixture.
int CheckOneGeneration(const std::string& dir)
{
    auto prefs = SqlitePrefs::Open(dir);
    if (prefs->Keys().empty())
    {
        return 0;
    }
    const int generation = prefs->GetInt(KeyName(0), -1);
    EXPECT_EQ(prefs->Keys().size(), static_cast<size_t>(KEYS + 2));
    int others = 0;
    for (int i = 0; i < KEYS; ++i)
    {
        others += prefs->GetInt(KeyName(i), -1) != generation;
    }
    EXPECT_EQ(others, 0) << "keys not of generation " << generation;
    EXPECT_EQ(prefs->GetFloat("float", -1.0f), static_cast<float>(generation) * 0.5f);
    EXPECT_EQ(prefs->GetString("string", ""), Payload(generation));
    return generation;
}

} // namespace

TEST(SqlitePrefsCrash, AKilledSaverLeavesExactlyOneWholeGeneration)
{
    TempDataDir dir;
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<int> delayMicros(0, 8000);
    int lastSeen = 0;

    for (int round = 0; round < 40 && !::testing::Test::HasFailure(); ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
        {
            ::close(report[0]);
            SaveGenerationsForever(dir.path(), report[1]);
        }
        ::close(report[1]);

        // Wait for one finished save, so the kill falls into later saves rather than the start-up.
        int reported = 0;
        ASSERT_EQ(::read(report[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
        ::usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself with status " << status;
        for (int generation = 0; ::read(report[0], &generation, sizeof generation) == sizeof generation;)
        {
            reported = generation;
        }
        ::close(report[0]);

        const int seen = CheckOneGeneration(dir.path());
        // Every save that returned is durable; the one cut off may or may not have made it.
        EXPECT_GE(seen, reported);
        EXPECT_LE(seen, reported + 1);
        EXPECT_GE(seen, lastSeen);
        lastSeen = seen;
    }
}
