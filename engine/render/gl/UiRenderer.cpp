/*
 * Walks the canvas trees and turns images and text into blended triangles over the screen, without
 * a depth test. Create must come before Draw. Draw sets the GL state and visits the canvases from
 * the bottom one to the topmost; DrawTree handles a parent before its children, so later geometry
 * covers earlier. Everything collects in one batch, and m_bound names the texture that batch
 * needs: UseTexture flushes before a switch, and Draw flushes the remainder. Font pages become
 * textures on first use and live until destruction.
 */
#include "engine/render/gl/UiRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::gl {

namespace {

// Maps a point of the rectangle given as fractions (0..1 from the
// bottom-left) to the screen, rotation and scale included.
struct RectFrame
{
    Vector3 origin;
    Vector3 xAxis; // bottom-left to bottom-right
    Vector3 yAxis; // bottom-left to top-left

    // Corner 0 is bottom-left, 1 top-left and 3 bottom-right. The remaining one follows from
    // these, since opposite sides stay parallel.
    explicit RectFrame(const std::array<Vector3, 4>& corners)
        : origin(corners[0]), xAxis(corners[3] - corners[0]), yAxis(corners[1] - corners[0])
    {}
    Vector3 At(float u, float v) const { return origin + xAxis * u + yAxis * v; }
};

Color Multiply(const Color& a, const Color& b)
{
    return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

} // namespace

UiRenderer::UiRenderer() = default;

UiRenderer::~UiRenderer()
{
    // Without Create there is no function table and nothing to free. The white texture was passed
    // in and is not deleted here.
    if (m_gl == nullptr)
        return;
    for (const auto& [size, texture] : m_pageTextures)
        m_gl->DeleteTextures(1, &texture);
}

bool UiRenderer::Create(const GlFunctions& gl, const GlShaderProgram& program, GLuint whiteTexture,
                        const std::string& fontPath, std::string* error)
{
    m_gl = &gl;
    m_program = &program;
    m_white = whiteTexture;
    m_batch.Create(gl);
    // Only the font decides the result. After false, images can still be drawn, as everything they
    // need is already set.
    return m_font.Load(fontPath, error);
}

// Gives factors for DrawImage to multiply in: red 0.5 becomes 0.39 when pressed, and disabled also
// halves alpha. Values outside the enum end at white, which changes nothing.
Color UiRenderer::StateTint(int selectionState)
{
    switch (static_cast<Selectable::SelectionState>(selectionState))
    {
    case Selectable::SelectionState::HIGHLIGHTED:
    case Selectable::SelectionState::SELECTED:
        return Color(0.96f, 0.96f, 0.96f, 1.0f);
    case Selectable::SelectionState::PRESSED:
        return Color(0.78f, 0.78f, 0.78f, 1.0f);
    case Selectable::SelectionState::DISABLED:
        return Color(0.78f, 0.78f, 0.78f, 0.5f);
    case Selectable::SelectionState::NORMAL:
        break;
    }
    return Color::white();
}

void UiRenderer::Draw(int width, int height)
{
    Canvas::GetRootCanvasesTopmostFirst(m_canvases);
    if (m_canvases.empty())
        return;
    Canvas::ForceUpdateCanvases();

    const GlFunctions& gl = *m_gl;
    gl.Disable(GL_DEPTH_TEST);
    gl.DepthMask(GL_FALSE);
    gl.Disable(GL_CULL_FACE);
    gl.Enable(GL_BLEND);
    // Alpha has its own source factor of one so that an opaque frame stays opaque: 0.5 over 1
    // gives 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.UseProgram(m_program->id());
    // Canvas units of a root canvas are screen pixels, origin bottom-left.
    Matrix4x4 projection = Matrix4x4::identity();
    // Maps 0..width to -1..1: at width 800, x = 600 becomes 600 * 0.0025 - 1 = 0.5. Elements 12
    // and 13 hold the translation of a column-major matrix. The lower limit of 1 prevents division
    // by zero.
    projection.m[0] = 2.0f / static_cast<float>(std::max(width, 1));
    projection.m[5] = 2.0f / static_cast<float>(std::max(height, 1));
    projection.m[12] = -1.0f;
    projection.m[13] = -1.0f;
    gl.UniformMatrix4fv(m_program->Uniform("uViewProjection"), 1, GL_FALSE, projection.m);
    gl.Uniform1i(m_program->Uniform("uTexture"), 0);
    gl.Uniform1i(m_program->Uniform("uRound"), 0);
    gl.ActiveTexture(GL_TEXTURE0);
    // m_bound has to match the real binding before the walk, or UseTexture would skip a bind that
    // is needed.
    m_bound = m_white;
    gl.BindTexture(GL_TEXTURE_2D, m_white);

    for (auto it = m_canvases.rbegin(); it != m_canvases.rend(); ++it)
        DrawTree((*it)->gameObject(), *it);
    m_batch.Flush(GL_TRIANGLES);
    // glClear obeys the depth mask too, so leaving it off would stop a later depth clear from
    // working. The other states set above are not restored.
    gl.DepthMask(GL_TRUE);
}

void UiRenderer::DrawTree(const GameObject* object, const Canvas* root)
{
    if (!object->activeInHierarchy())
        return;
    // A separate pass, because the canvas may follow an image in the component list and must hide
    // that image as well.
    for (const Component* component : object->components())
    {
        // A nested canvas switched off hides its part of the tree.
        if (const auto* canvas = dynamic_cast<const Canvas*>(component))
        {
            if (canvas != root && !canvas->isActiveAndEnabled())
                return;
        }
    }
    for (const Component* component : object->components())
    {
        if (!component->isActiveAndEnabled())
            continue;
        if (const auto* image = dynamic_cast<const Image*>(component))
            DrawImage(*image);
        else if (const auto* text = dynamic_cast<const Text*>(component))
            DrawText(*text);
    }
    for (const Transform* child : object->transform()->children())
        DrawTree(child->gameObject(), root);
}

void UiRenderer::UseTexture(GLuint texture)
{
    if (texture == m_bound)
        return;
    // The pending vertices belong to the old texture and must be drawn while it is still bound.
    m_batch.Flush(GL_TRIANGLES);
    m_gl->BindTexture(GL_TEXTURE_2D, texture);
    m_bound = texture;
}

void UiRenderer::DrawImage(const Image& image)
{
    Color color = image.color();
    if (const auto* selectable = image.GetComponent<Selectable>())
        color = Multiply(color, StateTint(static_cast<int>(selectable->currentSelectionState())));
    color.a *= CanvasGroup::EffectiveAlpha(image.gameObject());
    if (color.a <= 0.0f)
        return;
    const RectTransform* rect = image.rectTransform();
    if (rect == nullptr)
        return;
    const RectFrame frame(rect->GetWorldCorners());
    UseTexture(m_white);

    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 1.0f;
    float v1 = 1.0f;
    const float fill = image.type() == Image::Type::FILLED ? image.fillAmount() : 1.0f;
    if (fill <= 0.0f)
        return;
    if (image.type() == Image::Type::FILLED && image.fillMethod() == Image::FillMethod::RADIAL_360 &&
        fill < 1.0f)
    {
        // A fan from the centre over `fill` of a turn, from the origin side.
        static constexpr std::array<float, 4> START_ANGLES{-90.0f, 0.0f, 90.0f, 180.0f};
        const float start = START_ANGLES[static_cast<size_t>(std::clamp(image.fillOrigin(), 0, 3))];
        // Angles grow counter-clockwise, hence the negative sign for clockwise. A fill of 0.25
        // clockwise from origin 2 starts at the top (90 degrees) and sweeps -90 degrees to the
        // right side in 12 steps.
        const float sweep = fill * 360.0f * (image.fillClockwise() ? -1.0f : 1.0f);
        const int steps = std::max(2, static_cast<int>(std::ceil(fill * 48.0f)));
        // Scales the direction until its larger component is 0.5, half the rectangle: 0 degrees
        // gives (1, 0.5), and 45 degrees gives reach 0.5 / 0.707 = 0.707 and the corner (1, 1).
        // That larger component is at least about 0.707, so the divisor cannot be zero.
        const auto edgePoint = [&](float degrees) {
            const float radians = degrees * Mathf::Deg2Rad;
            const float dx = Mathf::Cos(radians);
            const float dy = Mathf::Sin(radians);
            // Out from the centre to the rectangle's edge.
            const float reach = 0.5f / std::max(std::abs(dx), std::abs(dy));
            return frame.At(0.5f + dx * reach, 0.5f + dy * reach);
        };
        const Vector3 centre = frame.At(0.5f, 0.5f);
        Vector3 previous = edgePoint(start);
        for (int i = 1; i <= steps; ++i)
        {
            const Vector3 next = edgePoint(start + sweep * static_cast<float>(i) / static_cast<float>(steps));
            m_batch.Add(centre, color);
            m_batch.Add(previous, color);
            m_batch.Add(next, color);
            previous = next;
        }
        return;
    }
    if (image.type() == Image::Type::FILLED && image.fillMethod() == Image::FillMethod::HORIZONTAL)
    {
        // Origin 1 keeps the right part, other values the left: a fill of 0.25 covers 0.75..1 or
        // 0..0.25.
        if (image.fillOrigin() == 1)
            u0 = 1.0f - fill;
        else
            u1 = fill;
    }
    else if (image.type() == Image::Type::FILLED && image.fillMethod() == Image::FillMethod::VERTICAL)
    {
        if (image.fillOrigin() == 1)
            v0 = 1.0f - fill;
        else
            v1 = fill;
    }
    m_batch.AddQuad(frame.At(u0, v0), frame.At(u0, v1), frame.At(u1, v1), frame.At(u1, v0), color);
}

GLuint UiRenderer::PageTexture(const FontAtlas::Page& page)
{
    // Pages are keyed by pixel size and uploaded once, so coverage changed after the first use
    // would not reach the texture.
    const auto found = m_pageTextures.find(page.pixelSize);
    if (found != m_pageTextures.end())
        return found->second;
    const GlFunctions& gl = *m_gl;
    GLuint texture = 0;
    gl.GenTextures(1, &texture);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    // Coverage reads as white with that alpha. Uploaded as RGBA: OpenGL ES has no texture swizzle.
    std::vector<uint8_t> pixels(page.coverage.size() * 4, 255);
    for (size_t i = 0; i < page.coverage.size(); ++i)
        pixels[i * 4 + 3] = page.coverage[i];
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, page.width, page.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                  pixels.data());
    // There are no mipmaps, and the default minification filter would leave the texture
    // incomplete.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Restores the binding that m_bound names; vertices still waiting in the batch depend on it.
    gl.BindTexture(GL_TEXTURE_2D, m_bound);
    m_pageTextures.emplace(page.pixelSize, texture);
    return texture;
}

