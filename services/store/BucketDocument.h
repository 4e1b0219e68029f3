#pragma once

#include "services/store/JsonValue.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VQCore::SaveData {

// The stored text of one bucket: a JSON object {"compressed":true, "data":D, "version":V} where
// D is Base64 of the gzip of the table's JSON text and V the application version (written, never
// read). A text without "compressed", or with it false, is the table itself (the uncompressed
// form, also the fallback when compression fails).
class BucketDocument
{
public:
    static std::optional<std::string> Encode(const Utils::JsonValue::Table& table,
                                             std::string* error = nullptr);
    static std::optional<std::string> EncodeUncompressed(const Utils::JsonValue::Table& table,
                                                         std::string* error = nullptr);
    // The table of a stored text; empty text is an empty table. nullopt, with the reason, for text
    // that is not a JSON object, a "compressed" that is not a bool, or a compressed "data" that is
    // missing, not a string, or does not decode to a JSON object.
    static std::optional<Utils::JsonValue::Table> Decode(std::string_view text, std::string* error = nullptr);
    // Decode, adding a line to mends for each value read with a mend (see
    // JsonSerializer::DeserializeMending).
    static std::optional<Utils::JsonValue::Table>
    DecodeMending(std::string_view text, std::vector<std::string>& mends, std::string* error = nullptr);
};

} // namespace VQCore::SaveData
