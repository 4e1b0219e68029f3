/*
 * Tests both directions between colours and HTML text: hex digits or names into a Color, and a
 * Color into upper-case hex without the leading '#'. Expected channels are built with Byte from
 * the same hex digits that appear in the text. A failed parse must return false and leave the
 * caller's colour as it was, which a separate table of malformed texts checks.
 */
#include "engine/math/ColorUtility.h"

#include "engine/math/MathTestHelpers.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Maps a byte to the 0 to 1 channel range. Dividing by 255 rather than 256 makes 0xFF exactly 1,
// and 0x80 becomes about 0.50196, not 0.5.
constexpr float Byte(int value)
{
    return static_cast<float>(value) / 255.0f;
}

TEST(ColorUtility, ParsesHexAndNames)
{
    struct Case
    {
        const char* text;
        Color expected;
    };
    // Hex digits and names match in either case, and text without alpha digits gives alpha 1.
    // Names take their HTML values, not those of the Color constants: "yellow" is pure (1, 1, 0)
    // here, unlike Color::yellow().
    const Case cases[] = {
        {"#FF0000", Color::red()},
        {"#ff8000", Color(1.0f, Byte(0x80), 0.0f, 1.0f)},
        {"#FF000080", Color(1.0f, 0.0f, 0.0f, Byte(0x80))},
        {"#12345678", Color(Byte(0x12), Byte(0x34), Byte(0x56), Byte(0x78))},
        // One digit d stands for dd.
        {"#F00", Color::red()},
        {"#abc", Color(Byte(0xAA), Byte(0xBB), Byte(0xCC), 1.0f)},
        {"#1234", Color(Byte(0x11), Byte(0x22), Byte(0x33), Byte(0x44))},
        {"red", Color::red()},
        {"Cyan", Color::cyan()},
        {"darkblue", Color(0.0f, 0.0f, Byte(0x8B), 1.0f)},
        {"lightblue", Color(Byte(0xAD), Byte(0xD8), Byte(0xE6), 1.0f)},
        {"orange", Color(1.0f, Byte(0xA5), 0.0f, 1.0f)},
        {"brown", Color(Byte(0xA5), Byte(0x2A), Byte(0x2A), 1.0f)},
        {"silver", Color(Byte(0xC0), Byte(0xC0), Byte(0xC0), 1.0f)},
        {"grey", Color(Byte(0x80), Byte(0x80), Byte(0x80), 1.0f)},
        {"GRAY", Color(Byte(0x80), Byte(0x80), Byte(0x80), 1.0f)},
        // HTML green is half bright; the full one is lime.
        {"green", Color(0.0f, Byte(0x80), 0.0f, 1.0f)},
        {"lime", Color::green()},
        {"yellow", Color(1.0f, 1.0f, 0.0f, 1.0f)},
        {"magenta", Color::magenta()},
        {"fuchsia", Color::magenta()},
        {"aqua", Color::cyan()},
        {"navy", Color(0.0f, 0.0f, Byte(0x80), 1.0f)},
        {"teal", Color(0.0f, Byte(0x80), Byte(0x80), 1.0f)},
        {"black", Color::black()},
    };
    for (const Case& c : cases)
    {
        Color out;
        ASSERT_TRUE(ColorUtility::TryParseHtmlString(c.text, out)) << c.text;
        EXPECT_EQ(c.expected, out) << c.text;
    }
}

TEST(ColorUtility, RejectsMalformedTextAndLeavesTheOutputAlone)
{
    // Valid hex has 3, 4, 6 or 8 digits after the '#'. The other rows have a wrong digit, no '#',
    // a stray space or an unknown name.
    const char* cases[] = {"",        "#",      "#12",     "#12345", "#1234567",  "#123456789",
                           "#GG0000", "FF0000", "#FF 000", "red ",   "notacolor", "# F00"};
    for (const char* text : cases)
    {
        // Four distinct channels expose a partial write, such as storing red from "#FF 000" before
        // the space is reached.
        Color out(0.1f, 0.2f, 0.3f, 0.4f);
        EXPECT_FALSE(ColorUtility::TryParseHtmlString(text, out)) << text;
        EXPECT_EQ(Color(0.1f, 0.2f, 0.3f, 0.4f), out) << text;
    }
}

TEST(ColorUtility, FormatsUpperCaseHex)
{
    EXPECT_EQ("FF0000", ColorUtility::ToHtmlStringRGB(Color::red()));
    EXPECT_EQ("FF000080", ColorUtility::ToHtmlStringRGBA(Color(1.0f, 0.0f, 0.0f, Byte(0x80))));
    // Out-of-range channels are clamped; 0.5 is 127.5, which rounds to the even 128.
    EXPECT_EQ("FF0080", ColorUtility::ToHtmlStringRGB(Color(2.0f, -1.0f, 0.5f)));
    // The three-argument colour has alpha 1, hence the final FF.
    EXPECT_EQ("1A2B3CFF", ColorUtility::ToHtmlStringRGBA(Color(Byte(0x1A), Byte(0x2B), Byte(0x3C))));
    // Formatting and parsing agree.
    Color out;
    // The formatter leaves out the '#' that the parser requires for hex, so it is added by hand.
    ASSERT_TRUE(ColorUtility::TryParseHtmlString("#" + ColorUtility::ToHtmlStringRGBA(Color::yellow()), out));
    EXPECT_EQ("#FFEB04FF", "#" + ColorUtility::ToHtmlStringRGBA(out));
}

} // namespace
} // namespace engine
