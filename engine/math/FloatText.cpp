#include "engine/math/FloatText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

// The printf and strtod family are exact and correctly rounded in the C locale, which the
// program never leaves.

FloatText::Decimal ScientificDigits(double value, int significant)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, value);
    FloatText::Decimal d;
    const char* p = buffer;
    if (*p == '-')
    {
        d.negative = true;
        ++p;
    }
    for (; *p != 'e'; ++p)
    {
        if (*p != '.')
        {
            d.digits += *p;
        }
    }
    d.exponent = std::atoi(p + 1);
    return d;
}

std::string ScientificText(const FloatText::Decimal& d)
{
    std::string text = d.negative ? "-" : "";
    text += d.digits[0];
    text += '.';
    text.append(d.digits, 1, std::string::npos);
    text += 'e';
    text += std::to_string(d.exponent);
    return text;
}

// The neighbouring decimal with as many digits, one unit in the last place up or down.
FloatText::Decimal Neighbour(FloatText::Decimal d, bool up)
{
    std::string& s = d.digits;
    if (up)
    {
        size_t i = s.size();
        while (i > 0 && s[i - 1] == '9')
        {
            s[--i] = '0';
        }
        if (i == 0)
        {
            s.insert(s.begin(), '1');
            s.pop_back();
            ++d.exponent;
        }
        else
        {
            ++s[i - 1];
        }
    }
    else
    {
        size_t i = s.size();
        while (i > 0 && s[i - 1] == '0')
        {
            s[--i] = '9';
        }
        --s[i - 1];
        if (s[0] == '0')
        {
            s.erase(s.begin());
            s += '9';
            --d.exponent;
        }
    }
    return d;
}

template <typename T> T ReadBack(const std::string& text)
{
    if constexpr (sizeof(T) == sizeof(float))
    {
        return std::strtof(text.c_str(), nullptr);
    }
    else
    {
        return std::strtod(text.c_str(), nullptr);
    }
}

// The decimal with `significant` digits nearest to value among those that read back as value.
template <typename T> std::optional<FloatText::Decimal> RoundTripping(T value, int significant)
{
    FloatText::Decimal nearest = ScientificDigits(value, significant);
    const T back = ReadBack<T>(ScientificText(nearest));
    if (back == value)
    {
        return nearest;
    }
    // Reading back is monotonic, so the nearest decimal fell on the side of the value where the
    // interval of texts that read back is narrower (just above a power of two, the lower side is
    // half as wide); the first decimal on the other side may still be inside the wider one.
    const bool up = (back < value) != nearest.negative;
    FloatText::Decimal other = Neighbour(nearest, up);
    if (ReadBack<T>(ScientificText(other)) == value)
    {
        return other;
    }
    return std::nullopt;
}

void TrimTrailingZeros(FloatText::Decimal& d)
{
    while (d.digits.size() > 1 && d.digits.back() == '0')
    {
        d.digits.pop_back();
    }
}

template <typename T> FloatText::Decimal ShortestOf(T value, int maxDigits)
{
    // Any decimal that reads back at some length still does with one digit more, so the
    // shortest length is found by bisection.
    int low = 1;
    int high = maxDigits;
    std::optional<FloatText::Decimal> best = RoundTripping(value, high);
    while (low < high)
    {
        const int mid = (low + high) / 2;
        std::optional<FloatText::Decimal> candidate = RoundTripping(value, mid);
        if (candidate)
        {
            best = std::move(candidate);
            high = mid;
        }
        else
        {
            low = mid + 1;
        }
    }
    TrimTrailingZeros(*best);
    return *best;
}

