/*
 * Tests the writing of floats and doubles as shortest or fixed-point text, and the parsing of such
 * text. Hand-picked tables pin down layout, rounding and error codes, while random sweeps compare
 * the results with <charconv> where __cpp_lib_to_chars says it handles floating point. Without
 * that support the two shortest-text sweeps still check that each text reads back to the same
 * bits. The generators have fixed seeds, so running the same build again repeats a failure.
 */
#include "engine/math/FloatText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

using engine::FloatText;

namespace {

// Reinterprets the bits instead of converting the number: 0x3F800000 becomes 1.0f, not 1065353216.
// Copying with memcpy avoids the undefined behaviour of reading an integer through a float
// pointer.
float FloatFromBits(std::uint32_t bits)
{
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The 64-bit counterpart, in which 0x3FF0000000000000 becomes 1.0.
double DoubleFromBits(std::uint64_t bits)
{
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Puts the point after the first digit, which is the place the exponent refers to: digits
// "7120236347223045" with exponent -307 give "7.120236347223045e-307". At least one digit is
// needed, and a single one leaves a bare point, as in "5.e0".
std::string Scientific(const FloatText::Decimal& d)
{
    std::string text = d.negative ? "-" : "";
    text += d.digits[0];
    text += '.';
    text += d.digits.substr(1);
    text += "e" + std::to_string(d.exponent);
    return text;
}

} // namespace

TEST(FloatText, ShortestGeneralTable)
{
    struct Case
    {
        float value;
        const char* text;
    };
    // The shorter layout wins, and plain notation wins a tie: "1e-04" beats "0.0001" by one
    // character, but "0.001" is as long as "1e-03" and stays plain. Exponents have a sign and at
    // least two digits. A large whole number in plain notation shows its exact value, so
    // 123456789.0f prints as the float it is stored as, 123456792.
    const Case cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {1.5f, "1.5"},
        {100.0f, "100"},
        {1e10f, "1e+10"},
        {123456789.0f, "123456792"},
        {0.0001f, "1e-04"},
        {0.001f, "0.001"},
        {16777216.0f, "16777216"},
        {-2.5e-7f, "-2.5e-07"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {0.1f, "0.1"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(FloatText::ShortestGeneral(c.value), c.text) << c.text;
    }
    EXPECT_EQ(FloatText::ShortestGeneral(0.1), "0.1");
    // Widening keeps the float's value, which is not the double nearest to 0.1, so the double
    // overload needs 17 digits to identify it.
    EXPECT_EQ(FloatText::ShortestGeneral(static_cast<double>(0.1f)), "0.10000000149011612");
    EXPECT_EQ(FloatText::ShortestGeneral(1e300), "1e+300");
    EXPECT_EQ(FloatText::ShortestGeneral(5e-324), "5e-324");
}

TEST(FloatText, ShortestDigitsOfAPowerOfTwoMayLieOnTheWideSide)
{
    // Texts that read back as 2^-1017 reach twice as far above it as below: the nearest decimal
    // of sixteen digits (...044e-307) reads back as the double below, the next one up reads back as 2^-1017.
    const FloatText::Decimal d = FloatText::Shortest(std::ldexp(1.0, -1017));
    EXPECT_EQ(Scientific(d), "7.120236347223045e-307");
}

// The shortest text reads back as the value and agrees character for character with the
// standard library's shortest conversion where the library has one.
TEST(FloatText, RandomFloatsRoundTripAndMatchTheStandardLibrary)
{
    std::mt19937 random(20261225);
    int checked = 0;
    for (int i = 0; i < 200000; ++i)
    {
        // Random bits reach subnormals, both signs and the whole exponent range, where random
        // numbers from an interval would hardly ever be tiny or huge.
        const float value = FloatFromBits(static_cast<std::uint32_t>(random()));
        if (!std::isfinite(value))
        {
            continue;
        }
        const std::string general = FloatText::ShortestGeneral(value);
        float back = 0.0f;
        ASSERT_EQ(FloatText::Parse(general, back), std::errc()) << general;
        // Comparing bits tells -0 from 0, which == would treat as equal.
        ASSERT_EQ(std::memcmp(&back, &value, sizeof value), 0) << general;
        // A widened float has at least 29 zero bits at the end of its mantissa, a kind of double
        // that the random double test is very unlikely to draw.
        const std::string wide = FloatText::ShortestGeneral(static_cast<double>(value));
#if defined(__cpp_lib_to_chars)
        char buffer[64];
        const auto narrowResult = std::to_chars(buffer, buffer + sizeof buffer, value);
        // to_chars writes no terminating zero, so the end of the text comes from the returned
        // pointer.
        ASSERT_EQ(general, std::string(buffer, narrowResult.ptr));
        const auto wideResult = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value));
        ASSERT_EQ(wide, std::string(buffer, wideResult.ptr));
#endif
        ++checked;
    }
    // About one pattern in 256 is an infinity or a NaN, so some 780 of the 200000 draws are
    // skipped. The bound makes sure that the loop did not skip nearly everything.
    EXPECT_GT(checked, 190000);
}

TEST(FloatText, RandomDoublesRoundTripAndMatchTheStandardLibrary)
{
    std::mt19937_64 random(1225);
    for (int i = 0; i < 100000; ++i)
    {
        const double value = DoubleFromBits(random());
        // All exponent bits set means infinity or NaN, which happens for about one double pattern
        // in 2048.
        if (!std::isfinite(value))
        {
            continue;
        }
        const std::string general = FloatText::ShortestGeneral(value);
        double back = 0.0;
        ASSERT_EQ(FloatText::Parse(general, back), std::errc()) << general;
        ASSERT_EQ(std::memcmp(&back, &value, sizeof value), 0) << general;
#if defined(__cpp_lib_to_chars)
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        ASSERT_EQ(general, std::string(buffer, result.ptr));
#endif
    }
}

TEST(FloatText, FixedRoundsExactlyAndRespectsTheLength)
{
    // Rounding works on the exact binary value, and true ties go to the even digit: 2.5 becomes
    // "2" and 0.125 becomes "0.12". For the same reason 0.1 at 20 decimals shows the digits of the
    // stored double and not padding zeros.
    EXPECT_EQ(FloatText::Fixed(2.5, 0, 64), "2");
    EXPECT_EQ(FloatText::Fixed(0.125, 2, 64), "0.12");
    EXPECT_EQ(FloatText::Fixed(-0.0, 2, 64), "-0.00");
    EXPECT_EQ(FloatText::Fixed(1234.5678, 3, 64), "1234.568");
    EXPECT_EQ(FloatText::Fixed(0.1, 20, 64), "0.10000000000000000555");
    // The last argument limits the length of the text. 1e300 has 301 digits before the point, so
    // with 64 allowed there is no result rather than a shortened one.
    EXPECT_EQ(FloatText::Fixed(1e300, 2, 64), std::nullopt);
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i)
    {
        // The shift clears the sign bit and the top exponent bit, which leaves a finite value
        // below 2. The sign then alternates with i.
        const double value = DoubleFromBits(random() >> 2) * ((i % 2) != 0 ? 1 : -1);
        const int decimals = static_cast<int>(random() % 12);
        const std::optional<std::string> text = FloatText::Fixed(value, decimals, 512);
#if defined(__cpp_lib_to_chars)
        char buffer[512];
        const auto result =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
        // Both sides have room for 512 characters, so a failure of to_chars has to match an empty
        // optional.
        if (result.ec != std::errc())
        {
            ASSERT_EQ(text, std::nullopt);
        }
        else
        {
            ASSERT_EQ(text, std::string(buffer, result.ptr));
        }
#endif
    }
}

