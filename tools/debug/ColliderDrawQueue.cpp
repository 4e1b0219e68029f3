/*
 * Collects collider references during the frame, then draws the usable ones in OnCameras and
 * empties the list.
 */
#include "tools/debug/ColliderDrawQueue.h"

#include "tools/debug/ColliderRenderUtility.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace VQGameplay {

ColliderDrawQueue* ColliderDrawQueue::Current()
{
    engine::World* world = engine::World::TryCurrent();
    return world != nullptr ? &world->System<ColliderDrawQueue>() : nullptr;
}

void ColliderDrawQueue::Add(engine::Collider* collider)
{
    // Duplicates are kept, so a collider added twice is drawn twice.
    m_colliders.emplace_back(collider);
}

void ColliderDrawQueue::OnCameras()
{
    for (const engine::Ref<engine::Collider>& ref : m_colliders)
    {
        const engine::Collider* collider = ref.Get();
        if (collider != nullptr && collider->isActiveAndEnabled() && !collider->isDestroyRequested())
            ColliderRenderUtility::DrawWire(*collider);
    }
    // Requests last for one pass: a collider has to be added again to be drawn next frame.
    m_colliders.clear();
}

} // namespace VQGameplay
