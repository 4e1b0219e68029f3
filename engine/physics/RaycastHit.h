#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// Whether a query sees trigger colliders.
enum class QueryTriggerInteraction
{
    USE_GLOBAL, // Physics::queriesHitTriggers decides
    IGNORE,
    COLLIDE,
};

// The result of a ray cast. Transient: the collider may die after the frame.
struct RaycastHit
{
    Vector3 point;
    // Surface normal at the point, unit length, facing the ray.
    Vector3 normal;
    // From the ray's origin to the point.
    float distance = 0.0f;
    Collider* collider = nullptr;

    Rigidbody* rigidbody() const;
    Transform* transform() const;
    GameObject* gameObject() const;
};

} // namespace engine
