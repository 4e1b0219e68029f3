/*
 * Turns a JsonValue into JSON text and checks beforehand whether that would succeed. Writing
 * recurses through WriteValue and WriteTable, which append to one shared string and stop at the
 * first error, so a failed call can leave half a document behind; SerializeTo and SerializeTableTo
 * cut the string back to its old length. CheckValue walks the same tree under the same limits
 * without building text, so a rule changed in one walk must change in the other. Text is written
 * as pure ASCII, with everything else escaped.
 */
#include "services/store/JsonSerializer.h"

#include "services/store/Utf8.h"

#include "engine/math/FloatText.h"

#include <cmath>
#include <cstdio>

namespace VQCore::Utils {

namespace {

// Callers that don't want a reason pass null, so the failure paths report through here without
// checking the pointer themselves.
void SetError(std::string* error, std::string message)
{
    if (error != nullptr)
    {
        *error = std::move(message);
    }
}

void AppendUnitEscape(std::string& out, unsigned unit)
{
    static constexpr char HEX[] = "0123456789abcdef";
    out += "\\u";
    out += HEX[(unit >> 12) & 0xF];
    out += HEX[(unit >> 8) & 0xF];
    out += HEX[(unit >> 4) & 0xF];
    out += HEX[unit & 0xF];
}

// Takes an unsigned char because plain char may be signed: byte 0xC3 would then be negative
// instead of above 126. The range also catches 127, the DEL control character.
bool NeedsEscape(unsigned char c)
{
    return c < 32 || c > 126 || c == '"' || c == '\\';
}

// Alternates between copying a run of plain bytes and handling the one character that ended it. On
// bad UTF-8 it returns with the opening quote and the text so far still in out; the public entry
// points remove them.
bool WriteString(std::string_view text, std::string& out, std::string* error)
{
    out += '"';
    size_t pos = 0;
    while (pos < text.size())
    {
        // Plain runs go in one append: most keys and values are plain ASCII.
        size_t end = pos;
        while (end < text.size() && !NeedsEscape(static_cast<unsigned char>(text[end])))
        {
            ++end;
        }
        out.append(text.data() + pos, end - pos);
        pos = end;
        // The text ended with a plain run, so there is no character at pos to look at.
        if (pos == text.size())
        {
            break;
        }
        const char c = text[pos];
        const char* shortEscape = nullptr;
        switch (c)
        {
        case '"':
            shortEscape = "\\\"";
            break;
        case '\\':
            shortEscape = "\\\\";
            break;
        case '\b':
            shortEscape = "\\b";
            break;
        case '\f':
            shortEscape = "\\f";
            break;
        case '\n':
            shortEscape = "\\n";
            break;
        case '\r':
            shortEscape = "\\r";
            break;
        case '\t':
            shortEscape = "\\t";
            break;
        default:
            break;
        }
        if (shortEscape != nullptr)
        {
            out += shortEscape;
            ++pos;
            continue;
        }
        // What is left is a control character without a short form, DEL, or the start of a
        // multi-byte sequence. Decode reports how many bytes it used, and 0 means they are not
        // valid UTF-8.
        char32_t codePoint = 0;
        const size_t length = Utf8::Decode(text, pos, codePoint);
        if (length == 0)
        {
            SetError(error, "string is not valid UTF-8 at byte " + std::to_string(pos));
            return false;
        }
        if (codePoint >= 0x10000)
        {
            const char32_t offset = codePoint - 0x10000;
            AppendUnitEscape(out, 0xD800 + static_cast<unsigned>(offset >> 10));
            AppendUnitEscape(out, 0xDC00 + static_cast<unsigned>(offset & 0x3FF));
        }
        else
        {
            AppendUnitEscape(out, static_cast<unsigned>(codePoint));
        }
        pos += length;
    }
    out += '"';
    return true;
}

// Shortest text that reads back as the same double, in the form described in the header.
bool WriteFloat(float value, std::string& out, std::string* error)
{
    // JSON has no spelling for infinity or NaN, so these fail the whole document instead of being
    // replaced.
    if (!std::isfinite(value))
    {
        SetError(error, "float is not finite");
        return false;
    }
    const double number = value;
    // Zero is handled apart to keep its sign: negative zero compares equal to 0.0, and only
    // signbit tells them apart.
    if (number == 0.0)
    {
        out += std::signbit(number) ? "-0.0" : "0";
        return true;
    }
    const engine::FloatText::Decimal shortest = engine::FloatText::Shortest(number);
    const std::string_view digits(shortest.digits);
    const int exponent = shortest.exponent;
    if (shortest.negative)
    {
        out += '-';
    }
    // The exponent is that of the first digit. Very large and very small numbers take the exponent
    // form: 2 to the power 50 has exponent 15 and becomes 1.125899906842624E+15, and 2 to the
    // power -20 becomes 9.5367431640625E-07.
    if (exponent >= 15 || exponent < -4)
    {
        out += digits[0];
        out += '.';
        // A lone digit gets a 0 after the point, since JSON requires a digit there.
        out += digits.size() > 1 ? digits.substr(1) : std::string_view("0");
        char expText[16];
        std::snprintf(expText, sizeof(expText), "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out += expText;
    }
    else if (exponent >= 0)
    {
        // Digits before the point. 1.5 has digits 15 and exponent 0, so one digit goes before the
        // point. 100 has the digit 1 and exponent 2, so two zeros are appended, and the result
        // looks the same as the integer 100.
        const size_t integerDigits = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= integerDigits)
        {
            out += digits;
            out.append(integerDigits - digits.size(), '0');
        }
        else
        {
            out += digits.substr(0, integerDigits);
            out += '.';
            out += digits.substr(integerDigits);
        }
    }
    else
    {
        // Values below one: 0.03125 has digits 3125 and exponent -2, so one zero goes between the
        // point and the digits.
        out += "0.";
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out += digits;
    }
    return true;
}

// Declared early because tables and values call each other.
bool WriteValue(const JsonValue& value, std::string& out, int depth, std::string* error);

bool WriteTable(const JsonValue::Table& table, std::string& out, int depth, std::string* error)
{
    // The depth counts the containers around this one, with 0 for the outermost, so exactly
    // MAX_DEPTH containers may be nested. The limit keeps the recursion from exhausting the stack.
    if (depth >= JsonSerializer::MAX_DEPTH)
    {
        SetError(error, "nesting is deeper than " + std::to_string(JsonSerializer::MAX_DEPTH));
        return false;
    }
    out += '{';
    bool first = true;
    for (const auto& [key, member] : table)
    {
        if (!first)
        {
            out += ", ";
        }
        first = false;
        if (!WriteString(key, out, error))
        {
            return false;
        }
        out += ':';
        if (!WriteValue(member, out, depth + 1, error))
        {
            return false;
        }
    }
    out += '}';
    return true;
}

// The switch on the kind is what makes each TryGet dereference valid: the pointer is non-null only
// for the kind that type() reports.
bool WriteValue(const JsonValue& value, std::string& out, int depth, std::string* error)
{
    switch (value.type())
    {
    case JsonValue::Type::NULL_VALUE:
        out += "null";
        return true;
    case JsonValue::Type::BOOL:
        out += *value.TryGet<bool>() ? "true" : "false";
        return true;
    case JsonValue::Type::INT:
        out += std::to_string(*value.TryGet<std::int32_t>());
        return true;
    case JsonValue::Type::LONG:
        out += std::to_string(*value.TryGet<std::int64_t>());
        return true;
    case JsonValue::Type::FLOAT:
        return WriteFloat(*value.TryGet<float>(), out, error);
    case JsonValue::Type::STRING:
        return WriteString(*value.TryGet<std::string>(), out, error);
    case JsonValue::Type::LIST:
    {
        if (depth >= JsonSerializer::MAX_DEPTH)
        {
            SetError(error, "nesting is deeper than " + std::to_string(JsonSerializer::MAX_DEPTH));
            return false;
        }
        out += '[';
        bool first = true;
        for (const JsonValue& item : *value.TryGet<JsonValue::List>())
        {
            if (!first)
            {
                out += ", ";
            }
            first = false;
            if (!WriteValue(item, out, depth + 1, error))
            {
                return false;
            }
        }
        out += ']';
        return true;
    }
    case JsonValue::Type::TABLE:
        return WriteTable(*value.TryGet<JsonValue::Table>(), out, depth, error);
    }
    // Reached only when the kind matches no case; it fails without setting a message.
    return false;
}

// Applies the checks of WriteValue in the same order, so the first problem found is the same one,
// though a bad member name gets its own message here.
bool CheckValue(const JsonValue& value, int depth, std::string* error)
{
    switch (value.type())
    {
    case JsonValue::Type::FLOAT:
        if (!std::isfinite(*value.TryGet<float>()))
        {
            SetError(error, "float is not finite");
            return false;
        }
        return true;
    case JsonValue::Type::STRING:
    {
        size_t offset = 0;
        if (!JsonSerializer::IsValidUtf8(*value.TryGet<std::string>(), &offset))
        {
            SetError(error, "string is not valid UTF-8 at byte " + std::to_string(offset));
            return false;
        }
        return true;
    }
    case JsonValue::Type::LIST:
        if (depth >= JsonSerializer::MAX_DEPTH)
        {
            SetError(error, "nesting is deeper than " + std::to_string(JsonSerializer::MAX_DEPTH));
            return false;
        }
        for (const JsonValue& item : *value.TryGet<JsonValue::List>())
        {
            if (!CheckValue(item, depth + 1, error))
            {
                return false;
            }
        }
        return true;
    case JsonValue::Type::TABLE:
        if (depth >= JsonSerializer::MAX_DEPTH)
        {
            SetError(error, "nesting is deeper than " + std::to_string(JsonSerializer::MAX_DEPTH));
            return false;
        }
        for (const auto& [key, member] : *value.TryGet<JsonValue::Table>())
        {
            size_t offset = 0;
            if (!JsonSerializer::IsValidUtf8(key, &offset))
            {
                SetError(error, "member name is not valid UTF-8 at byte " + std::to_string(offset));
                return false;
            }
            if (!CheckValue(member, depth + 1, error))
            {
                return false;
            }
        }
        return true;
    // Null, booleans and integers can always be written.
    default:
        return true;
    }
}

} // namespace

// Appends to out, keeping what it already holds. On failure out gets its old length back, so a
// caller can go on using the buffer.
bool JsonSerializer::SerializeTo(const JsonValue& value, std::string& out, std::string* error)
{
    const size_t size = out.size();
    if (!WriteValue(value, out, 0, error))
    {
        out.resize(size);
        return false;
    }
    return true;
}

// Takes a bare table so the caller need not wrap it in a JsonValue. The table counts as depth 0,
// just as it would inside one.
bool JsonSerializer::SerializeTableTo(const JsonValue::Table& table, std::string& out, std::string* error)
{
    const size_t size = out.size();
    if (!WriteTable(table, out, 0, error))
    {
        out.resize(size);
        return false;
    }
    return true;
}

std::optional<std::string> JsonSerializer::Serialize(const JsonValue& value, std::string* error)
{
    std::string out;
    if (!SerializeTo(value, out, error))
    {
        return std::nullopt;
    }
    return out;
}

bool JsonSerializer::IsSerializable(const JsonValue& value, std::string* error)
{
    return CheckValue(value, 0, error);
}

// Skips ASCII bytes without decoding, which is valid because no byte of a multi-byte sequence is
// below 0x80. The offset is set only on failure and points at the first byte of the bad sequence.
bool JsonSerializer::IsValidUtf8(std::string_view text, size_t* errorOffset)
{
    size_t pos = 0;
    while (pos < text.size())
    {
        if (static_cast<unsigned char>(text[pos]) < 0x80)
        {
            ++pos;
            continue;
        }
        char32_t codePoint = 0;
        const size_t length = Utf8::Decode(text, pos, codePoint);
        if (length == 0)
        {
            if (errorOffset != nullptr)
            {
                *errorOffset = pos;
            }
            return false;
        }
        pos += length;
    }
    return true;
}

} // namespace VQCore::Utils
