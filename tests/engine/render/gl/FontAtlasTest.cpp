/*
 * Tests loading, UTF-8 decoding, line wrapping and glyph pages of the font atlas. The plain TEST
 * cases need no installed font, while the TEST_F cases use the one loaded by the fixture.
 */
#include "engine/render/gl/FontAtlas.h"

#include <gtest/gtest.h>

using engine::gl::FontAtlas;

namespace {

class FontAtlasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        // Skipping in SetUp keeps the test body from running, so the bodies can rely on a loaded
        // font.
        if (!font.Load(FontAtlas::DEFAULT_FONT_PATH, &error))
            GTEST_SKIP() << error;
    }
    FontAtlas font;
};

TEST(FontAtlasLoad, MissingFontIsAnErrorNamingTheFileAndThePackage)
{
    FontAtlas font;
    std::string error;
    EXPECT_FALSE(font.Load("/nonexistent/Font.ttf", &error));
    EXPECT_NE(error.find("/nonexistent/Font.ttf"), std::string::npos);
    EXPECT_NE(error.find("fonts-dejavu-core"), std::string::npos);
    EXPECT_FALSE(font.loaded());
}

TEST(FontAtlasUtf8, DecodesSequencesAndReplacesMalformedBytes)
{
    const struct
    {
        const char* text;
        uint32_t codepoint;
        size_t length;
    } cases[] = {
        {"A", 'A', 1},
        {"\xC3\xA9", 0xE9, 2},
        {"\xE2\x82\xAC", 0x20AC, 3},
        {"\xF0\x9F\x98\x80", 0x1F600, 4},
        {"\xC3", 0xFFFD, 1},
        {"\xFF", 0xFFFD, 1},
    };
    for (const auto& c : cases)
    {
        // NextCodepoint advances index by the bytes it consumed. A lead byte without its
        // continuation, like a lone C3, or a byte that cannot start a sequence, like FF, yields
        // U+FFFD and moves on by one, so a decoding loop always progresses on these inputs.
        size_t index = 0;
        EXPECT_EQ(FontAtlas::NextCodepoint(c.text, index), c.codepoint) << c.text;
        EXPECT_EQ(index, c.length) << c.text;
    }
    // Decoding and drawing are separate steps: U+1F600 decodes correctly above but is replaced
    // when asked for as a glyph.
    EXPECT_EQ(FontAtlas::Drawable(0x1F600), static_cast<uint32_t>('?'));
    EXPECT_EQ(FontAtlas::Drawable(0xE9), 0xE9u);
}

TEST_F(FontAtlasTest, WrapsAtSpacesToTheWidthAndKeepsNewlines)
{
    const float size = 20.0f;
    // Wrap widths derive from this measurement, so the expectations do not depend on the font's
    // actual glyph widths.
    const float word = font.MeasureWidth("grab", size);
    // Room for one word per line, not two.
    const auto lines = font.WrapLines("grab grab\ngrab", size, word * 1.5f);
    EXPECT_EQ(lines, (std::vector<std::string>{"grab", "grab", "grab"}));
    // A width of zero turns wrapping off instead of breaking at each space.
    EXPECT_EQ(font.WrapLines("grab grab", size, 0.0f), (std::vector<std::string>{"grab grab"}));
    // A word wider than the line still gets a line of its own.
    EXPECT_EQ(font.WrapLines("a unbreakable", size, word * 0.5f),
              (std::vector<std::string>{"a", "unbreakable"}));
}

TEST_F(FontAtlasTest, MetricsScaleWithSizeAndPagesCoverTheirGlyphs)
{
    EXPECT_NEAR(font.Ascent(40.0f) - font.Descent(40.0f), 40.0f, 0.01f);
    EXPECT_NEAR(font.MeasureWidth("Grondal", 40.0f), 2.0f * font.MeasureWidth("Grondal", 20.0f), 0.01f);
    const FontAtlas::Page& page = font.PageFor(30.0f);
    EXPECT_EQ(page.pixelSize, 32);
    const FontAtlas::Glyph& h = page.glyphs.at('H');
    EXPECT_GT(h.x1, h.x0);
    EXPECT_GT(h.y1, h.y0);
    EXPECT_GT(h.u1, h.u0);
    // Sizes 30 and 31 share the same 32-pixel page object, and a request for 1000 is capped at
    // 128.
    EXPECT_EQ(&font.PageFor(31.0f), &page);
    EXPECT_EQ(font.PageFor(1000.0f).pixelSize, 128);
}

} // namespace
