/*
 * Turns a decoded JSON value into indented text by recursion. Write handles lists and leaves and
 * hands tables to WriteTable, which calls Write for each member one level deeper. Both append to
 * the caller's string, and leaves and keys go through Scalar, so escaping and number text come
 * from the store's serializer.
 */
#include "ReadableJson.h"

#include "services/store/JsonSerializer.h"

using VQCore::Utils::JsonSerializer;
using VQCore::Utils::JsonValue;

namespace {

void NewLine(std::string& out, int indent)
{
    out += '\n';
    out.append(static_cast<size_t>(indent) * 2, ' ');
}

} // namespace

std::string ReadableJson::Scalar(const JsonValue& value)
{
    std::string reason;
    if (std::optional<std::string> text = JsonSerializer::Serialize(value, &reason))
    {
        return *text;
    }
    // Dereferenced without a check, so the note must itself be a string the serializer accepts.
    return *JsonSerializer::Serialize(
        JsonValue("<unwritable " + std::string(JsonValue::TypeName(value.type())) + ": " + reason + ">"));
}

void ReadableJson::WriteTable(const JsonValue::Table& table, std::string& out, int indent)
{
    if (table.empty())
    {
        out += "{}";
        return;
    }
    out += '{';
    bool first = true;
    for (const auto& [key, member] : table)
    {
        // The comma goes before each member but the first, so none trails before the closing
        // brace.
        out += first ? "" : ",";
        first = false;
        NewLine(out, indent + 1);
        out += Scalar(JsonValue(key));
        out += ": ";
        Write(member, out, indent + 1);
    }
    NewLine(out, indent);
    out += '}';
}

void ReadableJson::Write(const JsonValue& value, std::string& out, int indent)
{
    if (const JsonValue::Table* table = value.TryGet<JsonValue::Table>())
    {
        WriteTable(*table, out, indent);
        return;
    }
    const JsonValue::List* list = value.TryGet<JsonValue::List>();
    if (list == nullptr)
    {
        out += Scalar(value);
        return;
    }
    if (list->empty())
    {
        out += "[]";
        return;
    }
    out += '[';
    for (size_t i = 0; i < list->size(); ++i)
    {
        out += i == 0 ? "" : ",";
        NewLine(out, indent + 1);
        Write((*list)[i], out, indent + 1);
    }
    NewLine(out, indent);
    out += ']';
}
