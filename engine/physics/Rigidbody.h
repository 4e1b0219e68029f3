#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/content/FieldTraits.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

#include <string_view>

namespace engine {

struct BodyProxy;
class PhysicsWorldImpl;

// How AddForce reads its vector. Continuous modes act over the next fixed
// step; instant ones change the velocity at that step whatever its length.
enum class ForceMode
{
    FORCE,           // N: Δv = F · step / mass
    ACCELERATION,    // m/s²: Δv = F · step
    IMPULSE,         // N·s: Δv = F / mass
    VELOCITY_CHANGE, // m/s: Δv = F
};

// A simulated body. Its colliders are those of its object and of descendants
// without a body of their own; with none it still falls. Kinematic bodies
// follow their transform, push dynamic bodies and ignore forces. A dynamic
// body whose transform (or an ancestor's) is moved by code is teleported at
// the next step, keeping its velocity. The centre of mass is the object's
// position.
class Rigidbody : public Component
{
public:
    enum class CollisionDetectionMode
    {
        DISCRETE,
        // Swept tests against fast motion (thrown props); costs more.
        CONTINUOUS,
    };

    Rigidbody();
    ~Rigidbody() override;

    // kg, at least 1e-7; default 1.
    float mass() const { return m_mass; }
    void SetMass(float value);
    // Fraction of linear velocity lost per second, 0..1; default 0.
    float drag() const { return m_drag; }
    void SetDrag(float value);
    // Fraction of angular velocity lost per second, 0..1; default 0.05.
    float angularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float value);
    bool useGravity() const { return m_useGravity; }
    void SetUseGravity(bool value);
    // Switching either way sets the velocities to zero.
    bool isKinematic() const { return m_isKinematic; }
    void SetIsKinematic(bool value);
    // No rotation from contacts or torques.
    bool freezeRotation() const { return m_freezeRotation; }
    void SetFreezeRotation(bool value);
    CollisionDetectionMode collisionDetectionMode() const { return m_collisionDetectionMode; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    // Below this speed (m/s, and rad/s for the turn) for half a second the
    // body sleeps; default 0.2. Debris sets it higher to settle sooner.
    float sleepThreshold() const { return m_sleepThreshold; }
    void SetSleepThreshold(float value);

    // m/s. Forces added since the last step are not in it yet.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& value);
    // Radians per second about each world axis.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& value);
    // World centre of mass.
    Vector3 worldCenterOfMass() const;

    // Accumulated and applied at the next fixed step. Ignored by kinematic
    // bodies and by bodies not active and enabled.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::FORCE);
    // A push away from `explosionPosition` with magnitude
    // explosionForce × (1 − d / explosionRadius), d being the distance to
    // the centre of mass; nothing when d > explosionRadius > 0, full force
    // when explosionRadius is 0. The direction starts from the position
    // lowered by upwardsModifier (the falloff does not), so positive values
    // throw bodies upwards. Applied as AddForce in `mode`.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::FORCE);

    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;
    void OnObjectChanged() override;

    static void Reflect(TypeBuilder<Rigidbody>& type);

private:
    friend class PhysicsWorldImpl;

    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    bool m_freezeRotation = false;
    CollisionDetectionMode m_collisionDetectionMode = CollisionDetectionMode::DISCRETE;
    float m_sleepThreshold = 0.2f;

    // Kept while the body is out of the simulation.
    Vector3 m_velocity;
    Vector3 m_angularVelocity;
    // Pending for the next step: acceleration (m/s²) and instant Δv (m/s).
    Vector3 m_pendingAcceleration;
    Vector3 m_pendingVelocityChange;

    PhysicsWorldImpl* m_physics = nullptr;
    BodyProxy* m_proxy = nullptr;
};

template <> struct EnumNames<Rigidbody::CollisionDetectionMode>
{
    static bool TryParse(std::string_view name, Rigidbody::CollisionDetectionMode& value)
    {
        static constexpr EnumName<Rigidbody::CollisionDetectionMode> TABLE[] = {
            {"DISCRETE", Rigidbody::CollisionDetectionMode::DISCRETE},
            {"CONTINUOUS", Rigidbody::CollisionDetectionMode::CONTINUOUS},
        };
        return TryParseEnumName(TABLE, name, value);
    }
};

} // namespace engine
