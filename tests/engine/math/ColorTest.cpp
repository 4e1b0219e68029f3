/*
 * Exercises Color construction, arithmetic, interpolation and HSV conversion against known values.
 * Whole colours are compared through Color's own equality operator, single floats exactly, and
 * hue, saturation and value recovered from RGB within 1e-6. The PrintTo overload from
 * MathTestHelpers.h makes a failed colour comparison show all four channels.
 */
#include "engine/math/Color.h"

#include "engine/math/MathTestHelpers.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Color, ConstructorsAndNamedColours)
{
    // Leaving out alpha gives an opaque colour, but a default-constructed one has alpha 0.
    EXPECT_EQ(1.0f, Color(0.2f, 0.4f, 0.6f).a);
    EXPECT_EQ(0.0f, Color().a);
    EXPECT_EQ(Color(0.0f, 0.0f, 0.0f, 0.0f), Color::clear());
    EXPECT_EQ(Color(0.0f, 0.0f, 0.0f, 1.0f), Color::black());
    EXPECT_EQ(Color::gray(), Color::grey());
    // The named yellow is not pure: (255, 235, 4) in bytes.
    EXPECT_EQ(Color(1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f), Color::yellow());
}

TEST(Color, ArithmeticIsPerChannel)
{
    const Color a(0.5f, 0.25f, 1.0f, 0.5f);
    // Alpha is treated like the other channels (0.5 * 0.5 = 0.25), and nothing is clamped: blue 1
    // doubled stays 2.
    EXPECT_EQ(Color(0.25f, 0.0625f, 1.0f, 0.25f), a * a);
    EXPECT_EQ(Color(1.0f, 0.5f, 2.0f, 1.0f), a * 2.0f);
    EXPECT_EQ(Color(1.0f, 0.5f, 2.0f, 1.0f), a + a);
    EXPECT_EQ(Color::clear(), a - a);
    EXPECT_EQ(1.0f, a.maxColorComponent());
    // Alpha is the largest number here, yet the answer is 0.25, so it does not count as a colour
    // component.
    EXPECT_EQ(0.25f, Color(0.1f, 0.25f, 0.2f, 0.9f).maxColorComponent());
}

TEST(Color, LerpClampsUnlessUnclamped)
{
    EXPECT_EQ(Color(0.5f, 0.5f, 0.5f, 1.0f), Color::Lerp(Color::black(), Color::white(), 0.5f));
    // A factor of 4 is cut to 1 and gives the end colour; the unclamped form below extrapolates to
    // 0 + 2 * (1 - 0) = 2.
    EXPECT_EQ(Color::white(), Color::Lerp(Color::black(), Color::white(), 4.0f));
    EXPECT_EQ(Color(2.0f, 2.0f, 2.0f, 1.0f), Color::LerpUnclamped(Color::black(), Color::white(), 2.0f));
}

TEST(Color, HsvConversionsRoundTrip)
{
    struct Case
    {
        float h;
        float s;
        float v;
        Color rgb;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 1.0f, Color::red()},
        {1.0f / 3.0f, 1.0f, 1.0f, Color::green()},
        {2.0f / 3.0f, 1.0f, 1.0f, Color::blue()},
        {1.0f / 6.0f, 1.0f, 1.0f, Color(1.0f, 1.0f, 0.0f)},
        {0.5f, 1.0f, 1.0f, Color::cyan()},
        {5.0f / 6.0f, 1.0f, 0.5f, Color(0.5f, 0.0f, 0.5f)},
        // Half saturation: the smallest channel is half the value.
        {0.0f, 0.5f, 0.8f, Color(0.8f, 0.4f, 0.4f)},
        {0.0f, 0.0f, 0.25f, Color(0.25f, 0.25f, 0.25f)},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.rgb, Color::HSVToRGB(c.h, c.s, c.v)) << "hsv " << c.h << ", " << c.s << ", " << c.v;
        // Starting at -1 shows that all three outputs are written, also for the grey row, where
        // hue has no meaning and must come back as 0.
        float h = -1.0f;
        float s = -1.0f;
        float v = -1.0f;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(c.h, h, 1e-6f);
        EXPECT_NEAR(c.s, s, 1e-6f);
        EXPECT_NEAR(c.v, v, 1e-6f);
    }
    // Hue wraps: 1 and 1.5 are red and cyan again.
    EXPECT_EQ(Color::red(), Color::HSVToRGB(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(Color::cyan(), Color::HSVToRGB(1.5f, 1.0f, 1.0f));
}

} // namespace
} // namespace engine
