#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// Reads one content file. Internal to the content module.
class JsonFile
{
public:
    // Objects and arrays inside one another; the shipped content needs about fifteen.
    static constexpr size_t MAX_DEPTH = 256;
    // Bigger files are refused before they are read.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 64u << 20;

    // False when there is no regular file at `path`. Malformed JSON, a number beyond the double
    // range, nesting deeper than MAX_DEPTH and a key repeated in one object are a ContentError
    // naming `displayName` with the line and column.
    static bool Read(const std::string& path, const std::string& displayName, nlohmann::json& out);
    // The same checks on text already in memory.
    static void Parse(const std::string& text, const std::string& displayName, nlohmann::json& out);
};

} // namespace engine
