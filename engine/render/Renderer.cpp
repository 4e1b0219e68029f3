#include "engine/render/Renderer.h"

namespace engine {

Renderer::Renderer() = default;

Renderer::~Renderer() = default;

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material)
{
    m_sharedMaterial = std::move(material);
    m_ownsMaterial = false;
}

const std::shared_ptr<Material>& Renderer::material()
{
    if (!m_ownsMaterial && m_sharedMaterial)
    {
        m_sharedMaterial = m_sharedMaterial->Clone();
        m_ownsMaterial = true;
    }
    return m_sharedMaterial;
}

} // namespace engine
