/*
 * Loads a content file and turns its text into a JSON value, or throws a ContentError that says
 * what is wrong and, for errors in the text, where. A hand-written scan first looks for excessive
 * nesting and repeated keys, then the library parses the same text through a handler that records
 * the first error. Depth is reported before syntax and syntax before repeats, and the caller's
 * value is assigned only when none of them is found.
 */
#include "engine/content/JsonFile.h"

#include "engine/content/ContentError.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

using nlohmann::json;

namespace {

// `offset` counts bytes from 0.
std::string LineAndColumn(const std::string& text, size_t offset)
{
    const size_t end = std::min(offset, text.size());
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
    // A syntax error has a position ending in "column 5: " and the reason behind it. The colon is
    // searched from the column on; a message without one, such as a number overflow, loses only
    // its bracketed prefix.
    const size_t column = message.find("column ");
    const size_t colon = message.find(": ", column == std::string::npos ? 0 : column);
    if (colon != std::string::npos)
        return message.substr(colon + 2);
    const size_t bracket = message.find("] ");
    return bracket == std::string::npos ? message : message.substr(bracket + 2);
}

// What a structural pass over the text finds before the library parses it: the first bracket
// beyond the depth limit, and the first key repeated within one object.
struct Structure
{
    std::optional<size_t> tooDeepAt;
    // Both offsets point at the opening quote of the key: for {"a":1,"a":2} first is 1 and again
    // is 7.
    struct Repeat
    {
        std::string key;
        size_t first = 0;
        size_t again = 0;
    };
    std::optional<Repeat> repeat;
};

// Only meaningful for well-formed text; on malformed text the library's error is reported
// instead of a repeat (the depth limit comes first either way, so the library never sees deep
// nesting).
Structure ScanStructure(const std::string& text)
{
    struct Frame
    {
        bool object = false;
        // True where the next string is a key: after the opening brace and after a comma of the
        // object.
        bool expectKey = false;
        // Keys point into the text, or into `decoded` for keys spelled with escapes.
        std::unordered_map<std::string_view, size_t> keys;
    };
    Structure found;
    std::vector<Frame> stack;
    // A deque, because the views in keys must stay valid while more strings are appended.
    std::deque<std::string> decoded;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '"')
        {
            size_t end = i + 1;
            // A backslash takes the next byte with it, so an escaped quote does not end the
            // string. Skipping whole strings also keeps brackets and commas inside them from being
            // counted as structure.
            while (end < text.size() && text[end] != '"')
                end += text[end] == '\\' ? 2 : 1;
            if (end >= text.size())
                return found;
            if (!stack.empty() && stack.back().object && stack.back().expectKey)
            {
                std::string_view key(text.data() + i + 1, end - i - 1);
                if (key.find('\\') != std::string_view::npos)
                {
                    const json spelled = json::parse(text.substr(i, end - i + 1), nullptr, false);
                    if (spelled.is_string())
                        key = decoded.emplace_back(spelled.get<std::string>());
                }
                auto [it, inserted] = stack.back().keys.emplace(key, i);
                if (!inserted && !found.repeat)
                    found.repeat = Structure::Repeat{std::string(it->first), it->second, i};
                stack.back().expectKey = false;
            }
            i = end;
        }
        else if (c == '{' || c == '[')
        {
            // The stack holds the brackets already open, so 256 levels pass and the 257th is
            // reported.
            if (stack.size() >= JsonFile::MAX_DEPTH)
            {
                found.tooDeepAt = i;
                return found;
            }
            stack.push_back(Frame{c == '{', c == '{', {}});
        }
        else if ((c == '}' || c == ']') && !stack.empty())
        {
            stack.pop_back();
        }
        else if (c == ',' && !stack.empty() && stack.back().object)
        {
            stack.back().expectKey = true;
        }
    }
    return found;
}

// The library's DOM builder, keeping the position of the first error instead of throwing.
class PositionedSax : public nlohmann::detail::json_sax_dom_parser<json>
{
public:
    explicit PositionedSax(json& out) : json_sax_dom_parser(out, false) {}

    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e)
    {
        if (!m_error)
            m_error = std::make_pair(position, std::string(e.what()));
        // With exceptions off, the base class notes the failure and returns false, which ends the
        // parse.
        return json_sax_dom_parser::parse_error(position, token, e);
    }

    const std::optional<std::pair<size_t, std::string>>& error() const { return m_error; }

private:
    std::optional<std::pair<size_t, std::string>> m_error;
};

} // namespace

void JsonFile::Parse(const std::string& text, const std::string& displayName, json& out)
{
    const Structure structure = ScanStructure(text);
    if (structure.tooDeepAt)
        throw ContentError(displayName, LineAndColumn(text, *structure.tooDeepAt),
                           "objects and arrays are nested deeper than " + std::to_string(MAX_DEPTH));
    // A local value, so that out keeps its old content when an error is thrown.
    json parsed;
    PositionedSax sax(parsed);
    const bool ok = json::sax_parse(text, &sax);
    if (!ok || sax.error())
    {
        // The library counts the bytes it has read, the offending one included.
        const size_t read = sax.error() ? sax.error()->first : text.size();
        const std::string reason = sax.error() ? Reason(sax.error()->second) : "unexpected end of text";
        throw ContentError(displayName, LineAndColumn(text, read > 0 ? read - 1 : 0),
                           "malformed JSON: " + reason);
    }
    if (structure.repeat)
        throw ContentError(displayName, LineAndColumn(text, structure.repeat->again),
                           "the key \"" + structure.repeat->key +
                               "\" appears twice in one object (first at " +
                               LineAndColumn(text, structure.repeat->first) + ")");
    out = std::move(parsed);
}

bool JsonFile::Read(const std::string& path, const std::string& displayName, json& out)
{
    std::error_code error;
    // With an error code passed in, a path that cannot be examined counts as no file instead of
    // throwing.
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // Exactly 67108864 bytes still pass. If the size cannot be determined, opening the file
    // decides.
    if (!error && size > MAX_FILE_BYTES)
        throw ContentError(displayName, "",
                           "the file is " + std::to_string(size) + " bytes; content files are at most " +
                               std::to_string(MAX_FILE_BYTES) + " bytes");
    // Binary mode leaves line ends untranslated, so reported positions match the bytes of the
    // file.
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        throw ContentError(displayName, "", "the file cannot be read");
    std::ostringstream buffer;
    buffer << stream.rdbuf();
    Parse(buffer.str(), displayName, out);
    return true;
}

} // namespace engine