TEST(FloatText, ParseTable)
{
    struct Case
    {
        const char* text;
        std::errc result;
        float value;
    };
    // No row parses to 42, so finding it after a failure shows that the output was left alone.
    const float unchanged = 42.0f;
    // Range errors are decided after rounding. Half the smallest denormal is about 7.006e-46, so
    // "7e-46" would round to zero and is refused, and "3.4028236e38" lies past the midpoint above
    // the largest float. Zero digits make any exponent harmless, as in "0e999999". The whole text
    // has to match: "1e" is an error, where std::from_chars would accept the "1" and stop.
    const Case cases[] = {
        {"1.5", std::errc(), 1.5f},
        {"-0", std::errc(), -0.0f},
        {".5", std::errc(), 0.5f},
        {"5.", std::errc(), 5.0f},
        {"1e3", std::errc(), 1000.0f},
        {"1E-3", std::errc(), 0.001f},
        {"1.4e-45", std::errc(), std::numeric_limits<float>::denorm_min()},
        {"1e-40", std::errc(), 1e-40f},
        {"0e999999", std::errc(), 0.0f},
        {"inf", std::errc(), std::numeric_limits<float>::infinity()},
        {"-Infinity", std::errc(), -std::numeric_limits<float>::infinity()},
        {"1e-50", std::errc::result_out_of_range, unchanged},
        {"7e-46", std::errc::result_out_of_range, unchanged},
        {"1e39", std::errc::result_out_of_range, unchanged},
        {"3.4028236e38", std::errc::result_out_of_range, unchanged},
        {"1e99999999999", std::errc::result_out_of_range, unchanged},
        {"+1", std::errc::invalid_argument, unchanged},
        {" 1", std::errc::invalid_argument, unchanged},
        {"1 ", std::errc::invalid_argument, unchanged},
        {"0x10", std::errc::invalid_argument, unchanged},
        {"1e", std::errc::invalid_argument, unchanged},
        {"1e+", std::errc::invalid_argument, unchanged},
        {"-", std::errc::invalid_argument, unchanged},
        {"", std::errc::invalid_argument, unchanged},
        {".", std::errc::invalid_argument, unchanged},
        {"--1", std::errc::invalid_argument, unchanged},
        {"nan(x y)", std::errc::invalid_argument, unchanged},
    };
    for (const Case& c : cases)
    {
        float value = unchanged;
        EXPECT_EQ(FloatText::Parse(c.text, value), c.result) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        // -0 == 0 holds, so only the sign bit shows that "-0" kept its sign.
        EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.text;
    }
    float value = 0.0f;
    EXPECT_EQ(FloatText::Parse("nan(123)", value), std::errc());
    // NaN is unequal even to itself, so it cannot be a row of the table above.
    EXPECT_TRUE(std::isnan(value));
    double wide = 0.0;
    // The type of the output decides the range: the same text is too small for a float.
    EXPECT_EQ(FloatText::Parse("1e-50", wide), std::errc());
    EXPECT_EQ(wide, 1e-50);
    EXPECT_EQ(FloatText::Parse("1e-400", wide), std::errc::result_out_of_range);
}

