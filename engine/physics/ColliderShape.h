#pragma once

#include "engine/math/Vector3.h"

#include <vector>

namespace engine {

// A collider's geometry in its object's local space, before scaling.
struct ColliderShape
{
    enum class Kind
    {
        BOX,
        SPHERE,
        CAPSULE,
        CONVEX_MESH,
    };

    Kind kind = Kind::BOX;
    Vector3 center;
    Vector3 size;                                 // BOX: full edge lengths
    float radius = 0.0f;                          // SPHERE, CAPSULE
    float height = 0.0f;                          // CAPSULE: end to end, caps included
    int direction = 1;                            // CAPSULE: axis 0 x, 1 y, 2 z
    const std::vector<Vector3>* points = nullptr; // CONVEX_MESH: hull points
};

} // namespace engine
