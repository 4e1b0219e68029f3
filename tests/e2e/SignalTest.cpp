// SIGINT, SIGTERM and SIGHUP end the game through its quit path, so what it
// had written is on disk afterwards; a closed standard output (SIGPIPE) ends
// only the trace.

#include "Process.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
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
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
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

TEST(Signals, AClosedTraceReaderEndsTheTraceNotTheGame)
{
    TempDir data("grondal-sigpipe");
    // Real time, so the trace goes on well after the reader has read its one line and gone.
    std::string script;
    for (int frame = 0; frame < 120; frame += 2)
        script += std::to_string(frame) + " key A\n";
    const std::filesystem::path scriptFile = data.path() / "keys.script";
    std::ofstream(scriptFile) << script;
    const std::filesystem::path codeFile = data.path() / "exit-code";
    const std::string command = "(" + std::string(GRONDAL_APP) +
                                " --headless --frames 120 --trace --data-dir " +
                                (data.path() / "data").string() + " --script " + scriptFile.string() +
                                " 2>/dev/null; echo $? >" + codeFile.string() + ") | head -1";
    const e2e::ProcessResult run = e2e::Run(command);
    EXPECT_EQ(e2e::Count(run.output, "\n"), 1u) << run.output;
    // Killed by the signal, the shell would report 141.
    EXPECT_EQ(e2e::ReadFile(codeFile), "0\n");
    EXPECT_EQ(e2e::Run(e2e::SaveToolPath() + " --data-dir " + (data.path() / "data").string() +
                       " get stats_boot_count")
                  .output,
              "1\n");
}
