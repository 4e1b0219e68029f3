/*
 * Adds a tint colour to Renderer and reflects it after the base type; material handling and
 * registration are inherited.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/content/TypeRegistry.h"

namespace engine {

SpriteRenderer::SpriteRenderer() = default;

SpriteRenderer::~SpriteRenderer() = default;

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& type)
{
    type.Base<Renderer>();
    type.Field("m_color", &SpriteRenderer::m_color);
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::SpriteRenderer);
