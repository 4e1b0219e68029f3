#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

// Exact conversions between binary floating point and decimal text, the same on every standard
// library: the shortest text that reads back as the same value (ties between equally short texts
// go to the nearer one, then to the even digit), and correctly rounded parsing.
class FloatText
{
public:
    // A finite, non-zero value as decimal digits d1 d2 ... dn (no leading or trailing zero) times
    // 10^(exponent - n + 1): the value reads d1.d2...dn E exponent.
    struct Decimal
    {
        bool negative = false;
        std::string digits;
        int exponent = 0;
    };

    // The shortest digits that read back as the same value; the value must be finite and not zero.
    static Decimal Shortest(double value);
    static Decimal Shortest(float value);

    // The shorter of plain and scientific notation ("100", "1e+10", "0.001", "1.5e-07"; a tie goes
    // to plain notation); "0", "-0", "inf", "-inf" and "nan" for the special values.
    static std::string ShortestGeneral(double value);
    static std::string ShortestGeneral(float value);

    // Plain notation with exactly `decimals` digits after the point, correctly rounded; nullopt when
    // the text would be longer than maxLength characters.
    static std::optional<std::string> Fixed(double value, int decimals, size_t maxLength);

    // Reads the whole text as a number: an optional '-', digits with an optional point, an optional
    // exponent; or "inf", "infinity", "nan", "nan(chars)" in any case. No blanks, no '+' in front,
    // no hexadecimal. Returns std::errc() and sets out, std::errc::invalid_argument (out unchanged)
    // when the text is not such a number, or std::errc::result_out_of_range (out unchanged) when a
    // non-zero number rounds to zero or to infinity.
    static std::errc Parse(std::string_view text, double& out);
    static std::errc Parse(std::string_view text, float& out);
};

} // namespace engine