template <typename T> std::string GeneralOf(T value)
{
    if (std::isnan(value))
    {
        return std::signbit(value) ? "-nan" : "nan";
    }
    if (std::isinf(value))
    {
        return value < 0 ? "-inf" : "inf";
    }
    if (value == 0)
    {
        return std::signbit(value) ? "-0" : "0";
    }
    const FloatText::Decimal d = FloatText::Shortest(value);
    const int n = static_cast<int>(d.digits.size());
    const std::string sign = d.negative ? "-" : "";

    std::string scientific = sign;
    scientific += d.digits[0];
    if (n > 1)
    {
        scientific += '.';
        scientific.append(d.digits, 1, std::string::npos);
    }
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "e%c%02d", d.exponent < 0 ? '-' : '+',
                  std::abs(d.exponent));
    scientific += exponentText;

    std::string plain = sign;
    if (d.exponent >= n - 1)
    {
        // A whole number in plain notation is written out exactly, every digit.
        plain += d.digits;
        plain.append(static_cast<size_t>(d.exponent - n + 1), '0');
        if (plain.size() <= scientific.size())
        {
            char exact[512];
            std::snprintf(exact, sizeof exact, "%.0f", static_cast<double>(value));
            return exact;
        }
        return scientific;
    }
    else if (d.exponent >= 0)
    {
        plain.append(d.digits, 0, static_cast<size_t>(d.exponent + 1));
        plain += '.';
        plain.append(d.digits, static_cast<size_t>(d.exponent + 1), std::string::npos);
    }
    else
    {
        plain += "0.";
        plain.append(static_cast<size_t>(-d.exponent - 1), '0');
        plain += d.digits;
    }
    return plain.size() <= scientific.size() ? plain : scientific;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lower)
{
    if (text.size() != lower.size())
    {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != lower[i])
        {
            return false;
        }
    }
    return true;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether the text (sign removed) is a number as Parse describes it; nonZero tells whether any
// digit of its significand is not zero, special whether it is infinity or NaN.
bool Recognise(std::string_view body, bool& nonZero, bool& special)
{
    nonZero = false;
    special = false;
    if (EqualsIgnoringCase(body, "inf") || EqualsIgnoringCase(body, "infinity") ||
        EqualsIgnoringCase(body, "nan"))
    {
        special = true;
        return true;
    }
    if (body.size() >= 5 && EqualsIgnoringCase(body.substr(0, 4), "nan(") && body.back() == ')')
    {
        for (char c : body.substr(4, body.size() - 5))
        {
            const bool word = IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
            if (!word)
            {
                return false;
            }
        }
        special = true;
        return true;
    }
    size_t i = 0;
    size_t digits = 0;
    for (; i < body.size() && IsDigit(body[i]); ++i, ++digits)
    {
        nonZero = nonZero || body[i] != '0';
    }
    if (i < body.size() && body[i] == '.')
    {
        for (++i; i < body.size() && IsDigit(body[i]); ++i, ++digits)
        {
            nonZero = nonZero || body[i] != '0';
        }
    }
    if (digits == 0)
    {
        return false;
    }
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E'))
    {
        ++i;
        if (i < body.size() && (body[i] == '+' || body[i] == '-'))
        {
            ++i;
        }
        const size_t exponentStart = i;
        while (i < body.size() && IsDigit(body[i]))
        {
            ++i;
        }
        if (i == exponentStart)
        {
            return false;
        }
    }
    return i == body.size();
}

template <typename T> std::errc ParseOf(std::string_view text, T& out)
{
    const std::string_view body = !text.empty() && text[0] == '-' ? text.substr(1) : text;
    bool nonZero = false;
    bool special = false;
    if (!Recognise(body, nonZero, special))
    {
        return std::errc::invalid_argument;
    }
    const T value = ReadBack<T>(std::string(text));
    if (!special && (std::isinf(value) || (value == 0 && nonZero)))
    {
        return std::errc::result_out_of_range;
    }
    out = value;
    return std::errc();
}

} // namespace

FloatText::Decimal FloatText::Shortest(double value)
{
    return ShortestOf(value, 17);
}

FloatText::Decimal FloatText::Shortest(float value)
{
    return ShortestOf(value, 9);
}

std::string FloatText::ShortestGeneral(double value)
{
    return GeneralOf(value);
}

std::string FloatText::ShortestGeneral(float value)
{
    return GeneralOf(value);
}

std::optional<std::string> FloatText::Fixed(double value, int decimals, size_t maxLength)
{
    const int length = std::snprintf(nullptr, 0, "%.*f", decimals, value);
    if (length < 0 || static_cast<size_t>(length) > maxLength)
    {
        return std::nullopt;
    }
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
    text.pop_back();
    return text;
}

std::errc FloatText::Parse(std::string_view text, double& out)
{
    return ParseOf(text, out);
}

std::errc FloatText::Parse(std::string_view text, float& out)
{
    return ParseOf(text, out);
}

} // namespace engine
