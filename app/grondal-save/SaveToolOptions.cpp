/*
 * Turns the argument list into checked options or one line of error text. ParseInto separates
 * flags from positional arguments, checks the command against the COMMANDS table, and for set
 * converts the value through ParseType and ParseValue. All of this happens before any storage is
 * opened, and the inspector relies on it when it indexes args or reads the typed value without
 * checking again. The first problem found ends the parse.
 */
#include "SaveToolOptions.h"

#include "engine/math/FloatText.h"
#include "services/store/JsonSerializer.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <optional>
#include <type_traits>

namespace {

// How many positional arguments a command takes, counting neither its own name nor flags; set
// therefore has exactly two, the key and the value.
struct CommandShape
{
    const char* name;
    size_t minArgs;
    size_t maxArgs;
    const char* arguments; // for the error line
};

// A command not in this table is rejected. A new one also needs a branch in SaveInspector, and its
// place in the usage text and in the message for a missing command.
constexpr CommandShape COMMANDS[] = {
    {"list", 0, 0, ""},
    {"get", 1, 2, "KEY [SUBKEY]"},
    {"set", 2, 2, "KEY VALUE --type int|long|float|bool|string [--sub SUBKEY]"},
    {"delete", 1, 2, "KEY [SUBKEY]"},
    {"dump", 0, 0, ""},
    {"check", 0, 0, ""},
    {"decode", 0, 0, ""},
    {"encode", 0, 0, ""},
};

// The result points into the constant table, so it stays valid for the whole run; null means the
// name is unknown.
const CommandShape* FindCommand(const std::string& name)
{
    for (const CommandShape& shape : COMMANDS)
    {
        if (name == shape.name)
        {
            return &shape;
        }
    }
    return nullptr;
}

// For integers the number must fill the whole text and fit the type: "12x" stops before the end
// and fails, and so does an empty text. The output may already be changed on failure, as "12x"
// stores 12 before it is refused.
template <class T> bool ParseWhole(const std::string& text, T& out)
{
    if constexpr (std::is_floating_point_v<T>)
    {
        return engine::FloatText::Parse(text, out) == std::errc();
    }
    else
    {
        const char* end = text.data() + text.size();
        const auto result = std::from_chars(text.data(), end, out);
        return !text.empty() && result.ec == std::errc() && result.ptr == end;
    }
}

std::optional<SaveToolOptions::ValueType> ParseType(const std::string& text)
{
    using ValueType = SaveToolOptions::ValueType;
    if (text == "int")
        return ValueType::INT;
    if (text == "long")
        return ValueType::LONG;
    if (text == "float")
        return ValueType::FLOAT;
    if (text == "bool")
        return ValueType::BOOL;
    if (text == "string")
        return ValueType::STRING;
    return std::nullopt;
}

// The caller sets value.type first; it picks the rule and the one field that is filled.
bool ParseValue(const std::string& text, SaveToolOptions::TypedValue& value, std::string& error)
{
    using ValueType = SaveToolOptions::ValueType;
    switch (value.type)
    {
    case ValueType::INT:
        if (!ParseWhole(text, value.intValue))
        {
            error = "'" + text + "' is not a 32-bit integer (-2147483648 to 2147483647)";
            return false;
        }
        return true;
    case ValueType::LONG:
        if (!ParseWhole(text, value.longValue))
        {
            error = "'" + text + "' is not a 64-bit integer";
            return false;
        }
        return true;
    case ValueType::FLOAT:
        // The finite test runs only after a successful parse, so an infinity or NaN is refused
        // even if the parser takes it.
        if (!ParseWhole(text, value.floatValue) || !std::isfinite(value.floatValue))
        {
            error = "'" + text + "' is not a finite 32-bit float (like 0.5 or -3)";
            return false;
        }
        return true;
    case ValueType::BOOL:
        // The match is exact and in lower case, so "True" is refused.
        if (text == "true" || text == "1")
            value.boolValue = true;
        else if (text == "false" || text == "0")
            value.boolValue = false;
        else
        {
            error = "'" + text + "' is not a bool (true, false, 1 or 0)";
            return false;
        }
        return true;
    case ValueType::STRING:
        if (!VQCore::Utils::JsonSerializer::IsValidUtf8(text))
        {
            error = "the string value is not UTF-8";
            return false;
        }
        value.stringValue = text;
        return true;
    }
    return false;
}

} // namespace

