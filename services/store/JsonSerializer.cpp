/*
 * Turns JsonValue trees into JSON text and back. Writing walks the tree through WriteValue and
 * WriteTable, which append to one string and pass the depth down; the public entry points cut that
 * string back to its old length on failure. Reading checks the whole text for UTF-8 first, then
 * runs the recursive Reader, whose functions share one position. CheckValue walks a tree under the
 * writer's rules without producing text, so the two must stay in step. The first failure ends the
 * work, and its reason goes to the optional error string.
 */
#include "services/store/JsonSerializer.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace VQCore::Utils {

namespace {

void SetError(std::string* error, std::string message)
{
    if (error != nullptr)
    {
        *error = std::move(message);
    }
}

// Decodes one UTF-8 sequence at text[pos]; returns its length, 0 when it is malformed
// (truncated, overlong, a surrogate, beyond U+10FFFF).
size_t DecodeUtf8(std::string_view text, size_t pos, char32_t& codePoint)
{
    // Where char is signed, a byte such as 0xC3 would be negative and pass the ASCII test below;
    // the cast prevents that.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80)
    {
        codePoint = lead;
        return 1;
    }
    size_t length = 0;
    // The smallest code point that needs this length; a smaller result is an overlong form. C0 80
    // decodes to 0 and fails against 0x80.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0)
    {
        length = 2;
        codePoint = lead & 0x1F;
        minimum = 0x80;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        length = 3;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        length = 4;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    }
    else
    {
        // 80 to BF are continuation bytes with no lead before them, and F8 to FF start no UTF-8
        // sequence.
        return 0;
    }
    // Tested before the loop so that byte() never reads past the end.
    if (pos + length > text.size())
    {
        return 0;
    }
    for (size_t i = 1; i < length; ++i)
    {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80)
        {
            return 0;
        }
        // Each continuation byte adds six bits: for C3 A9 the lead leaves 3, and 3 << 6 | 0x29 is
        // 0xE9.
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
    {
        return 0;
    }
    return length;
}

// Checks nothing itself: the caller must pass a code point up to U+10FFFF that is not a surrogate.
// The limits match the minimums in DecodeUtf8; U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t codePoint)
{
    if (codePoint < 0x80)
    {
        out += static_cast<char>(codePoint);
    }
    else if (codePoint < 0x800)
    {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else if (codePoint < 0x10000)
    {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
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

// Bytes above 126 count as well, which keeps the written text pure ASCII.
bool NeedsEscape(unsigned char c)
{
    return c < 32 || c > 126 || c == '"' || c == '\\';
}

// Writes both member names and string values. On malformed UTF-8 it returns false with part of the
// string already in out; SerializeTo and SerializeTableTo remove that part.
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
        char32_t codePoint = 0;
        const size_t length = DecodeUtf8(text, pos, codePoint);
        if (length == 0)
        {
            SetError(error, "string is not valid UTF-8 at byte " + std::to_string(pos));
            return false;
        }
        if (codePoint >= 0x10000)
        {
            // Such a character takes two escapes, a surrogate pair. For U+1F600 the offset is
            // 0xF600; its upper bits 0x3D give 0xD83D and its low ten bits 0x200 give 0xDE00.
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
    // JSON has no number form for NaN or infinity.
    if (!std::isfinite(value))
    {
        SetError(error, "float is not finite");
        return false;
    }
    // The widening is exact, but the digits are then the shortest for the double, not for the
    // float: 0.1f is written as 0.10000000149011612.
    const double number = value;
    if (number == 0.0)
    {
        // "-0.0" keeps its point because the Reader would take "-0" as an integer and lose the
        // sign.
        out += std::signbit(number) ? "-0.0" : "0";
        return true;
    }
    char buffer[64];
    // Scientific form has one digit before the point whatever the size of the number, so digits
    // and exponent can be taken apart the same way each time: 1234.5 gives "1.2345e+03".
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), number, std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    // text is "[-]d[.ddd]e(+|-)XX": split into sign, significant digits and decimal exponent.
    const size_t ePos = text.find('e');
    const bool negative = text[0] == '-';
    // The shortest form of a double has at most 17 significant digits, so they fit.
    char digitBuffer[32];
    size_t digitCount = 0;
    for (size_t i = negative ? 1 : 0; i < ePos; ++i)
    {
        if (text[i] != '.')
        {
            digitBuffer[digitCount++] = text[i];
        }
    }
    const std::string_view digits(digitBuffer, digitCount);
    int exponent = 0;
    // from_chars refuses a leading '+', so that sign is stepped over, while a '-' is left for it
    // to read.
    std::from_chars(text.data() + ePos + (text[ePos + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    exponent);
    if (negative)
    {
        out += '-';
    }
    // Exponents from -4 to 14 are written out in full, the rest in E form with at least two
    // exponent digits: 2^50 gives "1.125899906842624E+15" and 2^-14 gives "6.103515625E-05".
    if (exponent >= 15 || exponent < -4)
    {
        out += digits[0];
        out += '.';
        out += digits.size() > 1 ? digits.substr(1) : std::string_view("0");
        char expText[16];
        std::snprintf(expText, sizeof(expText), "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out += expText;
    }
    else if (exponent >= 0)
    {
        // With exponent 3, 1234.5 has four integer digits and becomes "1234" plus ".5"; 1200 has
        // the digits "12" and gets two zeros. A whole number is written without a point, so the
        // Reader returns it as an integer type.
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
        // 0.0625 has the digits "625" and exponent -2, so one zero goes between the point and the
        // digits.
        out += "0.";
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out += digits;
    }
    return true;
}

// Declared ahead because WriteTable and WriteValue call each other for nested values.
bool WriteValue(const JsonValue& value, std::string& out, std::string* error, int depth);

// Fixes the layout of an object: members in the table's order, no space around ':' and ", "
// between members. BucketDocument::Encode writes its outer object by hand in this layout, so a
// change here has to be made there too.
bool WriteTable(const JsonValue::Table& table, std::string& out, std::string* error, int depth)
{
    // depth is the number of enclosing containers, 0 at the root. The limit bounds the recursion,
    // and the Reader applies the same one, so nesting that can be written can also be read.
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
        if (!WriteValue(member, out, error, depth + 1))
        {
            return false;
        }
    }
    out += '}';
    return true;
}

// The TryGet calls below ask for the type that the case has just established, so their pointers
// are used without a null test.
bool WriteValue(const JsonValue& value, std::string& out, std::string* error, int depth)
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
    // LONG and INT look the same in the text, so a LONG holding 5 comes back from the Reader as an
    // INT.
    case JsonValue::Type::LONG:
        out += std::to_string(*value.TryGet<std::int64_t>());
        return true;
    case JsonValue::Type::FLOAT:
        return WriteFloat(*value.TryGet<float>(), out, error);
    case JsonValue::Type::STRING:
        return WriteString(*value.TryGet<std::string>(), out, error);
    case JsonValue::Type::LIST:
    {
        // Lists have their depth test here; the one for tables is inside WriteTable, because
        // SerializeTableTo enters there directly.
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
            if (!WriteValue(item, out, error, depth + 1))
            {
                return false;
            }
        }
        out += ']';
        return true;
    }
    case JsonValue::Type::TABLE:
        return WriteTable(*value.TryGet<JsonValue::Table>(), out, error, depth);
    }
    // Reached only when the type matches no case above, so nothing has been written.
    return false;
}

// Tells whether WriteValue would accept a value, without building text. It refuses the same
// things: floats that are not finite, malformed UTF-8 in strings or member names, and nesting at
// the limit. A rule added to the writer belongs here too, or a value could pass this check and
// still fail when it is written.
bool CheckValue(const JsonValue& value, std::string* error, int depth)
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
            if (!CheckValue(item, error, depth + 1))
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
            // The writer sends names through WriteString, which refuses bad UTF-8, so names need
            // the check as much as values.
            if (!JsonSerializer::IsValidUtf8(key, &offset))
            {
                SetError(error, "member name is not valid UTF-8 at byte " + std::to_string(offset));
                return false;
            }
            if (!CheckValue(member, error, depth + 1))
            {
                return false;
            }
        }
        return true;
    // The remaining types, null, bool and the integers, hold nothing that JSON cannot express.
    default:
        return true;
    }
}

