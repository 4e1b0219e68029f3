/*
 * Formats a number by the pattern between the first and last '#' or '0' of the format. The value
 * is scaled and rounded once to a whole number, and its digit string is then split at the decimal
 * point, so a carry from the decimals reaches the integer digits by itself. Trimming, padding and
 * grouping work on the two strings.
 */
#include "template/economy/NumberFormat.h"
#include "engine/math/PortableMath.h"

#include <cmath>
#include <cstdio>

namespace VQGameplay {

std::string NumberFormat::Format(double value, std::string_view format)
{
    // A format without a digit mark comes back as it is; infinity and NaN are written plainly,
    // without the surrounding text.
    const size_t first = format.find_first_of("#0");
    if (first == std::string_view::npos || !std::isfinite(value))
        return std::isfinite(value) ? std::string(format) : std::to_string(value);
    size_t last = format.find_last_of("#0");
    const std::string_view pattern = format.substr(first, last - first + 1);
    const size_t point = pattern.find('.');
    const std::string_view integerPart = pattern.substr(0, point);
    const std::string_view fractionPart = point == std::string_view::npos ? "" : pattern.substr(point + 1);
    const bool grouping = integerPart.find(',') != std::string_view::npos;
    int minIntegerDigits = 0;
    for (char c : integerPart)
        minIntegerDigits += c == '0' ? 1 : 0;
    int decimals = 0;
    int minDecimals = 0;
    for (char c : fractionPart)
    {
        decimals += c == '0' || c == '#' ? 1 : 0;
        minDecimals += c == '0' ? 1 : 0;
    }

    const double scale = engine::PortableMath::Pow(10.0, decimals);
    // 2.25 with "0.0" becomes 22.5, rounds to 23 and splits into "2" and "3".
    const double rounded = std::round(std::fabs(value) * scale);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", rounded);
    std::string digits = buffer;
    // Leaves at least one integer digit for the split: 0.05 with "0.00" gives "5", padded to
    // "005", so "0" and "05".
    if (static_cast<int>(digits.size()) <= decimals)
        digits.insert(0, static_cast<size_t>(decimals + 1) - digits.size(), '0');
    std::string integer = digits.substr(0, digits.size() - static_cast<size_t>(decimals));
    std::string fraction = digits.substr(digits.size() - static_cast<size_t>(decimals));
    // Drops zeros only in '#' places: 1.5 with "0.##" goes from "50" to "5".
    while (static_cast<int>(fraction.size()) > minDecimals && !fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    while (integer.size() > 1 && integer.front() == '0')
        integer.erase(integer.begin());
    // Without a '0' before the point a zero integer part vanishes: 0.5 with "#.#" writes ".5".
    if (integer == "0" && minIntegerDigits == 0)
        integer.clear();
    while (static_cast<int>(integer.size()) < minIntegerDigits)
        integer.insert(integer.begin(), '0');
    if (grouping)
    {
        // Goes from right to left so that inserted commas do not shift the places still to come:
        // "1234567" becomes "1234,567", then "1,234,567".
        for (int i = static_cast<int>(integer.size()) - 3; i > 0; i -= 3)
            integer.insert(static_cast<size_t>(i), ",");
    }
    std::string number = integer;
    if (!fraction.empty())
        number += "." + fraction;
    // A value that rounds to zero loses its sign: -0.4 with "0" writes "0".
    const bool negative = value < 0.0 && number.find_first_not_of("0.,") != std::string::npos;
    return std::string(format.substr(0, first)) + (negative ? "-" : "") + number +
           std::string(format.substr(last + 1));
}

std::string NumberFormat::Compose(std::string_view compositeFormat, double value,
                                  std::string_view numberFormat)
{
    std::string text(compositeFormat);
    const std::string number = Format(value, numberFormat);
    // Continues behind the inserted number, so a "{0}" inside it is not replaced again.
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + number.size()))
        text.replace(at, 3, number);
    return text;
}

} // namespace VQGameplay
