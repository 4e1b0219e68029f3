#pragma once

#include "services/store/JsonValue.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VQCore::Utils {

// The store's JSON codec. Its text rules are part of the save format, so they are fixed here
// rather than left to a general JSON library.
//
// Writing (compact): members as "key":value separated by ", ", list items separated by ", ",
// table members in key order. Strings escape \" \\ \b \f \n \r \t, keep characters 32 to 126 and
// write every other character as \u plus four lower-case hex digits (UTF-16 units, so characters
// beyond the BMP become a surrogate pair). Integers are written as their decimal digits. A float
// is written in the shortest text that reads back as the same double; integral values without a
// fraction (3.0 is "3"), -0 as "-0.0", and magnitudes from 1e15 up or below 1e-4 in exponent form
// whose mantissa always holds a "." ("1.0E+15", "1.5E-05").
//
// Reading: standard JSON. A number token is the longest run of "0123456789+-.eE". A token with
// ".", "e" or "E" is a 32-bit float; any other token is an integer, held as 32-bit when it fits
// and as 64-bit otherwise; a float beyond the float range (other writers produce "1.0E+39") is
// read as the nearest finite float, and said so; an integer beyond 64 bits, text that is not
// UTF-8 and nesting deeper than MAX_DEPTH are errors. \u escapes of lone surrogates (older
// writers produced them) read as U+FFFD.
class JsonSerializer
{
public:
    // Lists and tables inside one another; the store's documents need three.
    static constexpr int MAX_DEPTH = 64;

    // nullopt, with the reason in error, for a value that has no JSON text: a NaN or infinite
    // float, a string that is not UTF-8, nesting deeper than MAX_DEPTH.
    static std::optional<std::string> Serialize(const JsonValue& value, std::string* error = nullptr);
    // The same, appending to out; out is unchanged on failure.
    static bool SerializeTo(const JsonValue& value, std::string& out, std::string* error = nullptr);
    static bool SerializeTableTo(const JsonValue::Table& table, std::string& out,
                                 std::string* error = nullptr);

    // nullopt, with the reason and byte offset in error, for text that is not one JSON value
    // (surrounding white space allowed).
    static std::optional<JsonValue> Deserialize(std::string_view text, std::string* error = nullptr);
    // Deserialize, adding one line to mends for every value read as the nearest one that fits
    // ("number '1.0E+39' at offset 7 is beyond the float range; read as 3.4028235E+38").
    static std::optional<JsonValue> DeserializeMending(std::string_view text, std::vector<std::string>& mends,
                                                       std::string* error = nullptr);

    // Whether the value can be written: the checks of Serialize without building the text.
    static bool IsSerializable(const JsonValue& value, std::string* error = nullptr);

    static bool IsValidUtf8(std::string_view text, size_t* errorOffset = nullptr);
};

} // namespace VQCore::Utils
