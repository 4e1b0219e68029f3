#include "engine/math/PortableMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace engine {
namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr float INF_F = std::numeric_limits<float>::infinity();

std::uint64_t Bits(double x)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

// Distance in units in the last place of the reference.
double Ulps(double value, double reference)
{
    if (value == reference)
        return 0.0;
    const double ulp = std::nextafter(std::fabs(reference), INF) - std::fabs(reference);
    return std::fabs(value - reference) / ulp;
}

// Arguments from small to huge, both signs: the angles of a game, and what range reduction must
// still get right (up to the largest doubles).
double Argument(int i)
{
    const double small = (i % 400 - 200) * 0.0173;
    switch (i % 4)
    {
    case 0:
        return small;
    case 1:
        return small * 977.0;
    case 2:
        return std::ldexp(1.0 + (i % 97) / 97.0, i % 1000);
    default:
        return -std::ldexp(1.0 + (i % 89) / 89.0, i % 60);
    }
}

// The C library is accurate to about an ulp for these: within a few of it means within a few of the
// exact value.
TEST(PortableMath, AgreesWithTheCLibraryWithinAFewUlps)
{
    for (int i = 0; i < 4000; ++i)
    {
        const double x = Argument(i);
        SCOPED_TRACE(x);
        ASSERT_LE(Ulps(PortableMath::Sin(x), std::sin(x)), 4.0);
        ASSERT_LE(Ulps(PortableMath::Cos(x), std::cos(x)), 4.0);
        ASSERT_LE(Ulps(PortableMath::Tan(x), std::tan(x)), 8.0);
        ASSERT_LE(Ulps(PortableMath::Atan(x), std::atan(x)), 4.0);
        const double unit = std::sin(x);
        ASSERT_LE(Ulps(PortableMath::Asin(unit), std::asin(unit)), 4.0);
        ASSERT_LE(Ulps(PortableMath::Acos(unit), std::acos(unit)), 4.0);
        const double y = Argument(i + 1);
        ASSERT_LE(Ulps(PortableMath::Atan2(y, x), std::atan2(y, x)), 4.0);
        const double exponent = std::fmod(x, 700.0);
        ASSERT_LE(Ulps(PortableMath::Exp(exponent), std::exp(exponent)), 4.0);
        ASSERT_LE(Ulps(PortableMath::Exp2(exponent), std::exp2(exponent)), 4.0);
        const double positive = std::fabs(x) + 1e-300;
        ASSERT_LE(Ulps(PortableMath::Log(positive), std::log(positive)), 4.0);
        ASSERT_LE(Ulps(PortableMath::Log2(positive), std::log2(positive)), 4.0);
        ASSERT_LE(Ulps(PortableMath::Log10(positive), std::log10(positive)), 4.0);
        const double base = std::fmod(std::fabs(x), 10.0) + 0.01;
        const double power = std::fmod(y, 8.0);
        // Pow's error grows with |power * log(base)| (at most about 20 here).
        ASSERT_LE(Ulps(PortableMath::Pow(base, power), std::pow(base, power)), 64.0);
        // A float result is the double one rounded once: the C library's float result, or one step
        // beside it where that one is not correctly rounded.
        const auto f = static_cast<float>((i % 400 - 200) * 0.0173);
        ASSERT_LE(std::fabs(PortableMath::Sin(f) - std::sin(f)), std::nextafter(1.0f, 2.0f) - 1.0f);
        ASSERT_LE(std::fabs(PortableMath::Cos(f) - std::cos(f)), std::nextafter(1.0f, 2.0f) - 1.0f);
    }
}

