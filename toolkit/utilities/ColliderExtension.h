#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace engine {
class SphereCollider;
}

// Random points in collider volumes, from the engine's global random source.
class ColliderExtension
{
public:
    // The collider object's position plus a point in the unit sphere times
    // radius x the object's local x scale (the centre offset and the other
    // scale components are not used).
    static engine::Vector3 RandomPointInSphere(const engine::SphereCollider& col);
    // Uniform on each axis, drawn x, then y, then z.
    static engine::Vector3 RandomPointInBounds(const engine::Bounds& bounds);
};