void UiRenderer::DrawText(const Text& text)
{
    if (!m_font.loaded() || text.text().empty())
        return;
    Color color = text.color();
    color.a *= CanvasGroup::EffectiveAlpha(text.gameObject());
    if (color.a <= 0.0f)
        return;
    const RectTransform* rectTransform = text.rectTransform();
    if (rectTransform == nullptr)
        return;
    const Rect rect = rectTransform->rect();
    const float width = rect.width;
    const float height = rect.height;
    // The negated form also rejects NaN. Both values are divisors further down.
    if (!(width > 0.0f) || !(height > 0.0f))
        return;
    const RectFrame frame(rectTransform->GetWorldCorners());

    float size = static_cast<float>(text.fontSize());
    std::vector<std::string> lines;
    if (text.resizeTextForBestFit())
    {
        // The largest size, from the maximum down, at which every line fits.
        const int lowest = std::max(1, std::min(text.resizeTextMinSize(), text.resizeTextMaxSize()));
        // Starts at `lowest` or above, so the body runs at least once whatever the limits are. If
        // no size fits, the smallest one and its lines remain in use.
        for (int candidate = std::max(lowest, text.resizeTextMaxSize()); candidate >= lowest; --candidate)
        {
            size = static_cast<float>(candidate);
            lines = m_font.WrapLines(text.text(), size, width);
            const float block = m_font.Ascent(size) - m_font.Descent(size) +
                                static_cast<float>(lines.size() - 1) * m_font.LineHeight(size);
            bool fits = block <= height;
            for (const std::string& line : lines)
                fits = fits && m_font.MeasureWidth(line, size) <= width;
            if (fits)
                break;
        }
    }
    else
    {
        lines = m_font.WrapLines(text.text(), size, width);
    }
    if (size <= 0.0f || lines.empty())
        return;

    // Screen pixels per canvas unit along the rectangle, for the page choice.
    const float pixelScale = frame.yAxis.magnitude() / height;
    // The page follows the size on screen while layout stays in canvas units: size 20 at scale 2
    // asks for 40 pixels. pageScale converts back from the page actually returned; a 32 pixel page
    // would give 20 / 32 = 0.625.
    const FontAtlas::Page& page = m_font.PageFor(size * pixelScale);
    UseTexture(PageTexture(page));
    const float pageScale = size / static_cast<float>(page.pixelSize);

    const int anchor = static_cast<int>(text.alignment());
    // Alignments count row by row from the upper left: 5 is column 2, row 1, so middle right.
    const int column = anchor % 3; // left, centre, right
    const int row = anchor / 3;    // upper, middle, lower
    const float ascent = m_font.Ascent(size);
    const float lineHeight = m_font.LineHeight(size);
    const float block = ascent - m_font.Descent(size) + static_cast<float>(lines.size() - 1) * lineHeight;
    // Height of the block's top above the rectangle's bottom: for height 100 and block 40 it is
    // 100, 70 or 40. A taller block is not clipped; it overflows away from the anchored edge, or
    // both ways when centred.
    const float top = row == 0 ? height : row == 1 ? (height + block) * 0.5f : block;
    float baseline = top - ascent;
    for (const std::string& line : lines)
    {
        const float lineWidth = m_font.MeasureWidth(line, size);
        float pen = column == 0 ? 0.0f : column == 1 ? (width - lineWidth) * 0.5f : width - lineWidth;
        size_t index = 0;
        uint32_t current = index < line.size() ? FontAtlas::NextCodepoint(line, index) : 0;
        // Zero marks the end of the line. Reading one codepoint ahead lets Advance see each
        // character together with its successor.
        while (current != 0)
        {
            const uint32_t next = index < line.size() ? FontAtlas::NextCodepoint(line, index) : 0;
            const auto glyph = page.glyphs.find(FontAtlas::Drawable(current));
            // A glyph that is absent or has no width draws nothing, but the pen still moves on
            // below.
            if (glyph != page.glyphs.end() && glyph->second.x1 > glyph->second.x0)
            {
                const FontAtlas::Glyph& g = glyph->second;
                // Page pixels become canvas units, then the fractions At expects: pen 30, g.x0 4,
                // pageScale 0.5 and width 64 give 32 / 64 = 0.5.
                const float x0 = (pen + g.x0 * pageScale) / width;
                const float x1 = (pen + g.x1 * pageScale) / width;
                const float y0 = (baseline + g.y0 * pageScale) / height;
                const float y1 = (baseline + g.y1 * pageScale) / height;
                m_batch.AddQuad(frame.At(x0, y0), frame.At(x0, y1), frame.At(x1, y1), frame.At(x1, y0), color,
                                Vector2(g.u0, g.v0), Vector2(g.u1, g.v1));
            }
            // Uses the layout size, not the page's, so the choice of page does not shift the text.
            pen += m_font.Advance(current, next, size);
            current = next;
        }
        baseline -= lineHeight;
    }
}

} // namespace engine::gl
