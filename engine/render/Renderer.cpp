/*
 * Keeps a renderer's material slots and its place in the RenderSystem. Slots start out shared; a
 * read through material() or materials() passes through OwnSlot, which clones a slot once and
 * flags it in m_owned, and the setters drop that flag so the next such read clones again. OnEnable
 * and OnDisable tie the renderer to the current world's RenderSystem.
 */
#include "engine/render/Renderer.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Renderer::Renderer() = default;

Renderer::~Renderer() = default;

void Renderer::Reflect(TypeBuilder<Renderer>& type)
{
    type.Base<Component>();
    type.Field("m_materials", &Renderer::m_materials);
    type.Field("m_castShadows", &Renderer::m_castShadows);
    type.Field("m_receiveShadows", &Renderer::m_receiveShadows);
}

const std::shared_ptr<Material>& Renderer::sharedMaterial() const
{
    static const std::shared_ptr<Material> s_none;
    return m_materials.empty() ? s_none : m_materials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material)
{
    if (m_materials.empty())
        m_materials.push_back(std::move(material));
    else
        m_materials.front() = std::move(material);
    // Without this reset the next material() would take the new, possibly shared material for an
    // own copy and skip the clone.
    if (!m_owned.empty())
        m_owned[0] = false;
}

const std::shared_ptr<Material>& Renderer::OwnSlot(size_t index)
{
    std::shared_ptr<Material>& slot = m_materials[index];
    if (m_owned.size() < m_materials.size())
        m_owned.resize(m_materials.size(), false);
    if (!m_owned[index] && slot != nullptr)
    {
        slot = slot->Clone();
        m_owned[index] = true;
    }
    return slot;
}

const std::shared_ptr<Material>& Renderer::material()
{
    return m_materials.empty() ? sharedMaterial() : OwnSlot(0);
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials)
{
    m_materials = std::move(materials);
    m_owned.clear();
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials()
{
    for (size_t i = 0; i < m_materials.size(); ++i)
        OwnSlot(i);
    return m_materials;
}

Bounds Renderer::bounds() const
{
    return Bounds(transform()->position(), Vector3::zero());
}

void Renderer::OnEnable()
{
    m_system = &World::Current().System<RenderSystem>();
    m_system->AddRenderer(this);
}

void Renderer::OnDisable()
{
    // The stored pointer leaves the system that was joined, whichever world is current by now;
    // null turns a repeated call into a no-op.
    if (m_system != nullptr)
        m_system->RemoveRenderer(this);
    m_system = nullptr;
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Renderer);