// The float sine and cosine take three paths (small angles, the usual reduction, huge or special
// arguments); each must agree with the double functions rounded once, SinCos with Sin and Cos.
TEST(PortableMath, FloatSineAndCosineAgreeWithTheDoubleOnesOnEveryPath)
{
    const float cases[] = {0.0f,
                           -0.0f,
                           1e-30f,
                           -1e-6f,
                           0.0078f,
                           0.0078125f,
                           -0.0079f,
                           0.5f,
                           0.785f,
                           -2.0f,
                           3.14159f,
                           100.0f,
                           -1234.5f,
                           1.6e6f,
                           1.7e6f,
                           -3e30f,
                           INF_F,
                           -INF_F,
                           std::numeric_limits<float>::quiet_NaN()};
    for (const float f : cases)
    {
        SCOPED_TRACE(f);
        float sine = 0.0f;
        float cosine = 0.0f;
        PortableMath::SinCos(f, sine, cosine);
        EXPECT_EQ(Bits(PortableMath::Sin(f)), Bits(sine));
        EXPECT_EQ(Bits(PortableMath::Cos(f)), Bits(cosine));
        if (std::isnan(f) || std::isinf(f))
        {
            EXPECT_TRUE(std::isnan(sine) && std::isnan(cosine));
            continue;
        }
        const double d = f;
        // Within one float step of the double result (rounded once, from a shorter series).
        EXPECT_LE(std::fabs(sine - PortableMath::Sin(d)),
                  std::fabs(std::nextafter(sine, 2.0f * sine + 1.0f) - sine));
        EXPECT_LE(std::fabs(cosine - PortableMath::Cos(d)), std::fabs(std::nextafter(cosine, 2.0f) - cosine));
        if (std::fabs(f) < 3.0f)
            EXPECT_EQ(std::signbit(f), std::signbit(sine))
                << "the sine of a small angle has its sign, zero's too";
    }
}

// sin(1e22) is the classic test of an exact range reduction: 1e22 is a double exactly.
TEST(PortableMath, HugeArgumentsAreReducedExactly)
{
    EXPECT_DOUBLE_EQ(-0.8522008497671888, PortableMath::Sin(1e22));
    EXPECT_DOUBLE_EQ(0.5232147853951389, PortableMath::Cos(1e22));
    EXPECT_LE(Ulps(PortableMath::Sin(1e300), std::sin(1e300)), 2.0);
    EXPECT_LE(Ulps(PortableMath::Cos(std::numeric_limits<double>::max()),
                   std::cos(std::numeric_limits<double>::max())),
              2.0);
    EXPECT_LE(Ulps(PortableMath::Sin(3.0e38f), std::sin(3.0e38f)), 1.0);
}

TEST(PortableMath, ExactResultsStayExact)
{
    for (int n = 0; n <= 22; ++n)
        EXPECT_EQ(std::stod("1e" + std::to_string(n)), PortableMath::Pow(10.0, n)) << n;
    EXPECT_EQ(0.01, PortableMath::Pow(10.0, -2.0));
    EXPECT_EQ(-27.0, PortableMath::Pow(-3.0, 3.0));
    EXPECT_EQ(3.0, PortableMath::Log2(8.0));
    EXPECT_EQ(std::numeric_limits<double>::denorm_min(), PortableMath::Exp2(-1074.0));
    EXPECT_EQ(0.125, PortableMath::Exp2(-3.0));
    EXPECT_EQ(1.0, PortableMath::Exp(0.0));
    EXPECT_EQ(0.0, PortableMath::Log(1.0));
    EXPECT_EQ(1.0f, PortableMath::Cos(0.0f));
    EXPECT_EQ(0.5f, PortableMath::Pow(0.25f, 0.5f));
}

