/*
 * Tells whether an object's collider box meets that of a listed object close to it. Cheap
 * rejections by identity and distance come before the collider lookup and the box test, and the
 * first overlap ends the search.
 */
#include "tools/debug/CollisionHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"

bool CollisionHelper::DoesIntersectWithOtherSpawnedObjects(
    const engine::GameObject* target, const std::vector<engine::GameObject*>& objectsToCheck, float distance)
{
    const auto* own = target != nullptr ? target->GetComponent<engine::Collider>() : nullptr;
    // Without a collider nothing can be tested, so the answer is the cautious one: occupied.
    if (own == nullptr)
        return true;
    const engine::Vector3 position = target->transform()->position();
    for (const engine::GameObject* other : objectsToCheck)
    {
        if (other == nullptr || other == target)
            continue;
        // Compares squares to avoid a square root. With distance 3, an offset of (2, 2, 0) gives 8
        // < 9 and is tested; an offset of exactly 3 is skipped, and distance 0 skips everything.
        if ((other->transform()->position() - position).sqrMagnitude() >= distance * distance)
            continue;
        const auto* collider = other->GetComponent<engine::Collider>();
        if (collider == nullptr)
            continue;
        if (const auto* mesh = dynamic_cast<const engine::MeshCollider*>(collider);
            mesh != nullptr && !mesh->convex())
        {
            engine::Log::Info("Overlapping will happen. " + other->name() + " needs a convex mesh collider");
            continue;
        }
        if (own->bounds().Intersects(collider->bounds()))
            return true;
    }
    return false;
}
