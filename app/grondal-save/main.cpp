// grondal-save: the save-data inspector for a data dir of the game.

#include "SaveInspector.h"
#include "SaveToolOptions.h"

#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Usage errors (unknown command, bad arguments or values), as the game's own flags use.
constexpr int EXIT_USAGE = 2;

// The game's default, so both find the same save without flags.
std::filesystem::path DefaultDataDir()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/')
        return std::filesystem::path(xdg) / "grondal";
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0')
        return std::filesystem::path(home) / ".local" / "share" / "grondal";
    return std::filesystem::current_path() / "grondal-data";
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    SaveToolOptions options;
    std::string error;
    if (!SaveToolOptions::Parse(args, options, error))
    {
        std::fprintf(stderr, "grondal-save: %s\n", error.c_str());
        return EXIT_USAGE;
    }
    if (options.help)
    {
        std::fputs(SaveToolOptions::Usage(), stdout);
        return 0;
    }
    if (options.dataDir.empty())
        options.dataDir = DefaultDataDir().string();

    // The tool reports every failure itself, in one line; the store's own diagnostics would
    // repeat them.
    engine::Log::SetSink([](const engine::LogEntry&) {});
    try
    {
        SaveInspector inspector(stdout, stderr);
        const int code = inspector.Run(options);
        std::fflush(stdout);
        return code;
    } catch (const std::exception& e)
    {
        std::fprintf(stderr, "grondal-save: %s\n", e.what());
        return SaveInspector::EXIT_FAILED;
    }
}
