#pragma once

#include "engine/math/Vector3.h"

#include <span>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point of a contact, seen from the collider that receives the callback.
struct ContactPoint
{
    // World position, halfway between the two surfaces.
    Vector3 point;
    // Unit normal pointing from the other collider towards this one.
    Vector3 normal;
    // Distance between the surfaces; negative while they overlap.
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What a contact callback receives about the other side. Transient: valid
// during the callback only; do not keep it or its contacts.
struct Collision
{
    Collider* collider = nullptr;
    // The body the other collider belongs to; null when it is static.
    Rigidbody* rigidbody = nullptr;
    // The object carrying the other collider (not its body's object).
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    // The other side's linear velocity minus this side's, before the step
    // that reported the contact (m/s; static sides count as still).
    Vector3 relativeVelocity;
    // Total impulse the step applied to this side for the contact (N·s).
    Vector3 impulse;
    // Empty for exits.
    std::span<const ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
};

} // namespace engine
