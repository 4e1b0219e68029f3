/*
 * Forwards the static physics calls to the world that is current at the moment of the call, so no
 * state is kept here. Settings and the layer matrix therefore belong to that world. Query results
 * refer to a collider, and a hit works out its body, transform and object from it when asked,
 * giving null if it has no collider.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Fetched anew for each call; a kept reference could outlive the world it came from.
PhysicsWorldImpl& Impl()
{
    return PhysicsWorld::Current().impl();
}
} // namespace

Rigidbody* RaycastHit::rigidbody() const
{
    return collider != nullptr ? collider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const
{
    return collider != nullptr ? collider->transform() : nullptr;
}

GameObject* RaycastHit::gameObject() const
{
    return collider != nullptr ? collider->gameObject() : nullptr;
}

Vector3 Physics::gravity()
{
    return Impl().gravity();
}

void Physics::SetGravity(const Vector3& value)
{
    Impl().SetGravity(value);
}

bool Physics::queriesHitTriggers()
{
    return Impl().queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool value)
{
    Impl().queriesHitTriggers = value;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers)
{
    return Impl().Raycast(origin, direction, maxDistance, layerMask, triggers, &hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers)
{
    // A null hit tells the world that the caller wants just the yes or no.
    return Impl().Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr);
}

int Physics::RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& hits,
                        float maxDistance, int layerMask, QueryTriggerInteraction triggers)
{
    // The world takes the output last, unlike the public call. Distance and mask are both numbers
    // that convert silently, so keep their order.
    return Impl().RaycastAll(origin, direction, maxDistance, layerMask, triggers, hits);
}

int Physics::OverlapSphere(const Vector3& position, float radius, std::vector<Collider*>& colliders,
                           int layerMask, QueryTriggerInteraction triggers)
{
    return Impl().OverlapSphere(position, radius, layerMask, triggers, colliders);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore)
{
    Impl().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2)
{
    return Impl().GetIgnoreLayerCollision(layer1, layer2);
}

} // namespace engine
