/*
 * Turns JSON text into a JsonValue in one forward pass by recursive descent. The entry points at
 * the end check the bytes as UTF-8, then hand the text to a short-lived reader whose methods share
 * one position. ReadValue picks a method by the first character, and tables and lists call it
 * again for their contents with the depth raised by one. A method that fails records a message and
 * returns false, its callers pass that false straight up, and the position left behind becomes the
 * offset in the error. Numbers outside the float range do not fail but are replaced.
 */
#include "services/store/JsonSerializer.h"

#include "services/store/Utf8.h"

#include "engine/math/FloatText.h"

#include <cmath>
#include <limits>

namespace VQCore::Utils {

namespace {

// Called on failure only, so after a success the caller's string still holds its earlier contents;
// the returned optional tells the outcome.
void SetError(std::string* error, std::string message)
{
    if (error != nullptr)
    {
        *error = std::move(message);
    }
}

// One instance reads one document. The methods keep m_pos at or below the text size, because
// substr throws for a start beyond the end. The text is only viewed, so the caller's buffer must
// outlive the read.
class Reader
{
public:
    Reader(std::string_view text, std::vector<std::string>& mends) : m_text(text), m_mends(mends) {}

    std::optional<JsonValue> ReadDocument(std::string* error)
    {
        JsonValue value;
        SkipWhiteSpace();
        // The outermost value has depth 0, so depth counts the tables and lists already open
        // around a value.
        if (!ReadValue(value, 0))
        {
            SetError(error, m_error + " at offset " + std::to_string(m_pos));
            return std::nullopt;
        }
        SkipWhiteSpace();
        // One value must use up the text: "1 2" reads the 1, then fails here at offset 2.
        if (m_pos != m_text.size())
        {
            SetError(error, "unexpected text after the value at offset " + std::to_string(m_pos));
            return std::nullopt;
        }
        return value;
    }

private:
    // Returns false so that callers can write return Fail(...). The offset is not stored here:
    // ReadDocument takes it from m_pos, so a method that has already moved past the faulty token
    // sets m_pos back before failing.
    bool Fail(std::string message)
    {
        m_error = std::move(message);
        return false;
    }

    void SkipWhiteSpace()
    {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t' ||
                                         m_text[m_pos] == '\n' || m_text[m_pos] == '\r'))
        {
            ++m_pos;
        }
    }

