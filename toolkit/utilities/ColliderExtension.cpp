/*
 * Scales the engine's random draws to the size of a sphere collider or a box, keeping no state of
 * its own.
 */
#include "toolkit/utilities/ColliderExtension.h"

#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/SphereCollider.h"

engine::Vector3 ColliderExtension::RandomPointInSphere(const engine::SphereCollider& col)
{
    const engine::Transform* t = col.transform();
    // A radius of 0.5 at x scale 4 reaches 2 units.
    return t->position() + engine::Random::insideUnitSphere() * (col.radius() * t->localScale().x);
}

engine::Vector3 ColliderExtension::RandomPointInBounds(const engine::Bounds& bounds)
{
    const engine::Vector3 min = bounds.min();
    const engine::Vector3 max = bounds.max();
    // Separate statements fix the order of the draws, which a repeatable random sequence depends
    // on.
    const float x = engine::Random::Range(min.x, max.x);
    const float y = engine::Random::Range(min.y, max.y);
    const float z = engine::Random::Range(min.z, max.z);
    return {x, y, z};
}