// Reads one text by recursive descent. ReadValue and the functions it calls start with m_pos on
// the first character of their item and leave it just past the last. On failure m_pos stays at the
// place to report. Nothing resets the position, so a Reader serves for one document.
class Reader
{
public:
    explicit Reader(std::string_view text) : m_text(text) {}

    std::optional<JsonValue> ReadDocument(std::string* error)
    {
        JsonValue value;
        SkipWhiteSpace();
        if (!ReadValue(value, 0))
        {
            SetError(error, m_error + " at offset " + std::to_string(m_pos));
            return std::nullopt;
        }
        // The value must be the whole text apart from white space: "1 2" fails at offset 2.
        SkipWhiteSpace();
        if (m_pos != m_text.size())
        {
            SetError(error, "unexpected text after the value at offset " + std::to_string(m_pos));
            return std::nullopt;
        }
        return value;
    }

private:
    // Returns false so that callers can fail in one statement. Outer levels pass the false on
    // without setting a new message, so the innermost reason is the one reported.
    bool Fail(std::string message)
    {
        m_error = std::move(message);
        return false;
    }

    // Skips just the four characters JSON allows; a form feed or a byte order mark is left in
    // place and then refused.
    void SkipWhiteSpace()
    {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t' ||
                                         m_text[m_pos] == '\n' || m_text[m_pos] == '\r'))
        {
            ++m_pos;
        }
    }

    // The first character decides the kind of value. out is assigned only after the item has been
    // read whole, so a failed read leaves it as it was.
    bool ReadValue(JsonValue& out, int depth)
    {
        if (m_pos >= m_text.size())
        {
            return Fail("unexpected end of text");
        }
        const char c = m_text[m_pos];
        switch (c)
        {
        case '{':
            return ReadTable(out, depth);
        case '[':
            return ReadList(out, depth);
        case '"':
        {
            std::string text;
            if (!ReadString(text))
            {
                return false;
            }
            out = JsonValue(std::move(text));
            return true;
        }
        case 't':
            return ReadLiteral("true", JsonValue(true), out);
        case 'f':
            return ReadLiteral("false", JsonValue(false), out);
        case 'n':
            return ReadLiteral("null", JsonValue(), out);
        default:
            // Signs, points and exponent letters also lead to ReadNumber, so a token such as "+-1"
            // is reported whole as a bad number.
            if (IsNumberChar(c))
            {
                return ReadNumber(out);
            }
            // Bytes outside printable ASCII appear as '?', which keeps a lone piece of a UTF-8
            // character out of the message.
            return Fail(std::string("unexpected character '") +
                        (c >= 32 && c <= 126 ? std::string(1, c) : "?") + "'");
        }
    }

    // Compares only as many characters as the word has: "trueish" matches here, and the caller
    // then fails on the "ish" that follows.
    bool ReadLiteral(std::string_view word, JsonValue value, JsonValue& out)
    {
        if (m_text.substr(m_pos, word.size()) != word)
        {
            return Fail("unknown literal");
        }
        m_pos += word.size();
        out = std::move(value);
        return true;
    }

    bool ReadTable(JsonValue& out, int depth)
    {
        // Tested before reading any member, so very deep text fails with a reason instead of using
        // up the stack.
        if (depth >= JsonSerializer::MAX_DEPTH)
        {
            return Fail("nesting is deeper than " + std::to_string(JsonSerializer::MAX_DEPTH));
        }
        ++m_pos;
        JsonValue::Table table;
        SkipWhiteSpace();
        // The empty object is handled before the loop because the loop demands a name on each
        // round. That is also why {"a":1,} fails with "expected a member name".
        if (m_pos < m_text.size() && m_text[m_pos] == '}')
        {
            ++m_pos;
            out = JsonValue(std::move(table));
            return true;
        }
        while (true)
        {
            SkipWhiteSpace();
            if (m_pos >= m_text.size() || m_text[m_pos] != '"')
            {
                return Fail("expected a member name");
            }
            std::string key;
            if (!ReadString(key))
            {
                return false;
            }
            SkipWhiteSpace();
            if (m_pos >= m_text.size() || m_text[m_pos] != ':')
            {
                return Fail("expected ':'");
            }
            ++m_pos;
            SkipWhiteSpace();
            JsonValue member;
            if (!ReadValue(member, depth + 1))
            {
                return false;
            }
            // Members usually come sorted (our writer sorts them): append at the end when they do.
            // A repeated name keeps the last value, as older readers did.
            if (table.empty() || std::prev(table.end())->first < key)
            {
                // An equal name must not come this way, since emplace_hint would leave the earlier
                // value in place. {"a":1, "a":2} takes the other branch and ends with 2.
                table.emplace_hint(table.end(), std::move(key), std::move(member));
            }
            else
            {
                table.insert_or_assign(std::move(key), std::move(member));
            }
            SkipWhiteSpace();
            if (m_pos < m_text.size() && m_text[m_pos] == ',')
            {
                ++m_pos;
                continue;
            }
            if (m_pos < m_text.size() && m_text[m_pos] == '}')
            {
                ++m_pos;
                out = JsonValue(std::move(table));
                return true;
            }
            return Fail("expected ',' or '}'");
        }
    }

    // Works like ReadTable without the names. In [1,] the comma leads to another ReadValue, which
    // refuses the ']'.
    bool ReadList(JsonValue& out, int depth)
    {
        if (depth >= JsonSerializer::MAX_DEPTH)
        {
            return Fail("nesting is deeper than " + std::to_string(JsonSerializer::MAX_DEPTH));
        }
        ++m_pos;
        JsonValue::List list;
        SkipWhiteSpace();
        if (m_pos < m_text.size() && m_text[m_pos] == ']')
        {
            ++m_pos;
            out = JsonValue(std::move(list));
            return true;
        }
        while (true)
        {
            SkipWhiteSpace();
            JsonValue item;
            if (!ReadValue(item, depth + 1))
            {
                return false;
            }
            list.push_back(std::move(item));
            SkipWhiteSpace();
            if (m_pos < m_text.size() && m_text[m_pos] == ',')
            {
                ++m_pos;
                continue;
            }
            if (m_pos < m_text.size() && m_text[m_pos] == ']')
            {
                ++m_pos;
                out = JsonValue(std::move(list));
                return true;
            }
            return Fail("expected ',' or ']'");
        }
    }

    // Builds the unit four bits at a time from digits of either case: "00e9" gives 0xE9. m_pos
    // moves only once all four digits are good, so an error points at the first of them.
    bool ReadHexUnit(unsigned& unit)
    {
        if (m_pos + 4 > m_text.size())
        {
            return Fail("truncated \\u escape");
        }
        unit = 0;
        for (size_t i = 0; i < 4; ++i)
        {
            const char h = m_text[m_pos + i];
            unit <<= 4;
            if (h >= '0' && h <= '9')
            {
                unit |= static_cast<unsigned>(h - '0');
            }
            else if (h >= 'a' && h <= 'f')
            {
                unit |= static_cast<unsigned>(h - 'a' + 10);
            }
            else if (h >= 'A' && h <= 'F')
            {
                unit |= static_cast<unsigned>(h - 'A' + 10);
            }
            else
            {
                return Fail("bad \\u escape");
            }
        }
        m_pos += 4;
        return true;
    }

    // m_pos is at the opening quote. The text was checked to be UTF-8 before reading.
    bool ReadString(std::string& out)
    {
        ++m_pos;
        while (true)
        {
            if (m_pos >= m_text.size())
            {
                return Fail("unterminated string");
            }
            const char c = m_text[m_pos];
            if (c == '"')
            {
                ++m_pos;
                return true;
            }
            // JSON requires control characters to be escaped, so a raw line break between the
            // quotes is an error.
            if (static_cast<unsigned char>(c) < 32)
            {
                return Fail("control character in a string");
            }
            if (c != '\\')
            {
                // Plain runs go in one append.
                size_t end = m_pos + 1;
                // Multi-byte characters are copied with the run: their bytes are 0x80 or more and
                // cannot be mistaken for a quote or a backslash. The cast keeps them from looking
                // like control characters.
                while (end < m_text.size() && m_text[end] != '"' && m_text[end] != '\\' &&
                       static_cast<unsigned char>(m_text[end]) >= 32)
                {
                    ++end;
                }
                out.append(m_text.data() + m_pos, end - m_pos);
                m_pos = end;
                continue;
            }
            ++m_pos;
            if (m_pos >= m_text.size())
            {
                return Fail("unterminated string");
            }
            const char escape = m_text[m_pos++];
            switch (escape)
            {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u':
                if (!ReadUnicodeEscape(out))
                {
                    return false;
                }
                break;
            default:
                // Steps back so that the reported offset is that of the unknown escape letter.
                --m_pos;
                return Fail("bad escape");
            }
        }
    }

    // After "\u". A surrogate pair joins into one character; a lone surrogate becomes U+FFFD.
    bool ReadUnicodeEscape(std::string& out)
    {
        unsigned unit = 0;
        if (!ReadHexUnit(unit))
        {
            return false;
        }
        // After ReadHexUnit m_pos is at most the text's size, so substr does not throw even when
        // the text ends here.
        if (unit >= 0xD800 && unit <= 0xDBFF && m_text.substr(m_pos, 2) == "\\u")
        {
            const size_t save = m_pos;
            m_pos += 2;
            unsigned low = 0;
            if (!ReadHexUnit(low))
            {
                return false;
            }
            if (low >= 0xDC00 && low <= 0xDFFF)
            {
                // Reverses the split made in WriteString: D83D and DE00 give 0x10000 + (0x3D <<
                // 10) + 0x200 = 0x1F600.
                AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00));
                return true;
            }
            // Not a pair: the high half stands alone, the next escape is read on its own.
            m_pos = save;
            AppendUtf8(out, 0xFFFD);
            return true;
        }
        if (unit >= 0xD800 && unit <= 0xDFFF)
        {
            AppendUtf8(out, 0xFFFD);
            return true;
        }
        AppendUtf8(out, unit);
        return true;
    }

    // Tells only which characters belong to a number token; their order is judged by ReadNumber
    // and ReadFloat.
    static bool IsNumberChar(char c)
    {
        return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
    }

    // Takes the longest run of number characters as the token, then picks the type from its form:
    // a point or an exponent letter makes it a float, otherwise it is an integer. Failures put
    // m_pos back to the token's start. A leading '+' and leading zeros are accepted, so "+007"
    // reads as 7.
    bool ReadNumber(JsonValue& out)
    {
        const size_t start = m_pos;
        while (m_pos < m_text.size() && IsNumberChar(m_text[m_pos]))
        {
            ++m_pos;
        }
        const std::string_view token = m_text.substr(start, m_pos - start);
        const bool isFloat = token.find_first_of(".eE") != std::string_view::npos;
        bool negative = false;
        std::string_view body = token;
        if (!body.empty() && (body[0] == '-' || body[0] == '+'))
        {
            negative = body[0] == '-';
            body.remove_prefix(1);
        }
        // The test for a second sign is needed for floats: "+-1.5" would otherwise reach
        // from_chars as "-1.5" and be accepted.
        if (body.empty() || body[0] == '+' || body[0] == '-')
        {
            m_pos = start;
            return Fail("bad number '" + std::string(token) + "'");
        }
        if (isFloat)
        {
            return ReadFloat(token, body, negative, start, out);
        }
        // Digits only: accumulate the magnitude so that -9223372036854775808 still fits.
        std::uint64_t magnitude = 0;
        for (const char c : body)
        {
            if (c < '0' || c > '9')
            {
                m_pos = start;
                return Fail("bad number '" + std::string(token) + "'");
            }
            const auto digit = static_cast<std::uint64_t>(c - '0');
            // Tested before the multiplication, because unsigned overflow would wrap without
            // notice and give a wrong number.
            if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
            {
                m_pos = start;
                return Fail("integer does not fit in 64 bits");
            }
            magnitude = magnitude * 10 + digit;
        }
        // The negative side reaches one further, 2^63 against 2^63 - 1: 9223372036854775808 is
        // refused, while the same digits after a '-' are accepted.
        const std::uint64_t limit =
            negative ? std::uint64_t{1} << 63
                     : static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        if (magnitude > limit)
        {
            m_pos = start;
            return Fail("integer does not fit in 64 bits");
        }
        // Negated while still unsigned, because 2^63 does not exist as a positive int64.
        const std::int64_t value =
            negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
        // The value alone decides the width: 2147483647 is kept in 32 bits and 2147483648 in 64.
        if (value >= std::numeric_limits<std::int32_t>::min() &&
            value <= std::numeric_limits<std::int32_t>::max())
        {
            out = JsonValue(static_cast<std::int32_t>(value));
        }
        else
        {
            out = JsonValue(value);
        }
        return true;
    }

    bool ReadFloat(std::string_view token, std::string_view body, bool negative, size_t start, JsonValue& out)
    {
        // from_chars takes a leading '-' but not '+', and no sign after the one we removed.
        std::string text;
        if (negative)
        {
            text += '-';
        }
        text += body;
        const char* first = text.data();
        const char* last = text.data() + text.size();
        float value = 0.0f;
        const auto result = std::from_chars(first, last, value, std::chars_format::general);
        // The whole token must be used up: "1.2.3" stops at the second point and fails. A result
        // out of range passes, to be sorted out below.
        if (result.ptr != last || (result.ec != std::errc() && result.ec != std::errc::result_out_of_range))
        {
            m_pos = start;
            return Fail("bad number '" + std::string(token) + "'");
        }
        if (result.ec == std::errc::result_out_of_range)
        {
            // Out of range both ways: too small rounds towards zero, too large is an error.
            double wide = 0.0;
            // Parsing again as a double tells the two cases apart: 1e-50 fits and is below 1, so
            // it is tiny, while 1e50 is not. For 1e-400 even the double is out of range, and the
            // sign of the exponent decides.
            const auto wideResult = std::from_chars(first, last, wide, std::chars_format::general);
            const bool tiny = wideResult.ec == std::errc() ? std::fabs(wide) < 1.0
                                                           : body.find("e-") != std::string_view::npos ||
                                                                 body.find("E-") != std::string_view::npos;
            if (!tiny)
            {
                m_pos = start;
                return Fail("number '" + std::string(token) + "' is beyond the float range");
            }
            // A double is cast down, so 1e-50 becomes 0; without one the result is a zero that
            // keeps the sign of the token.
            value = wideResult.ec == std::errc() ? static_cast<float>(wide) : (negative ? -0.0f : 0.0f);
        }
        out = JsonValue(value);
        return true;
    }

    // Not owned: the text has to outlive the Reader.
    std::string_view m_text;
    size_t m_pos = 0;
    std::string m_error;
};

} // namespace

