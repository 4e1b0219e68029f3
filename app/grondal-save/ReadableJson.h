#pragma once

#include "services/store/JsonValue.h"

#include <string>

// Indented JSON for people; scalars and keys in the store's own text form.
class ReadableJson
{
public:
    // Appends `value` at the given indent level (two spaces each). A value that has no JSON text
    // (a NaN float) is written as a quoted note, so a dump never stops halfway.
    static void Write(const VQCore::Utils::JsonValue& value, std::string& out, int indent = 0);
    static void WriteTable(const VQCore::Utils::JsonValue::Table& table, std::string& out, int indent = 0);
    // The store's compact text of one value, or the quoted note.
    static std::string Scalar(const VQCore::Utils::JsonValue& value);
};