const char* SaveToolOptions::Usage()
{
    return "usage: grondal-save [--data-dir DIR] COMMAND [ARGS]\n"
           "  list                      buckets and the keys stored in them\n"
           "  get KEY [SUBKEY]          one value, as the store's JSON\n"
           "  set KEY VALUE --type int|long|float|bool|string [--sub SUBKEY]\n"
           "                            write one value and save\n"
           "  delete KEY [SUBKEY]       remove one value and save\n"
           "  dump                      every bucket decoded to readable JSON\n"
           "  check                     decode every bucket; exit 1 if any is corrupt\n"
           "  decode                    a stored bucket document on stdin -> its table on stdout\n"
           "  encode                    a table on stdin -> a stored bucket document on stdout\n"
           "  --data-dir DIR            the game's data dir (default $XDG_DATA_HOME/grondal or\n"
           "                            ~/.local/share/grondal); never changed while the game runs\n"
           "  --help                    this text\n"
           "set and delete load the save as the game does (including its one-time migrations)\n"
           "and write it back; the other commands only read.\n";
}

namespace {

// Fills the options as it goes, so after a failure they may hold part of the command line and
// should not be used.
bool ParseInto(const std::vector<std::string>& args, SaveToolOptions& o, std::string& error)
{
    // Optional so that a missing --type differs from an empty one, which is reported as a wrong
    // type.
    std::optional<std::string> typeText;
    bool hasSub = false;
    bool flagsEnded = false;
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& arg = args[i];
        // Apart from -h, a single dash does not make a flag, so "set KEY -3 --type int" takes -3
        // as the value. After a bare "--" everything is positional, even text that starts with two
        // dashes.
        const bool isFlag = !flagsEnded && (arg.rfind("--", 0) == 0 || arg == "-h");
        if (!isFlag)
        {
            positional.push_back(arg);
            continue;
        }
        // Takes the next argument whatever it looks like, even one starting with dashes, and moves
        // the loop index past it so it is not read again as a flag or command.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size())
            {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        if (arg == "--")
            flagsEnded = true;
        else if (arg == "--help" || arg == "-h")
            o.help = true;
        else if (arg == "--data-dir")
        {
            if (!value(o.dataDir))
                return false;
            // An empty folder is refused because an empty dataDir later stands for the game's
            // default, which would open a different save than the one asked for.
            if (o.dataDir.empty())
            {
                error = "--data-dir needs a folder";
                return false;
            }
        }
        else if (arg == "--type")
        {
            typeText.emplace();
            if (!value(*typeText))
                return false;
        }
        else if (arg == "--sub")
        {
            // Remembered apart from the text, since an empty --sub leaves subKey looking as if the
            // flag was never given.
            hasSub = true;
            if (!value(o.subKey))
                return false;
        }
        else
        {
            error = "unknown flag '" + arg + "' (see --help)";
            return false;
        }
    }
    // Help skips the checks below, so it works with no command or an unknown one; a bad flag has
    // already failed in the loop.
    if (o.help)
    {
        return true;
    }
    if (positional.empty())
    {
        error = "no command given (list, get, set, delete, dump, check, decode or encode; see --help)";
        return false;
    }
    o.command = positional.front();
    o.args.assign(positional.begin() + 1, positional.end());
    const CommandShape* shape = FindCommand(o.command);
    if (shape == nullptr)
    {
        error = "unknown command '" + o.command + "' (see --help)";
        return false;
    }
    // For example, "get" alone has 0 arguments against a minimum of 1 and gives "get is missing
    // arguments: get KEY [SUBKEY]", while "list x" ends in "it takes none".
    if (o.args.size() < shape->minArgs || o.args.size() > shape->maxArgs)
    {
        error = o.command +
                (o.args.size() < shape->minArgs ? " is missing arguments" : " has too many arguments");
        error += shape->arguments[0] != '\0' ? std::string(": ") + o.command + " " + shape->arguments
                                             : std::string(": it takes none");
        return false;
    }
    if (o.command != "set")
    {
        if (typeText || hasSub)
        {
            error = std::string(typeText ? "--type" : "--sub") + " goes only with set";
            return false;
        }
        return true;
    }
    if (!typeText)
    {
        error = "set needs --type int|long|float|bool|string";
        return false;
    }
    const std::optional<SaveToolOptions::ValueType> type = ParseType(*typeText);
    if (!type)
    {
        error = "--type must be int, long, float, bool or string, got '" + *typeText + "'";
        return false;
    }
    o.value.type = *type;
    // args[1] exists because set takes exactly two arguments, and the type must be stored before
    // this call, which switches on it.
    return ParseValue(o.args[1], o.value, error);
}

} // namespace

// The text is gathered locally so that a caller may pass no error string; one that is passed stays
// untouched on success.
bool SaveToolOptions::Parse(const std::vector<std::string>& args, SaveToolOptions& o, std::string* error)
{
    std::string problem;
    if (ParseInto(args, o, problem))
        return true;
    if (error != nullptr)
        *error = std::move(problem);
    return false;
}