// Every float text that the standard library reads, this parser reads to the same bits.
TEST(FloatText, ParseAgreesWithTheStandardLibraryOnRandomTexts)
{
#if defined(__cpp_lib_to_chars)
    std::mt19937 random(99);
    for (int i = 0; i < 50000; ++i)
    {
        char text[64];
        const int digits = 1 + static_cast<int>(random() % 12);
        // Scaling a 32-bit integer by 2^-170 to 2^129 covers subnormal floats as well as numbers
        // beyond the largest float, so range errors are compared too.
        std::snprintf(text, sizeof text, "%.*e", digits,
                      std::ldexp(static_cast<double>(random()), static_cast<int>(random() % 300) - 170));
        // Equal starting values keep the bit comparison valid when both parsers report an error
        // and write nothing.
        float expected = 7.0f;
        float actual = 7.0f;
        const auto result = std::from_chars(text, text + std::strlen(text), expected);
        ASSERT_EQ(FloatText::Parse(text, actual), result.ec) << text;
        ASSERT_EQ(std::memcmp(&expected, &actual, sizeof actual), 0) << text;
    }
#else
    GTEST_SKIP() << "this standard library has no floating-point from_chars to compare with";
#endif
}

TEST(FloatText, WholeNumbersNearPowersOfTenMatchTheStandardLibrary)
{
#if defined(__cpp_lib_to_chars)
    for (int e = 0; e <= 38; ++e)
    {
        const float power = std::pow(10.0f, static_cast<float>(e));
        float value = power;
        for (int step = 0; step < 40; ++step)
        {
            char buffer[64];
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
            ASSERT_EQ(FloatText::ShortestGeneral(value), std::string(buffer, result.ptr));
            const auto wide = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value));
            ASSERT_EQ(FloatText::ShortestGeneral(static_cast<double>(value)), std::string(buffer, wide.ptr));
            // Steps 0 to 19 check the power and the 19 floats below it. The value is then reset,
            // and steps 20 to 39 check the power again and the 19 floats above it. The digit count
            // changes at a power of ten, so a wrong exponent would show up here.
            value = step < 20 ? std::nextafter(value, 0.0f) : std::nextafter(value, 1e39f);
            if (step == 19)
            {
                value = power;
            }
        }
    }
#else
    GTEST_SKIP() << "this standard library has no floating-point to_chars to compare with";
#endif
}
