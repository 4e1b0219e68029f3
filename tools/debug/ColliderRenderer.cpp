/*
 * Keeps a list of the colliders under its object and submits the enabled ones on chosen layers to
 * ColliderRenderUtility on each update. Awake fills the list through Inisialise, and Update only
 * reads it, so a collider added afterwards is not drawn until Inisialise runs again.
 */
#include "tools/debug/ColliderRenderer.h"

#include "tools/debug/ColliderRenderUtility.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace VQGameplay {

void ColliderRenderer::Reflect(engine::TypeBuilder<ColliderRenderer>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_layers", &ColliderRenderer::m_layers);
    type.Field("m_color", &ColliderRenderer::m_color);
    type.Field("m_triggerColor", &ColliderRenderer::m_triggerColor);
}

void ColliderRenderer::Inisialise(uint32_t layers, const engine::Color& color,
                                  const engine::Color& triggerColor)
{
    m_layers = layers;
    m_color = color;
    m_triggerColor = triggerColor;
    std::vector<engine::Collider*> found;
    GetComponentsInChildren(found, true);
    // Replaces the old list, so a repeated call leaves no duplicates of earlier entries. The raw
    // pointers become Refs, which Update can test before use.
    m_colliders.assign(found.begin(), found.end());
}

void ColliderRenderer::Awake()
{
    // Content sets the fields; the collider list is always gathered here.
    Inisialise(m_layers, m_color, m_triggerColor);
}

void ColliderRenderer::Update()
{
    for (const engine::Ref<engine::Collider>& ref : m_colliders)
    {
        engine::Collider* collider = ref.Get();
        if (collider == nullptr || !collider->enabled())
            continue;
        const int layer = collider->gameObject()->layer();
        // The range test must come before the shift, since shifting a 32-bit value by 32 or more
        // is undefined. Layer 5 tests bit value 32.
        if (layer < 0 || layer >= 32 || (m_layers & (1u << layer)) == 0)
            continue;
        ColliderRenderUtility::RenderCollider(collider, m_color, m_triggerColor);
    }
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::ColliderRenderer);
