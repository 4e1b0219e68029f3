#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::gl {

// A TrueType font rasterised into single-channel glyph pages, one per pixel
// size bucket, made on first use. Metrics come from the font itself at any
// size, so layouts do not depend on which page draws them. Covers Basic
// Latin, Latin-1, the common punctuation of U+2013..U+2026 and the euro sign;
// anything else draws as '?'.
class FontAtlas
{
public:
    // Debian's fonts-dejavu-core; the game ships no font file.
    static constexpr const char* DEFAULT_FONT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // A glyph on a page: its box relative to the pen on the baseline (pixels
    // of the page's size, y up) and its place in the page (0..1, v down).
    struct Glyph
    {
        float x0 = 0.0f;
        float y0 = 0.0f;
        float x1 = 0.0f;
        float y1 = 0.0f;
        float u0 = 0.0f;
        float v0 = 0.0f;
        float u1 = 0.0f;
        float v1 = 0.0f;
    };
    struct Page
    {
        int pixelSize = 0;
        int width = 0;
        int height = 0;
        // Coverage, width * height bytes, first row at v = 0.
        std::vector<uint8_t> coverage;
        std::unordered_map<uint32_t, Glyph> glyphs;
    };

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // False with a reason a person can act on when the file is missing or
    // not a font.
    bool Load(const std::string& path, std::string* error = nullptr);
    bool loaded() const { return !m_file.empty(); }

    // The page for text drawn `pixelSize` pixels high: the smallest bucket
    // at least that large (the largest bucket beyond it).
    const Page& PageFor(float pixelSize);

    // Metrics at `size` pixels (ascent minus descent = size).
    float Ascent(float size) const;
    float Descent(float size) const; // negative: below the baseline
    float LineHeight(float size) const;
    // Pen advance of a codepoint, kerning against the next one (0: none).
    float Advance(uint32_t codepoint, uint32_t next, float size) const;
    float MeasureWidth(std::string_view utf8, float size) const;

    // Splits at newlines and wraps at spaces so no line is wider than
    // maxWidth (a single word wider than that gets a line of its own).
    // maxWidth <= 0: no wrapping.
    std::vector<std::string> WrapLines(std::string_view utf8, float size, float maxWidth) const;

    // Whether the page has the codepoint; others draw as '?'.
    static uint32_t Drawable(uint32_t codepoint);
    // Decodes one UTF-8 sequence at text[index], advancing index; malformed
    // bytes read as U+FFFD.
    static uint32_t NextCodepoint(std::string_view text, size_t& index);

private:
    struct Impl;
    std::vector<uint8_t> m_file;
    std::unique_ptr<Impl> m_impl;
    std::vector<std::unique_ptr<Page>> m_pages;
};

} // namespace engine::gl
