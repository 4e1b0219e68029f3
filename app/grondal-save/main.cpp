// grondal-save: the save-data inspector for a data dir of the game.

#include "SaveInspector.h"
#include "SaveToolOptions.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

namespace {

// Usage errors (unknown command, bad arguments or values), as the game's own flags use.
constexpr int EXIT_USAGE = 2;

int Run(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    SaveToolOptions options;
    std::string error;
    if (!SaveToolOptions::Parse(args, options, &error))
    {
        std::fprintf(stderr, "grondal-save: %s\n", error.c_str());
        return EXIT_USAGE;
    }
    if (options.help)
    {
        std::fputs(SaveToolOptions::Usage(), stdout);
        return 0;
    }
    // The game's default, so both find the same save without flags.
    if (options.dataDir.empty())
        options.dataDir = engine::Application::DefaultPersistentDataPath();

    // The tool reports every failure itself, in one line; the store's own diagnostics would
    // repeat them.
    engine::Log::SetSink([](const engine::LogEntry&) {});
    SaveInspector inspector(stdout, stderr);
    const int code = inspector.Run(options);
    std::fflush(stdout);
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    try
    {
        return Run(argc, argv);
    } catch (const std::bad_alloc&)
    {
        std::fprintf(stderr, "grondal-save: out of memory\n");
        return SaveInspector::EXIT_FAILED;
    } catch (const std::exception& e)
    {
        std::fprintf(stderr, "grondal-save: %s\n", e.what());
        return SaveInspector::EXIT_FAILED;
    }
}
