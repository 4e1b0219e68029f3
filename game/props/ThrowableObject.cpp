/*
 * Carries a prop from rest through selection and throw to its explosion. Select freezes it and
 * announces it, the giant then calls Move to launch it or Deselect to put it back, and
 * OnCollisionEnter decides which contacts call Explode. Three flags steer this: m_isSelected for
 * the time between press and throw, m_canExplode for whether contacts count, and m_hasExploded,
 * which is final. The static count of props in play, read by PropSupply, rises in Awake and falls
 * once per prop.
 */
#include "game/props/ThrowableObject.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/ConfigParams.h"
#include "game/GameplayEvents.h"
#include "game/economy/GameUpgrades.h"
#include "game/enemies/Enemy.h"
#include "template/common/MeshOutline.h"

// Has to stand before Reflect registers the type field, because a specialisation must be declared
// before its first use.
template <> struct engine::EnumNames<Grondal::Gameplay::ThrowableObjectType>
{
    static bool TryParse(std::string_view name, Grondal::Gameplay::ThrowableObjectType& value)
    {
        static constexpr engine::EnumName<Grondal::Gameplay::ThrowableObjectType> TABLE[] = {
            {"CRATE", Grondal::Gameplay::ThrowableObjectType::CRATE},
            {"BARREL", Grondal::Gameplay::ThrowableObjectType::BARREL},
        };
        return engine::TryParseEnumName(TABLE, name, value);
    }
};

