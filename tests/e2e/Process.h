#pragma once

// Running the shipped programs from end-to-end tests.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace e2e {

struct ProcessResult
{
    int exitCode = -1;  // -1 when the program did not exit by itself
    std::string output; // what it wrote on standard output
};

// Runs a shell command and collects its standard output.
inline ProcessResult Run(const std::string& command)
{
    ProcessResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return result;
    std::array<char, 4096> buffer{};
    size_t read = 0;
    while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.output.append(buffer.data(), read);
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// The save inspector sits next to the game.
inline std::string SaveToolPath()
{
    return (std::filesystem::path(GRONDAL_APP).parent_path() / "grondal-save").string();
}

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

inline size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// The frames of the trace lines "F<frame> <rest>" whose rest starts with `what`.
inline std::vector<long> Frames(const std::string& trace, const std::string& what)
{
    std::vector<long> frames;
    std::istringstream lines(trace);
    std::string line;
    while (std::getline(lines, line))
    {
        const size_t space = line.find(' ');
        if (line.size() < 2 || line[0] != 'F' || space == std::string::npos)
            continue;
        if (line.compare(space + 1, what.size(), what) == 0)
            frames.push_back(std::stol(line.substr(1, space - 1)));
    }
    return frames;
}

} // namespace e2e
