/*
 * Passes the collider of each ongoing contact to ColliderRenderUtility, with colours that come
 * from content or SetColors.
 */
#include "tools/debug/CollisionRenderer.h"

#include "tools/debug/ColliderRenderUtility.h"

#include "engine/content/TypeRegistry.h"
#include "engine/physics/Collision.h"

namespace VQGameplay {

void CollisionRenderer::Reflect(engine::TypeBuilder<CollisionRenderer>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_color", &CollisionRenderer::m_color);
    type.Field("m_triggerColor", &CollisionRenderer::m_triggerColor);
}

void CollisionRenderer::OnCollisionStay(const engine::Collision& collision)
{
    // Both colours go along because the utility picks by trigger state; they overwrite its shared
    // material colours.
    ColliderRenderUtility::RenderCollider(collision.collider, m_color, m_triggerColor);
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::CollisionRenderer);
