#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Command-line options of the game.
struct Options
{
    bool headless = false;
    std::optional<int64_t> frames;
    std::optional<float> fixedDt;
    uint64_t seed = 1;
    std::string dataDir;
    std::string contentDir;
    std::string scriptFile;
    std::string screenshotFile;
    bool trace = false;
    bool verbose = false;
    bool bench = false;
    int width = 1280;
    int height = 720;
    bool help = false;

    // Fills `options` from argv; on a bad flag or value returns false and
    // sets `error` to one line naming it.
    static bool Parse(const std::vector<std::string>& args, Options& options, std::string* error = nullptr);
    static const char* Usage();
};