// Appends to out, and on failure cuts it back to its earlier length, so what the caller had
// written stays and no half value follows it. BucketDocument::Encode depends on the appending to
// add a member to text it has already begun.
bool JsonSerializer::SerializeTo(const JsonValue& value, std::string& out, std::string* error)
{
    const size_t size = out.size();
    if (!WriteValue(value, out, error, 0))
    {
        out.resize(size);
        return false;
    }
    return true;
}

// Enters at WriteTable, so a bare table need not first be wrapped in a JsonValue.
bool JsonSerializer::SerializeTableTo(const JsonValue::Table& table, std::string& out, std::string* error)
{
    const size_t size = out.size();
    if (!WriteTable(table, out, error, 0))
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

// The UTF-8 check has to come first, because the Reader copies string bytes without looking at
// them. Offsets in the messages count bytes from the start of text.
std::optional<JsonValue> JsonSerializer::Deserialize(std::string_view text, std::string* error)
{
    size_t offset = 0;
    if (!IsValidUtf8(text, &offset))
    {
        SetError(error, "text is not valid UTF-8 at offset " + std::to_string(offset));
        return std::nullopt;
    }
    return Reader(text).ReadDocument(error);
}

// Starts at depth 0 as SerializeTo does, so both apply the same nesting limit to the same value.
bool JsonSerializer::IsSerializable(const JsonValue& value, std::string* error)
{
    return CheckValue(value, error, 0);
}

// errorOffset receives the start of the first malformed sequence, not the bad byte inside it, and
// is left untouched on success. Empty text is valid.
bool JsonSerializer::IsValidUtf8(std::string_view text, size_t* errorOffset)
{
    size_t pos = 0;
    while (pos < text.size())
    {
        // ASCII needs no decoding, so these bytes skip the call to DecodeUtf8.
        if (static_cast<unsigned char>(text[pos]) < 0x80)
        {
            ++pos;
            continue;
        }
        char32_t codePoint = 0;
        const size_t length = DecodeUtf8(text, pos, codePoint);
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
