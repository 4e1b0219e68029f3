#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Command line of the save inspector: one command, its arguments, and flags anywhere.
struct SaveToolOptions
{
    // The kinds a value can be written as; the store keeps each in its own form.
    enum class ValueType
    {
        INT,
        LONG,
        FLOAT,
        BOOL,
        STRING,
    };

    // A `set` value, checked before anything is opened.
    struct TypedValue
    {
        ValueType type = ValueType::STRING;
        std::int32_t intValue = 0;
        std::int64_t longValue = 0;
        float floatValue = 0.0f;
        bool boolValue = false;
        std::string stringValue;
    };

    std::string command;
    std::vector<std::string> args;
    std::string dataDir; // empty: the game's default
    std::string subKey;
    TypedValue value; // set only
    bool help = false;

    // Fills `options`; on a bad command, flag, argument count or value returns false and sets
    // `error` to one line naming it.
    static bool Parse(const std::vector<std::string>& args, SaveToolOptions& options,
                      std::string* error = nullptr);
    static const char* Usage();
};
