#include "engine/content/JsonFile.h"

#include "engine/content/ContentError.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

std::string LineAndColumn(const std::string& text, size_t byte)
{
    // nlohmann reports the 1-based offset of the byte it stopped at.
    const size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
    size_t line = 1;
    size_t column = 1;
    for (size_t i = 0; i < end; ++i)
    {
        if (text[i] == '\n')
        {
            ++line;
            column = 1;
        }
        else
        {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The library's message without its own prefix and position.
std::string Reason(const std::string& message)
{
    const size_t column = message.find("column ");
    const size_t colon = message.find(": ", column == std::string::npos ? 0 : column);
    return colon == std::string::npos ? message : message.substr(colon + 2);
}

} // namespace

bool JsonFile::Read(const std::string& path, const std::string& displayName, nlohmann::json& out)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        throw ContentError(displayName, "", "the file cannot be read");
    std::ostringstream buffer;
    buffer << stream.rdbuf();
    const std::string text = buffer.str();
    try
    {
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e)
    {
        throw ContentError(displayName, LineAndColumn(text, e.byte), "malformed JSON: " + Reason(e.what()));
    }
    return true;
}

} // namespace engine