    // Expects white space to be skipped already. out is assigned only once a value is complete, so
    // a failure leaves it as it was.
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
            if (IsNumberChar(c))
            {
                return ReadNumber(out);
            }
            // Characters outside printable ASCII are shown as '?', so the message never carries a
            // single byte cut out of a multi-byte character.
            return Fail(std::string("unexpected character '") +
                        (c >= 32 && c <= 126 ? std::string(1, c) : "?") + "'");
        }
    }

    bool ReadLiteral(std::string_view word, JsonValue value, JsonValue& out)
    {
        // substr shortens at the end of the text, so "tru" compares unequal instead of reading
        // past the end. The character after the word is not checked here: "truex" yields true, and
        // the caller then fails on the x.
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
        // Checked before the bracket is consumed, so the offset points at the bracket that goes
        // too deep. With depth starting at 0, 64 nested brackets pass and the 65th fails; this
        // also bounds the recursion.
        if (depth >= JsonSerializer::MAX_DEPTH)
        {
            return Fail("nesting is deeper than " + std::to_string(JsonSerializer::MAX_DEPTH));
        }
        ++m_pos;
        JsonValue::Table table;
        SkipWhiteSpace();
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
                // The key is greater than the last one, so it cannot be a duplicate. That matters
                // because emplace_hint would keep an existing entry and drop the new value.
                table.emplace_hint(table.end(), std::move(key), std::move(member));
            }
            else
            {
                // Takes out-of-order and repeated names: for {"a":1,"a":2} the second "a" is not
                // greater than the first, so its value replaces 1 with 2.
                table.insert_or_assign(std::move(key), std::move(member));
            }
            SkipWhiteSpace();
            if (m_pos < m_text.size() && m_text[m_pos] == ',')
            {
                ++m_pos;
                // Back at the top a member name is required, so a comma directly before '}' is an
                // error.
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
                // The next round must read a value, so "[1,]" fails in ReadValue on the ']'.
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
            // Each digit shifts the earlier ones up by four bits: "00e9" goes 0, 0, 0xe, 0xe9.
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
        // Moves only after four good digits, so the offset of a bad escape is that of its first
        // hex digit.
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
            // The cast matters where char is signed: bytes of multi-byte characters would be
            // negative there and be refused as control characters.
            if (static_cast<unsigned char>(c) < 32)
            {
                return Fail("control character in a string");
            }
            if (c != '\\')
            {
                // Plain runs go in one append.
                size_t end = m_pos + 1;
                // Stops at a quote, backslash or control character and leaves it to the next
                // round. These are ASCII bytes, which never occur inside a multi-byte UTF-8
                // character, so no character is split.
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
            // Steps past the escape letter, which puts m_pos on the first hex digit, where
            // ReadUnicodeEscape expects it.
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
                // Back onto the unknown escape letter, so the error offset points at it.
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
        if (unit >= 0xD800 && unit <= 0xDBFF && m_text.substr(m_pos, 2) == "\\u")
        {
            const size_t save = m_pos;
            m_pos += 2;
            unsigned low = 0;
            // Malformed digits in the second escape fail the whole string; only a well-formed unit
            // that is no low half gets the lone surrogate treatment.
            if (!ReadHexUnit(low))
            {
                return false;
            }
            if (low >= 0xDC00 && low <= 0xDFFF)
            {
                Utf8::Append(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00));
                return true;
            }
            // Not a pair: the high half stands alone, the next escape is read on its own.
            m_pos = save;
            Utf8::Append(out, 0xFFFD);
            return true;
        }
        if (unit >= 0xD800 && unit <= 0xDFFF)
        {
            Utf8::Append(out, 0xFFFD);
            return true;
        }
        Utf8::Append(out, unit);
        return true;
    }

    static bool IsNumberChar(char c)
    {
        return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
    }

    bool ReadNumber(JsonValue& out)
    {
        const size_t start = m_pos;
        while (m_pos < m_text.size() && IsNumberChar(m_text[m_pos]))
        {
            ++m_pos;
        }
        const std::string_view token = m_text.substr(start, m_pos - start);
        // The spelling alone decides the type: "3" is an integer even if it was written from the
        // float 3.0, while "1E5" is a float.
        const bool isFloat = token.find_first_of(".eE") != std::string_view::npos;
        bool negative = false;
        std::string_view body = token;
        if (!body.empty() && (body[0] == '-' || body[0] == '+'))
        {
            negative = body[0] == '-';
            body.remove_prefix(1);
        }
        // Refuses a lone sign and a second sign. Without the latter check "+-5.0" would reach the
        // float parser as "-5.0", whose minus it accepts.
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
            // Tests before multiplying, since unsigned overflow would wrap silently. At magnitude
            // 1844674407370955161 a next digit of 5 just fits, giving 18446744073709551615, and a
            // 6 is refused.
            if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
            {
                m_pos = start;
                return Fail("integer does not fit in 64 bits");
            }
            magnitude = magnitude * 10 + digit;
        }
        // The negative side reaches one further: 9223372036854775808 is allowed after a minus, but
        // only 9223372036854775807 without one.
        const std::uint64_t limit =
            negative ? std::uint64_t{1} << 63
                     : static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        if (magnitude > limit)
        {
            m_pos = start;
            return Fail("integer does not fit in 64 bits");
        }
        // Negates while still unsigned, because 2 to the power 63 has no positive int64 to negate.
        // The token "-0" becomes plain 0 here; a float -0 keeps its sign by being written "-0.0".
        const std::int64_t value =
            negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
        // 2147483647 is held as 32-bit, 2147483648 as 64-bit.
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
        // The parser takes a leading '-' but not '+', and no sign after the one we removed.
        std::string text;
        if (negative)
        {
            text += '-';
        }
        text += body;
        float value = 0.0f;
        const std::errc result = engine::FloatText::Parse(text, value);
        if (result != std::errc() && result != std::errc::result_out_of_range)
        {
            m_pos = start;
            return Fail("bad number '" + std::string(token) + "'");
        }
        if (result == std::errc::result_out_of_range)
        {
            // Out of range both ways: too small rounds towards zero, too large becomes the
            // largest float of its sign (the nearest finite one), and is said so.
            double wide = 0.0;
            // The error code does not say which end of the range was missed, so the wider type is
            // tried. "1.0E+39" fits a double and is not below 1, so it is too large; if the double
            // fails as well, a negative exponent marks the value as tiny.
            const std::errc wideResult = engine::FloatText::Parse(text, wide);
            const bool tiny = wideResult == std::errc() ? std::fabs(wide) < 1.0
                                                        : body.find("e-") != std::string_view::npos ||
                                                              body.find("E-") != std::string_view::npos;
            if (tiny)
            {
                // Narrowing rounds to the nearest float, so a subnormal result is kept and
                // "-1E-50" becomes -0. No mend is added for this case.
                value = wideResult == std::errc() ? static_cast<float>(wide) : (negative ? -0.0f : 0.0f);
            }
            else
            {
                value = negative ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
                // The offset is that of the token's first character, sign included, counted in
                // bytes from the start of the text.
                m_mends.push_back("number '" + std::string(token) + "' at offset " + std::to_string(start) +
                                  " is beyond the float range; read as " + (negative ? "-" : "") +
                                  "3.4028235E+38");
            }
        }
        out = JsonValue(value);
        return true;
    }

    std::string_view m_text;
    // The caller's list, only appended to. Lines added before a later failure stay in it, even
    // though no value is returned.
    std::vector<std::string>& m_mends;
    size_t m_pos = 0;
    std::string m_error;
};

} // namespace

std::optional<JsonValue> JsonSerializer::Deserialize(std::string_view text, std::string* error)
{
    // The lines are dropped with this local list, so a caller that must know about replaced
    // numbers needs DeserializeMending.
    std::vector<std::string> mends;
    return DeserializeMending(text, mends, error);
}

std::optional<JsonValue>
JsonSerializer::DeserializeMending(std::string_view text, std::vector<std::string>& mends, std::string* error)
{
    size_t offset = 0;
    // Must come before reading: ReadString copies bytes from 128 up without looking at them, so
    // this check is what keeps the resulting strings valid UTF-8.
    if (!IsValidUtf8(text, &offset))
    {
        SetError(error, "text is not valid UTF-8 at offset " + std::to_string(offset));
        return std::nullopt;
    }
    return Reader(text, mends).ReadDocument(error);
}

} // namespace VQCore::Utils
