#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a flat sprite, tinted by its own colour (not the material's).
class SpriteRenderer : public Renderer
{
public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    // White by default: the sprite as drawn.
    const Color& color() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }

    static void Reflect(TypeBuilder<SpriteRenderer>& type);

private:
    Color m_color = Color::white();
};

} // namespace engine
