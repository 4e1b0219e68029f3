/*
 * Turns a format text and a list of typed arguments into one string. Format scans the text once
 * from left to right, copying literal characters and cutting each braced item into index,
 * alignment and format. FormatArgument then picks the text by the type the argument holds and by
 * the format letter, using the number helpers above it, and Format pads that text before appending
 * it. The first failure ends the scan: its reason goes out through Fail and the partly built
 * result is dropped.
 */
#include "services/core/CompositeFormat.h"

#include "engine/math/FloatText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace VQCore {

namespace {

// Returns false in every case, so a bool function can report and leave in one statement; without
// an error string the reason is discarded.
bool Fail(std::string* error, std::string reason)
{
    if (error != nullptr)
    {
        *error = std::move(reason);
    }
    return false;
}

std::string ShortestText(double value, bool isFloat)
{
    if (std::isnan(value))
    {
        return "NaN";
    }
    if (std::isinf(value))
    {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // A float arrives widened to double and is narrowed back here, so the shortest digits are
    // chosen for float precision: 0.1f gives 0.1 and not the longer digits of its double value.
    std::string text = isFloat ? engine::FloatText::ShortestGeneral(static_cast<float>(value))
                               : engine::FloatText::ShortestGeneral(value);
    for (char& c : text)
    {
        if (c == 'e')
        {
            c = 'E';
        }
    }
    return text;
}

std::string FixedText(double value, int decimals)
{
    // When the fixed conversion yields nothing, the shortest form is used instead, and the
    // requested decimals no longer apply.
    std::optional<std::string> text = engine::FloatText::Fixed(value, decimals, 512);
    return text ? *text : ShortestText(value, false);
}

// Puts a comma wherever a multiple of three integer digits remains. For "-1234567.89", start is 1
// and end is 8; commas follow the digits with 6 and 3 left, giving "-1,234,567.89". The sign and
// the fraction are copied unchanged.
std::string Grouped(const std::string& fixed)
{
    const size_t start = !fixed.empty() && fixed[0] == '-' ? 1 : 0;
    size_t end = fixed.find('.');
    if (end == std::string::npos)
    {
        end = fixed.size();
    }
    std::string result = fixed.substr(0, start);
    for (size_t i = start; i < end; ++i)
    {
        result += fixed[i];
        const size_t left = end - i - 1;
        if (left > 0 && left % 3 == 0)
        {
            result += ',';
        }
    }
    return result + fixed.substr(end);
}

// Parses the precision digits after a format letter; -1 when there are none.
bool ParsePrecision(std::string_view digits, int& precision)
{
    if (digits.empty())
    {
        precision = -1;
        return true;
    }
    // Two digits at most keep the precision within 0 to 99, so the multiplication below cannot
    // overflow.
    if (digits.size() > 2)
    {
        return false;
    }
    precision = 0;
    for (char c : digits)
    {
        if (c < '0' || c > '9')
        {
            return false;
        }
        precision = precision * 10 + (c - '0');
    }
    return true;
}

bool FormatArgument(const CompositeFormat::Argument& argument, std::string_view format, std::string& out,
                    std::string* error)
{
    if (const std::string* text = std::get_if<std::string>(&argument))
    {
        out = *text;
        return true;
    }
    if (const bool* flag = std::get_if<bool>(&argument))
    {
        out = *flag ? "True" : "False";
        return true;
    }
    // Integers are kept both exactly and as a double: plain and D output use the exact value,
    // while F and N share the floating-point path.
    const bool isInteger =
        std::holds_alternative<int>(argument) || std::holds_alternative<std::int64_t>(argument);
    std::int64_t integer = 0;
    double number = 0.0;
    if (const int* i = std::get_if<int>(&argument))
    {
        integer = *i;
        number = static_cast<double>(*i);
    }
    else if (const std::int64_t* l = std::get_if<std::int64_t>(&argument))
    {
        integer = *l;
        number = static_cast<double>(*l);
    }
    else if (const float* f = std::get_if<float>(&argument))
    {
        number = *f;
    }
    else
    {
        number = std::get<double>(argument);
    }
    if (format.empty())
    {
        out = isInteger ? std::to_string(integer)
                        : ShortestText(number, std::holds_alternative<float>(argument));
        return true;
    }
    const char kind = format[0];
    // "F" leaves -1 here and so gets 2 decimals, whereas "F0" gives a real 0 and prints none.
    int precision = -1;
    if (!ParsePrecision(format.substr(1), precision))
    {
        return Fail(error, "unknown format \"" + std::string(format) + "\"");
    }
    switch (kind)
    {
    case 'F':
    case 'f':
        out = FixedText(number, precision < 0 ? 2 : precision);
        return true;
    case 'N':
    case 'n':
        out = Grouped(FixedText(number, precision < 0 ? 2 : precision));
        return true;
    case 'D':
    case 'd':
    {
        if (!isInteger)
        {
            return Fail(error, "format \"" + std::string(format) + "\" needs an integer");
        }
        // Negating in unsigned arithmetic keeps the lowest 64-bit value valid, since its magnitude
        // does not fit in a signed integer.
        const unsigned long long magnitude = integer < 0 ? 0ull - static_cast<unsigned long long>(integer)
                                                         : static_cast<unsigned long long>(integer);
        std::string digits = std::to_string(magnitude);
        // The precision counts digits without the sign, so -5 with D3 becomes "-005"; longer
        // numbers are never cut.
        if (precision > 0 && static_cast<int>(digits.size()) < precision)
        {
            digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
        }
        out = (integer < 0 ? "-" : "") + digits;
        return true;
    }
    default:
        return Fail(error, "unknown format \"" + std::string(format) + "\"");
    }
}

} // namespace

std::optional<std::string> CompositeFormat::Format(std::string_view format,
                                                   const std::vector<Argument>& arguments, std::string* error)
{
    std::string result;
    size_t i = 0;
    while (i < format.size())
    {
        const char c = format[i];
        if (c == '}')
        {
            if (i + 1 < format.size() && format[i + 1] == '}')
            {
                result += '}';
                i += 2;
                continue;
            }
            Fail(error, "unmatched '}' at " + std::to_string(i));
            return std::nullopt;
        }
        if (c != '{')
        {
            result += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{')
        {
            result += '{';
            i += 2;
            continue;
        }
        // An item must close before another brace opens, so "{0 {1}" is reported as unclosed at 0
        // rather than read as one long item.
        const size_t close = format.find('}', i + 1);
        const size_t nextOpen = format.find('{', i + 1);
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close))
        {
            Fail(error, "unclosed '{' at " + std::to_string(i));
            return std::nullopt;
        }
        std::string_view item = format.substr(i + 1, close - i - 1);
        std::string_view itemFormat;
        // The colon is split off before the comma, so a comma inside the format is not taken for
        // an alignment. "{0,8:N2}" yields index "0", alignment "8" and format "N2".
        if (const size_t colon = item.find(':'); colon != std::string_view::npos)
        {
            itemFormat = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        std::string_view alignmentText;
        bool hasAlignment = false;
        if (const size_t comma = item.find(','); comma != std::string_view::npos)
        {
            hasAlignment = true;
            alignmentText = item.substr(comma + 1);
            item = item.substr(0, comma);
        }
        auto trim = [](std::string_view text) {
            while (!text.empty() && text.front() == ' ')
                text.remove_prefix(1);
            while (!text.empty() && text.back() == ' ')
                text.remove_suffix(1);
            return text;
        };
        item = trim(item);
        size_t index = 0;
        const auto parsed = std::from_chars(item.data(), item.data() + item.size(), index);
        // The end pointer must reach the end of the item, which rejects trailing characters such
        // as "0x"; a sign or an index too large for size_t fails through the error code.
        if (item.empty() || parsed.ec != std::errc() || parsed.ptr != item.data() + item.size())
        {
            Fail(error, "bad item \"" + std::string(format.substr(i, close - i + 1)) + "\"");
            return std::nullopt;
        }
        if (index >= arguments.size())
        {
            Fail(error, "argument " + std::to_string(index) + " missing (" +
                            std::to_string(arguments.size()) + " given)");
            return std::nullopt;
        }
        int alignment = 0;
        if (hasAlignment)
        {
            alignmentText = trim(alignmentText);
            const char* begin = alignmentText.data();
            const auto parsedAlignment = std::from_chars(begin, begin + alignmentText.size(), alignment);
            if (alignmentText.empty() || parsedAlignment.ec != std::errc() ||
                parsedAlignment.ptr != begin + alignmentText.size())
            {
                Fail(error, "bad alignment in \"" + std::string(format.substr(i, close - i + 1)) + "\"");
                return std::nullopt;
            }
        }
        std::string text;
        if (!FormatArgument(arguments[index], itemFormat, text, error))
        {
            return std::nullopt;
        }
        const size_t width = static_cast<size_t>(std::abs(alignment));
        // Alignment is a minimum width: "abc" gets two spaces in front for 5 and two behind for
        // -5, and longer text is kept whole.
        if (text.size() < width)
        {
            if (alignment > 0)
            {
                text.insert(0, width - text.size(), ' ');
            }
            else
            {
                text.append(width - text.size(), ' ');
            }
        }
        result += text;
        // Scanning resumes after the closing brace of the item, so braces inside an argument's
        // text are never interpreted.
        i = close + 1;
    }
    return result;
}

} // namespace VQCore
