#pragma once

// Crash safety checks: a child process saves generation after generation, the test SIGKILLs it at
// random moments, and after each kill the data on disk must be one whole generation.

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// saveForever(reportFd) runs in the child: it saves generations 1, 2, ... and writes each finished
// generation's number (an int) to reportFd; it never returns. checkOnDisk() runs in the parent after
// each kill and returns the generation it found (failing the test on a mixture).
inline void KillSaverAtRandomMoments(int rounds, unsigned seed, int maxDelayMicros,
                                     const std::function<void(int reportFd)>& saveForever,
                                     const std::function<int()>& checkOnDisk)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, maxDelayMicros);
    int lastSeen = 0;
    for (int round = 0; round < rounds && !::testing::Test::HasFailure(); ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
        {
            ::close(report[0]);
            saveForever(report[1]);
            ::_exit(4);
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
            reported = generation;
        ::close(report[0]);

        const int seen = checkOnDisk();
        // Every save that returned is durable; the one cut off may or may not have made it.
        EXPECT_GE(seen, reported);
        EXPECT_LE(seen, reported + 1);
        EXPECT_GE(seen, lastSeen);
        lastSeen = seen;
    }
}
