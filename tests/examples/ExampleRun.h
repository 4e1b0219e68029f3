#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

namespace examples_test {

struct ExampleRun
{
    int exitCode = -1;  // -1 when the program did not exit by itself
    std::string output; // standard output
};

// Runs an example program by name with arguments (a shell fragment) and environment settings
// (VAR=value ...); standard error is dropped. The GL driver keeps allocations for the life of the
// process, so drawing runs turn the sanitizer's leak check off.
inline ExampleRun RunExample(const std::string& name, const std::string& arguments,
                             const std::string& env = {})
{
    const std::string command =
        env + " " GRONDAL_EXAMPLES_BIN "/example-" + name + " " + arguments + " 2>/dev/null";
    ExampleRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    std::array<char, 4096> buffer{};
    size_t read = 0;
    while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.output.append(buffer.data(), read);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A PNG file: the signature and a size beyond the header.
inline bool IsPng(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::array<char, 8> signature{};
    file.read(signature.data(), signature.size());
    file.seekg(0, std::ios::end);
    return file.good() && std::string(signature.data(), 8) == "\x89PNG\r\n\x1a\n" && file.tellg() > 1000;
}

} // namespace examples_test