// The C library's rules for the special values.
TEST(PortableMath, SpecialValuesFollowTheCLibrary)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(std::isnan(PortableMath::Sin(INF)));
    EXPECT_TRUE(std::isnan(PortableMath::Cos(-INF)));
    EXPECT_TRUE(std::isnan(PortableMath::Tan(nan)));
    EXPECT_TRUE(std::isnan(PortableMath::Asin(1.5)));
    EXPECT_TRUE(std::isnan(PortableMath::Acos(-1.0000001)));
    EXPECT_TRUE(std::isnan(PortableMath::Log(-1.0)));
    EXPECT_TRUE(std::isnan(PortableMath::Pow(-2.0, 0.5)));
    EXPECT_TRUE(std::isnan(PortableMath::Atan2(nan, 1.0)));
    EXPECT_EQ(1.0, PortableMath::Pow(nan, 0.0));
    EXPECT_EQ(1.0, PortableMath::Pow(1.0, nan));
    EXPECT_EQ(1.0, PortableMath::Pow(-1.0, INF));
    EXPECT_EQ(INF, PortableMath::Pow(0.5, -INF));
    EXPECT_EQ(0.0, PortableMath::Pow(2.0, -INF));
    EXPECT_EQ(-INF, PortableMath::Pow(-0.0, -3.0));
    EXPECT_EQ(INF, PortableMath::Pow(-0.0, -2.0));
    EXPECT_EQ(-INF, PortableMath::Pow(-INF, 3.0));
    EXPECT_EQ(-INF, PortableMath::Log(0.0));
    EXPECT_EQ(INF, PortableMath::Log(INF));
    EXPECT_EQ(INF, PortableMath::Exp(710.0));
    EXPECT_EQ(0.0, PortableMath::Exp(-746.0));
    EXPECT_EQ(0.0, PortableMath::Exp(-INF));
    EXPECT_EQ(INF_F, PortableMath::Exp(89.0f));
    // Signed zeros pass through the odd functions and pick the side in atan2.
    EXPECT_TRUE(std::signbit(PortableMath::Sin(-0.0)));
    EXPECT_TRUE(std::signbit(PortableMath::Atan(-0.0)));
    EXPECT_TRUE(std::signbit(PortableMath::Asin(-0.0f)));
    EXPECT_EQ(std::atan2(0.0, -0.0), PortableMath::Atan2(0.0, -0.0));
    EXPECT_EQ(std::atan2(-0.0, -1.0), PortableMath::Atan2(-0.0, -1.0));
    EXPECT_EQ(std::atan2(1.0, 0.0), PortableMath::Atan2(1.0, 0.0));
    EXPECT_EQ(std::atan2(INF, -INF), PortableMath::Atan2(INF, -INF));
    EXPECT_EQ(std::atan2(-1.0, -INF), PortableMath::Atan2(-1.0, -INF));
    EXPECT_EQ(std::atan(INF), PortableMath::Atan(INF));
}

// The point of these functions: the same bits on every target. The fingerprint of many results is
// pinned, and the unit tests run natively and as WebAssembly, so both must produce it.
TEST(PortableMath, ResultsArePinnedBitForBit)
{
    std::uint64_t hash = 0xCBF29CE484222325ull;
    auto mix = [&hash](double value) {
        hash ^= Bits(value);
        hash *= 0x100000001B3ull;
    };
    for (int i = 0; i < 4000; ++i)
    {
        const double x = Argument(i);
        const double y = Argument(i + 7);
        mix(PortableMath::Sin(x));
        mix(PortableMath::Cos(x));
        mix(PortableMath::Tan(x));
        mix(PortableMath::Atan(x));
        mix(PortableMath::Atan2(y, x));
        mix(PortableMath::Asin(std::fmod(x, 1.0)));
        mix(PortableMath::Acos(std::fmod(y, 1.0)));
        mix(PortableMath::Exp(std::fmod(x, 750.0)));
        mix(PortableMath::Exp2(std::fmod(y, 1100.0)));
        mix(PortableMath::Log(std::fabs(x)));
        mix(PortableMath::Log2(std::fabs(y)));
        mix(PortableMath::Log10(std::fabs(x)));
        mix(PortableMath::Pow(std::fabs(std::fmod(x, 30.0)), std::fmod(y, 12.0)));
        const auto f = static_cast<float>(std::fmod(x, 1000.0));
        mix(PortableMath::Sin(f));
        mix(PortableMath::Cos(f));
        mix(PortableMath::Pow(std::fabs(f) * 0.01f, 1.5f));
    }
    EXPECT_EQ(0x6FAB7DED54A0E3ECull, hash);
}

} // namespace
} // namespace engine
