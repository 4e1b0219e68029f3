/*
 * Holds a body's settings and passes them to the Bullet body while one exists. Setters store the
 * value in the component, so it is kept without a body; simple values then go straight to Bullet,
 * while mass, gravity use, kinematic state and detection mode go through BodyChanged. Enabling
 * joins the current physics world and disabling leaves it. Forces are only gathered here, and the
 * next physics step turns them into velocity.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace engine {

namespace {
// Keeps the mass given to SetMass above zero, as AddForce divides by it.
constexpr float MIN_MASS = 1e-7f;
}

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody()
{
    // Covers a body still registered at destruction; the physics world clears both pointers if it
    // goes first.
    if (m_physics != nullptr && m_proxy != nullptr)
        m_physics->RemoveBody(this);
}

void Rigidbody::SetMass(float value)
{
    m_mass = std::max(value, MIN_MASS);
    if (m_physics != nullptr)
        m_physics->BodyChanged(this);
}

void Rigidbody::SetDrag(float value)
{
    m_drag = value;
    // The field keeps the caller's value and only Bullet gets the clamped one: a drag of 3 is
    // stored as 3 and applied as 1. setDamping takes both values at once, so the angular one is
    // passed again.
    if (m_proxy != nullptr)
        m_proxy->body->setDamping(std::clamp(m_drag, 0.0f, 1.0f), std::clamp(m_angularDrag, 0.0f, 1.0f));
}

void Rigidbody::SetAngularDrag(float value)
{
    m_angularDrag = value;
    if (m_proxy != nullptr)
        m_proxy->body->setDamping(std::clamp(m_drag, 0.0f, 1.0f), std::clamp(m_angularDrag, 0.0f, 1.0f));
}

void Rigidbody::SetUseGravity(bool value)
{
    if (m_useGravity == value)
        return;
    m_useGravity = value;
    if (m_physics != nullptr)
        m_physics->BodyChanged(this);
}

void Rigidbody::SetIsKinematic(bool value)
{
    if (m_isKinematic == value)
        return;
    m_isKinematic = value;
    // Motion and pending forces are dropped in both directions of the switch, so nothing gathered
    // in one state carries over into the other.
    m_velocity = Vector3::zero();
    m_angularVelocity = Vector3::zero();
    m_pendingAcceleration = Vector3::zero();
    m_pendingVelocityChange = Vector3::zero();
    if (m_proxy != nullptr)
    {
        m_proxy->body->setLinearVelocity(btVector3(0, 0, 0));
        m_proxy->body->setAngularVelocity(btVector3(0, 0, 0));
    }
    if (m_physics != nullptr)
        m_physics->BodyChanged(this);
}

void Rigidbody::SetSleepThreshold(float value)
{
    m_sleepThreshold = std::max(value, 0.0f);
    if (m_proxy != nullptr)
        m_proxy->body->setSleepingThresholds(m_sleepThreshold, m_sleepThreshold);
}

void Rigidbody::SetFreezeRotation(bool value)
{
    m_freezeRotation = value;
    if (m_proxy != nullptr)
    {
        // The factor only scales later angular impulses, so spin the body already has is stopped
        // separately.
        m_proxy->body->setAngularFactor(value ? 0.0f : 1.0f);
        if (value)
            m_proxy->body->setAngularVelocity(btVector3(0, 0, 0));
    }
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode)
{
    if (m_collisionDetectionMode == mode)
        return;
    m_collisionDetectionMode = mode;
    if (m_physics != nullptr)
        m_physics->BodyChanged(this);
}

Vector3 Rigidbody::velocity() const
{
    // The solver changes the body's velocity without updating m_velocity, so the field serves only
    // when there is no body.
    return m_proxy != nullptr ? FromBullet(m_proxy->body->getLinearVelocity()) : m_velocity;
}

void Rigidbody::SetVelocity(const Vector3& value)
{
    if (m_isKinematic)
        return;
    m_velocity = value;
    if (m_proxy != nullptr)
    {
        m_proxy->body->setLinearVelocity(ToBullet(value));
        m_physics->Wake(m_proxy);
    }
}

Vector3 Rigidbody::angularVelocity() const
{
    return m_proxy != nullptr ? FromBullet(m_proxy->body->getAngularVelocity()) : m_angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& value)
{
    if (m_isKinematic)
        return;
    m_angularVelocity = value;
    if (m_proxy != nullptr)
    {
        m_proxy->body->setAngularVelocity(ToBullet(value));
        m_physics->Wake(m_proxy);
    }
}

Vector3 Rigidbody::worldCenterOfMass() const
{
    return transform()->position();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode)
{
    if (m_isKinematic || m_proxy == nullptr)
        return;
    // For a value of 10, mass 2 and a step of 0.02, the velocity gains are 0.1 for FORCE, 0.2 for
    // ACCELERATION, 5 for IMPULSE and 10 for VELOCITY_CHANGE. Repeated calls before a step add up.
    switch (mode)
    {
    case ForceMode::FORCE:
        m_pendingAcceleration += force / m_mass;
        break;
    case ForceMode::ACCELERATION:
        m_pendingAcceleration += force;
        break;
    case ForceMode::IMPULSE:
        m_pendingVelocityChange += force / m_mass;
        break;
    case ForceMode::VELOCITY_CHANGE:
        m_pendingVelocityChange += force;
        break;
    }
    m_physics->ForceAdded(m_proxy);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode)
{
    if (m_isKinematic || m_proxy == nullptr)
        return;
    const Vector3 centre = worldCenterOfMass();
    const float distance = Vector3::Distance(centre, explosionPosition);
    if (explosionRadius > 0.0f && distance > explosionRadius)
        return;
    // Falls off linearly to zero at the radius: force 100 at distance 2.5 of 10 gives 75. A radius
    // of zero or less means no limit and no falloff.
    const float magnitude =
        explosionRadius > 0.0f ? explosionForce * (1.0f - distance / explosionRadius) : explosionForce;
    // Lowering the origin tilts the push upwards without changing its strength. A body 3 to the
    // side with a modifier of 4 is pushed along (0.6, 0.8, 0).
    const Vector3 origin = explosionPosition - Vector3(0.0f, upwardsModifier, 0.0f);
    AddForce((centre - origin).normalized() * magnitude, mode);
}

bool Rigidbody::IsSleeping() const
{
    return m_proxy != nullptr && !m_proxy->body->isActive();
}

void Rigidbody::WakeUp()
{
    if (m_proxy != nullptr)
        m_physics->Wake(m_proxy);
}

void Rigidbody::OnEnable()
{
    m_physics = &PhysicsWorld::Current().impl();
    m_physics->AddBody(this);
}

void Rigidbody::OnObjectChanged()
{
    if (m_proxy != nullptr)
        m_physics->ObjectChanged(m_proxy);
}

void Rigidbody::OnDisable()
{
    if (m_physics != nullptr)
        m_physics->RemoveBody(this);
}

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& type)
{
    // Only settings are registered; velocities and pending forces are runtime state and stay out.
    type.Field("m_mass", &Rigidbody::m_mass);
    type.Field("m_drag", &Rigidbody::m_drag);
    type.Field("m_angularDrag", &Rigidbody::m_angularDrag);
    type.Field("m_useGravity", &Rigidbody::m_useGravity);
    type.Field("m_isKinematic", &Rigidbody::m_isKinematic);
    type.Field("m_freezeRotation", &Rigidbody::m_freezeRotation);
    type.Field("m_collisionDetectionMode", &Rigidbody::m_collisionDetectionMode);
    type.Field("m_sleepThreshold", &Rigidbody::m_sleepThreshold);
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Rigidbody);