namespace Grondal::Gameplay {

ThrowableObject::ThrowableObject() = default;
ThrowableObject::~ThrowableObject() = default;

void ThrowableObject::Awake()
{
    m_configParams = ConfigParams::Instance();
    m_rigidbody = GetComponent<engine::Rigidbody>();
    m_meshOutline = GetComponent<VQGameplay::MeshOutline>();
    m_collider = GetComponent<engine::Collider>();

    // Kinematic until thrown, so gravity and knocks do not move a resting prop.
    if (m_rigidbody)
        m_rigidbody->SetIsKinematic(true);
    m_canExplode = true;
    if (m_meshOutline)
        m_meshOutline->SetEnabled(false);
    m_inPlay = true;
    ++s_inPlayCount;
}

void ThrowableObject::OnDestroy()
{
    // For props removed without exploding, such as the one the giant destroys on a restart.
    LeavePlay();
}

void ThrowableObject::LeavePlay()
{
    // Keeps the count from falling twice. With 3 props in play, one explosion makes it 2; when
    // that prop is destroyed later, the flag is already false and the count stays 2.
    if (!m_inPlay)
        return;
    m_inPlay = false;
    --s_inPlayCount;
}

void ThrowableObject::OnPointerDown(const engine::PointerEventData& eventData)
{
    Select();
}

void ThrowableObject::Select()
{
    // The remains of an exploded prop are not ammunition.
    if (m_hasExploded)
        return;
    // Saved on the first press only: on a second press the tag is already TAG_OBJECT, and saving
    // that would lose the real one.
    if (!m_isSelected)
        m_restingTag = gameObject()->tag();
    m_isSelected = true;
    // Contacts are ignored while the giant carries the prop; Move and Deselect turn them on again.
    m_canExplode = false;
    if (m_meshOutline)
        m_meshOutline->SetEnabled(true);
    gameObject()->SetTag(TAG_OBJECT);
    if (m_collider)
        m_collider->SetEnabled(false);
    // A prop pressed in flight is dynamic; the hand must carry it, not drop it.
    if (m_rigidbody && !m_rigidbody->isKinematic())
    {
        m_rigidbody->SetVelocity(engine::Vector3::zero());
        m_rigidbody->SetAngularVelocity(engine::Vector3::zero());
        m_rigidbody->SetIsKinematic(true);
    }
    if (m_meshTransform && m_configParams)
    {
        const ThrowableObjectData& data = m_configParams->ThrowableObjectData;
        engine::Tweens::PunchScale(m_meshTransform.Get(), data.PunchScale, data.PunchScaleDuration, 10, 1.0f);
    }
    // Sent last, so handlers find the prop already frozen and tagged as held.
    GameplayEvents::SendObjectSelected(this);
}

void ThrowableObject::Move(engine::Transform* destination)
{
    // Leaves before changing anything, so without a destination the prop stays selected.
    if (destination == nullptr || m_hasExploded)
        return;
    m_isSelected = false;
    gameObject()->SetTag(TAG_THROWABLE_OBJECT);
    m_canExplode = true;
    if (m_meshOutline)
        m_meshOutline->SetEnabled(false);
    if (m_collider)
        m_collider->SetEnabled(true);

    engine::Transform* self = transform();
    self->SetParent(destination, true);
    if (!m_rigidbody)
        return;
    // Must come before AddForce, since a kinematic body does not respond to forces.
    m_rigidbody->SetIsKinematic(false);
    // Towards the destination's origin, in world axes: a rotated or scaled
    // destination must not bend the throw. A prop already at the origin gets
    // no push (normalising a zero vector gives zero).
    const engine::Vector3 towards = (destination->position() - self->position()).normalized();
    const float throwForce =
        m_configParams ? m_configParams->ThrowableObjectData.ThrowForce * GameUpgrades::ThrowForceMultiplier()
                       : 0.0f;
    // The direction has length 1, so distance does not change the push. From (0, 0, 0) to (3, 0,
    // 4) it is (0.6, 0, 0.8), and a force of 100 gives (60, 0, 80).
    m_rigidbody->AddForce(towards * throwForce, engine::ForceMode::FORCE);
}

void ThrowableObject::Deselect()
{
    // Move clears m_isSelected, so a prop already thrown is not touched.
    if (!m_isSelected || m_hasExploded)
        return;
    m_isSelected = false;
    gameObject()->SetTag(m_restingTag);
    m_canExplode = true;
    if (m_meshOutline)
        m_meshOutline->SetEnabled(false);
    if (m_collider)
        m_collider->SetEnabled(true);
}

void ThrowableObject::OnCollisionEnter(const engine::Collision& collision)
{
    if (!m_canExplode || collision.gameObject == nullptr)
        return;
    engine::GameObject* other = collision.gameObject;
    // Copied at the moment of contact, so the event at the end reports this tag even if the hit
    // changes it.
    const std::string tag = other->tag();
    // A kinematic prop touching something that does not move (the ground it
    // stands on, a wall, a prop at rest) is not being struck; only a moving
    // body strikes it. A rocket is kinematic too (its spline carries it), yet
    // it always strikes.
    const bool otherMoves = collision.rigidbody != nullptr && !collision.rigidbody->isKinematic();
    // A resting prop on an obstacle stops here, while a thrown one hitting the same obstacle is no
    // longer kinematic and goes on. A resting prop struck by a thrown one goes on too, because the
    // other body moves.
    if (m_rigidbody && m_rigidbody->isKinematic() && !otherMoves && tag != TAG_ROCKET)
        return;
    if (tag == TAG_ENEMY)
    {
        engine::Log::Info("Enemy Hit", this);
        // The prop leaves the count before the enemy takes its hit, so PropSupply may briefly see
        // no props and an enemy still standing; its delayed second check settles that.
        Explode();
        if (Enemy* enemy = other->GetComponent<Enemy>())
            enemy->OnHit();
    }
    else if (tag == TAG_THROWABLE_OBJECT)
    {
        engine::Log::Info("Hit", this);
        Explode();
    }
    else if (tag == TAG_ROCKET)
    {
        engine::Log::Info("Rocket Hit", this);
        Explode();
    }
    else if (tag == TAG_OBSTACLE)
    {
        engine::Log::Info("Ground Hit", this);
        Explode();
    }
    else
    {
        // Other tags neither explode the prop nor use up its chance to explode on a later contact.
        return;
    }
    m_canExplode = false;
    GameplayEvents::SendThrowObjectHitTarget(this, tag);
}

void ThrowableObject::Explode()
{
    if (m_hasExploded)
        return;
    // Set before any event goes out, so a handler that calls Explode again returns at once.
    m_hasExploded = true;
    m_canExplode = false;
    // Must come before SendExplode, because PropSupply reads the count while handling that event.
    LeavePlay();

    if (m_meshTransform)
        m_meshTransform->gameObject()->SetActive(false);
    if (engine::ParticleSystem* vfx = m_explodeVFX.Get())
    {
        // Detached so that it does not vanish with the prop. With a start delay of 0.5, a duration
        // of 2 and a lifetime of 1, a non-looping effect is removed after 3.5 seconds.
        vfx->transform()->SetParent(nullptr, true);
        vfx->Play();
        // Detached, it would outlive the prop for good: remove it once its
        // cycle and its last particles are over.
        if (!vfx->loop())
            engine::Object::Destroy(vfx->gameObject(),
                                    vfx->startDelay() + vfx->duration() + vfx->startLifetime());
    }
    GameplayEvents::SendExplode();
    // The invisible remains must neither collide with their own fragments
    // nor drag them along, nor be pressed again.
    if (m_collider)
        m_collider->SetEnabled(false);
    if (m_rigidbody)
        m_rigidbody->SetIsKinematic(true);

    if (m_explodeObjectParent)
    {
        // Activated before the push, since bodies on inactive objects take no part in the
        // simulation.
        m_explodeObjectParent->gameObject()->SetActive(true);
        const engine::Vector3 centre = m_explodeObjectParent->position();
        const float force = m_configParams ? m_configParams->ThrowableObjectData.ExplosionForce : 0.0f;
        const float radius = m_configParams ? m_configParams->ThrowableObjectData.ExplosionRadius : 0.0f;
        for (const engine::Ref<engine::Rigidbody>& part : m_explodeParts)
        {
            if (part)
                part->AddExplosionForce(force, centre, radius, 0.0f, engine::ForceMode::FORCE);
        }
    }
    // Without a config the delay is 0, so the remains do not linger.
    const float destroyDelay = m_configParams ? m_configParams->ThrowableObjectData.DestroyDelay : 0.0f;
    engine::Object::Destroy(gameObject(), destroyDelay);
}

void ThrowableObject::BlockRocket()
{
    Explode();
}

engine::ParticleSystem* ThrowableObject::explodeVFX() const
{
    return m_explodeVFX.Get();
}

void ThrowableObject::SetExplodeVFX(engine::ParticleSystem* vfx)
{
    m_explodeVFX = vfx;
}

engine::Transform* ThrowableObject::meshTransform() const
{
    return m_meshTransform.Get();
}

engine::Transform* ThrowableObject::explodeObjectParent() const
{
    return m_explodeObjectParent.Get();
}

void ThrowableObject::SetMeshTransform(engine::Transform* mesh)
{
    m_meshTransform = mesh;
}

void ThrowableObject::SetExplodeObjectParent(engine::Transform* parent)
{
    m_explodeObjectParent = parent;
}

void ThrowableObject::Reflect(engine::TypeBuilder<ThrowableObject>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_throwableObjectType", &ThrowableObject::m_throwableObjectType);
    type.Field("m_explodeVFX", &ThrowableObject::m_explodeVFX);
    type.Field("m_meshTransform", &ThrowableObject::m_meshTransform);
    type.Field("m_explodeObjectParent", &ThrowableObject::m_explodeObjectParent);
    // Explode pushes only the bodies in this list; it does not search under m_explodeObjectParent,
    // so a new fragment has to be added here as well.
    type.Field("m_explodeParts", &ThrowableObject::m_explodeParts);
}

} // namespace Grondal::Gameplay

ENGINE_REGISTER_COMPONENT(Grondal::Gameplay::ThrowableObject);
