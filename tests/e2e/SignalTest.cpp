// SIGINT and SIGTERM end the game through its quit path, so what it had
// written is on disk afterwards.

#include "Process.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Starts the game in real time with no frame limit, waits for the stage to be
// in, sends the signal and returns the exit status.
int RunUntilSignal(const std::filesystem::path& dataDir, int signal)
{
    int output[2];
    if (pipe(output) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0)
    {
        dup2(output[1], STDERR_FILENO);
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        close(output[1]);
        execl(GRONDAL_APP, GRONDAL_APP, "--headless", "--data-dir", dataDir.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(output[1]);
    std::string seen;
    std::array<char, 256> buffer{};
    ssize_t read = 0;
    while (seen.find("Stage loaded") == std::string::npos &&
           (read = ::read(output[0], buffer.data(), buffer.size())) > 0)
        seen.append(buffer.data(), static_cast<size_t>(read));
    kill(child, signal);
    while (::read(output[0], buffer.data(), buffer.size()) > 0)
    {}
    close(output[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

} // namespace

TEST(Signals, EndTheGameThroughTheQuitPathSoItsWritesAreSaved)
{
    for (int signal : {SIGINT, SIGTERM})
    {
        SCOPED_TRACE(signal);
        TempDir data("grondal-signal");
        const int status = RunUntilSignal(data.path(), signal);
        ASSERT_TRUE(WIFEXITED(status)) << "the game died of the signal instead of quitting";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        // The boot was counted in memory at start-up; only the quit path's save puts it on disk.
        EXPECT_EQ(
            e2e::Run(e2e::SaveToolPath() + " --data-dir " + data.path().string() + " get stats_boot_count")
                .output,
            "1\n");
    }
}
