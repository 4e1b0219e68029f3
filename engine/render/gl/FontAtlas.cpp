/*
 * Loads a TrueType font with stb_truetype, bakes glyph pages from it on demand and measures and
 * wraps UTF-8 text. Load comes first; PageFor then packs one page per size bucket and keeps it
 * until the next successful Load. Measuring goes straight to the font's own metrics, with
 * NextCodepoint decoding the text and Drawable replacing what the pages do not cover, so widths
 * agree with what is drawn. Before a font is loaded, the metrics fall back to fixed fractions of
 * the size and pages hold no glyphs.
 */
#include "engine/render/gl/FontAtlas.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>

namespace engine::gl {

namespace {

struct CodepointRange
{
    uint32_t first;
    uint32_t count;
};

// First codepoint and count: 0x20 with 95 covers 0x20 to 0x7E. PageFor fills and reads its packed
// glyphs in this order, 212 in all.
constexpr std::array<CodepointRange, 4> RANGES{{{0x20, 95}, {0xA0, 96}, {0x2013, 20}, {0x20AC, 1}}};
// Must stay ascending, because PageFor takes the first size that is large enough: 20 gives 24, and
// 200 falls back to 128.
constexpr std::array<int, 7> PAGE_SIZES{16, 24, 32, 48, 64, 96, 128};

} // namespace

struct FontAtlas::Impl
{
    stbtt_fontinfo info{};
    // Font units to pixels for a size of 1 pixel.
    float unitScale = 0.0f;
    // Vertical metrics in font units; descent is negative for a font that reaches below the
    // baseline.
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
};

FontAtlas::FontAtlas() = default;

// Defined here because destroying m_impl needs the complete Impl type.
FontAtlas::~FontAtlas() = default;

bool FontAtlas::Load(const std::string& path, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        if (error != nullptr)
            *error = "cannot read the font '" + path + "' (install the fonts-dejavu-core package)";
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto impl = std::make_unique<Impl>();
    const int offset = bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(bytes.data(), 0);
    // The font is checked in local storage first, so a failed load leaves the previous font and
    // its pages in use.
    if (offset < 0 || stbtt_InitFont(&impl->info, bytes.data(), offset) == 0)
    {
        if (error != nullptr)
            *error = "'" + path + "' is not a TrueType font";
        return false;
    }
    m_file = std::move(bytes);
    // stbtt keeps a pointer into the data it was given: re-point it at our copy.
    stbtt_InitFont(&impl->info, m_file.data(), offset);
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    impl->unitScale = stbtt_ScaleForPixelHeight(&impl->info, 1.0f);
    m_impl = std::move(impl);
    // Old pages were baked from the previous font. Clearing them ends every reference PageFor has
    // handed out.
    m_pages.clear();
    return true;
}

const FontAtlas::Page& FontAtlas::PageFor(float pixelSize)
{
    int bucket = PAGE_SIZES.back();
    for (int size : PAGE_SIZES)
    {
        if (static_cast<float>(size) >= pixelSize)
        {
            bucket = size;
            break;
        }
    }
    for (const auto& page : m_pages)
    {
        if (page->pixelSize == bucket)
            return *page;
    }

    auto page = std::make_unique<Page>();
    page->pixelSize = bucket;
    page->width = bucket <= 32 ? 512 : 1024;
    page->height = 256;
    std::vector<stbtt_packedchar> packed;
    // Packs all ranges, doubling the height from 256 and starting over with blank coverage
    // whenever something does not fit. Growth stops at 4096 rows, where the page is kept as it is.
    for (;;)
    {
        page->coverage.assign(static_cast<size_t>(page->width) * static_cast<size_t>(page->height), 0);
        size_t total = 0;
        for (const CodepointRange& range : RANGES)
            total += range.count;
        packed.assign(total, stbtt_packedchar{});
        // Stride 0 means tightly packed rows; the padding of 1 keeps neighbouring glyphs apart
        // when the texture is filtered.
        stbtt_pack_context context;
        bool ok = loaded() && stbtt_PackBegin(&context, page->coverage.data(), page->width, page->height, 0,
                                              1, nullptr) != 0;
        if (ok)
        {
            size_t at = 0;
            for (const CodepointRange& range : RANGES)
            {
                // A positive size is the height from ascent to descent, the same measure unitScale
                // uses, so glyphs and metrics scale alike.
                ok = ok && stbtt_PackFontRange(&context, m_file.data(), 0, static_cast<float>(bucket),
                                               static_cast<int>(range.first), static_cast<int>(range.count),
                                               packed.data() + at) != 0;
                at += range.count;
            }
            // Runs even after a range failed, since it releases what stbtt_PackBegin allocated.
            stbtt_PackEnd(&context);
        }
        if (ok || !loaded() || page->height >= 4096)
            break;
        page->height *= 2;
    }

    if (loaded())
    {
        const float inverseWidth = 1.0f / static_cast<float>(page->width);
        const float inverseHeight = 1.0f / static_cast<float>(page->height);
        size_t at = 0;
        for (const CodepointRange& range : RANGES)
        {
            for (uint32_t i = 0; i < range.count; ++i, ++at)
            {
                const stbtt_packedchar& c = packed[at];
                Glyph glyph;
                // stbtt offsets are y down from the baseline.
                glyph.x0 = c.xoff;
                glyph.x1 = c.xoff2;
                // Negating swaps top and bottom: yoff -10 and yoff2 2 become y0 -2 and y1 10.
                glyph.y0 = -c.yoff2;
                glyph.y1 = -c.yoff;
                glyph.u0 = static_cast<float>(c.x0) * inverseWidth;
                glyph.u1 = static_cast<float>(c.x1) * inverseWidth;
                // v0 takes the lower edge of the box in the page so that it goes with y0, the
                // lower edge of the glyph.
                glyph.v0 = static_cast<float>(c.y1) * inverseHeight;
                glyph.v1 = static_cast<float>(c.y0) * inverseHeight;
                page->glyphs.emplace(range.first + i, glyph);
            }
        }
    }
    // Pages sit behind unique_ptr, so earlier references stay valid when this vector grows.
    m_pages.push_back(std::move(page));
    return *m_pages.back();
}

float FontAtlas::Ascent(float size) const
{
    // With ascent 1900 and descent -500, unitScale is 1/2400 and size 24 gives 19 pixels. The
    // fallback factors 0.8 and -0.2 keep ascent minus descent equal to the size as well.
    return loaded() ? static_cast<float>(m_impl->ascent) * m_impl->unitScale * size : size * 0.8f;
}

float FontAtlas::Descent(float size) const
{
    return loaded() ? static_cast<float>(m_impl->descent) * m_impl->unitScale * size : size * -0.2f;
}

float FontAtlas::LineHeight(float size) const
{
    if (!loaded())
        return size * 1.15f;
    // Descent is negative, so subtracting it adds the part below the baseline.
    return static_cast<float>(m_impl->ascent - m_impl->descent + m_impl->lineGap) * m_impl->unitScale * size;
}

float FontAtlas::Advance(uint32_t codepoint, uint32_t next, float size) const
{
    if (!loaded())
        return size * 0.5f;
    // Despite its name this is a codepoint, not a glyph index. An uncovered one is measured as the
    // '?' that stands in for it.
    const int glyph = static_cast<int>(Drawable(codepoint));
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(&m_impl->info, glyph, &advance, &bearing);
    int kern = 0;
    if (next != 0)
        kern = stbtt_GetCodepointKernAdvance(&m_impl->info, glyph, static_cast<int>(Drawable(next)));
    return static_cast<float>(advance + kern) * m_impl->unitScale * size;
}

// Looks one codepoint ahead for kerning and decodes each only once. A zero codepoint ends the
// measurement, and a newline would count as '?', so pass single lines.
float FontAtlas::MeasureWidth(std::string_view utf8, float size) const
{
    float width = 0.0f;
    size_t index = 0;
    uint32_t current = index < utf8.size() ? NextCodepoint(utf8, index) : 0;
    while (current != 0)
    {
        const uint32_t next = index < utf8.size() ? NextCodepoint(utf8, index) : 0;
        width += Advance(current, next, size);
        current = next;
    }
    return width;
}

std::vector<std::string> FontAtlas::WrapLines(std::string_view utf8, float size, float maxWidth) const
{
    std::vector<std::string> lines;
    size_t start = 0;
    // Less-or-equal lets empty text, or text ending in a newline, still yield an empty last line.
    while (start <= utf8.size())
    {
        const size_t newline = utf8.find('\n', start);
        const std::string_view paragraph =
            utf8.substr(start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
        if (maxWidth <= 0.0f || MeasureWidth(paragraph, size) <= maxWidth)
        {
            lines.emplace_back(paragraph);
        }
        else
        {
            std::string line;
            size_t word = 0;
            while (word < paragraph.size())
            {
                size_t end = paragraph.find(' ', word);
                if (end == std::string_view::npos)
                    end = paragraph.size();
                const std::string_view piece = paragraph.substr(word, end - word);
                const std::string candidate =
                    line.empty() ? std::string(piece) : line + " " + std::string(piece);
                // The whole candidate is measured again so that kerning around the space counts.
                // If "aa bb" fits but "aa bb cc" does not, the lines are "aa bb" and "cc", and the
                // space at the break is dropped.
                if (!line.empty() && MeasureWidth(candidate, size) > maxWidth)
                {
                    lines.push_back(line);
                    line = std::string(piece);
                }
                else
                {
                    line = candidate;
                }
                word = end + 1;
            }
            lines.push_back(line);
        }
        if (newline == std::string_view::npos)
            break;
        start = newline + 1;
    }
    return lines;
}

uint32_t FontAtlas::Drawable(uint32_t codepoint)
{
    for (const CodepointRange& range : RANGES)
    {
        if (codepoint >= range.first && codepoint < range.first + range.count)
            return codepoint;
    }
    // '?' lies in the first range itself, so the result is always a covered codepoint.
    return '?';
}

// Requires index to be inside the text. Each call moves index forward by at least one byte, so
// decoding loops end on malformed input too.
uint32_t FontAtlas::NextCodepoint(std::string_view text, size_t& index)
{
    // The cast matters where char is signed: bytes from 0x80 up would otherwise compare as
    // negative.
    const auto byte = [&](size_t at) { return static_cast<uint8_t>(text[at]); };
    const uint8_t lead = byte(index);
    int extra = 0;
    uint32_t codepoint = 0;
    if (lead < 0x80)
    {
        ++index;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0)
    {
        extra = 1;
        codepoint = lead & 0x1F;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        extra = 2;
        codepoint = lead & 0x0F;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        extra = 3;
        codepoint = lead & 0x07;
    }
    else
    {
        ++index;
        return 0xFFFD;
    }
    // A sequence cut off by the end of the text uses up all the remaining bytes and gives a single
    // U+FFFD.
    if (index + static_cast<size_t>(extra) >= text.size())
    {
        index = text.size();
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i)
    {
        const uint8_t next = byte(index + static_cast<size_t>(i));
        if ((next & 0xC0) != 0x80)
        {
            // Stops at the byte that broke the sequence, so the next call decodes it as a new
            // lead.
            index += static_cast<size_t>(i);
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the euro
        // sign.
        codepoint = (codepoint << 6) | (next & 0x3F);
    }
    index += static_cast<size_t>(extra) + 1;
    return codepoint;
}

} // namespace engine::gl
