#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace engine {

// Reads one content file. Internal to the content module.
class JsonFile
{
public:
    // False when there is no regular file at `path`. Malformed JSON is a
    // ContentError naming `displayName` with the line and column.
    static bool Read(const std::string& path, const std::string& displayName, nlohmann::json& out);
};

} // namespace engine
