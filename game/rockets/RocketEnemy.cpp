/*
 * Acts out one soldier's turn in the rocket attack, with PrepareRocket and then FireRPG called
 * from the manager's attack loop. FireRPG starts a routine that waits out LAUNCH_DELAY and asks
 * the RocketManager singleton to launch, so the soldier never handles the rocket itself. OnHit
 * raises RocketEnemyDead, on which the manager drops the soldier and starts its loop anew.
 */
#include "game/rockets/RocketEnemy.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/splines/Spline.h"
#include "game/GameplayEvents.h"
#include "game/rockets/RocketManager.h"

namespace Grondal::Gameplay {

namespace {

void Mount(engine::Transform* child, engine::Transform* mount)
{
    // The local pose is cleared after the reparenting, so the child sits exactly on the mount
    // whatever pose it had under the previous soldier.
    child->SetParent(mount);
    child->SetLocalPosition(engine::Vector3::zero());
    child->SetLocalRotation(engine::Quaternion::identity());
}

} // namespace

RocketEnemy::RocketEnemy() = default;

RocketEnemy::~RocketEnemy() = default;

void RocketEnemy::PrepareRocket(engine::Spline* spline, engine::GameObject* rocketPath)
{
    // Without a target the soldier keeps facing where it faces: adding the
    // offset alone would turn it further on every turn.
    if (engine::Transform* target = m_targetTransform.Get())
    {
        engine::Transform* self = transform();
        // LookAt replaces the whole rotation, so pitch and roll are read beforehand and only the
        // yaw is taken from it. If LookAt gives a local yaw of 90, an m_offset of 40 leaves the
        // soldier at 130.
        const engine::Vector3 r0 = self->localEulerAngles();
        self->LookAt(*target);
        const float yaw = self->localEulerAngles().y;
        self->SetLocalEulerAngles({r0.x, yaw + m_offset, r0.z});
    }
    if (engine::Transform* mount = m_splineParent.Get())
    {
        // All soldiers share the manager's one spline, so each turn moves it to the current
        // launcher.
        if (spline != nullptr)
            Mount(spline->transform(), mount);
        if (rocketPath != nullptr)
            Mount(rocketPath->transform(), mount);
    }
    PlayEquipRPGAnimation();
}

void RocketEnemy::FireRPG()
{
    PlayFireRPGAnimation();
    // An inactive soldier gets no routine, and so launches no rocket.
    if (gameObject()->activeInHierarchy())
        StartRoutine(LaunchAfterDelay());
}

engine::Routine RocketEnemy::LaunchAfterDelay()
{
    co_await engine::Wait::Seconds(LAUNCH_DELAY);
    // The rocket leaves even when the soldier died during the delay.
    if (RocketManager::Exist())
        RocketManager::Instance()->MoveRocket();
    if (engine::ParticleSystem* vfx = m_rocketLaunchVFX.Get())
        vfx->Play();
}

void RocketEnemy::OnHit()
{
    // The base class sees every hit; only the report below is limited to one.
    Enemy::OnHit();
    // A dead soldier struck again before its collider goes off must not
    // restart the attack loop a second time.
    if (m_reportedDead)
        return;
    m_reportedDead = true;
    GameplayEvents::SendRocketEnemyDead(this);
}

engine::Transform* RocketEnemy::targetTransform() const
{
    return m_targetTransform.Get();
}

void RocketEnemy::SetTargetTransform(engine::Transform* target)
{
    m_targetTransform = target;
}

engine::ParticleSystem* RocketEnemy::rocketLaunchVFX() const
{
    return m_rocketLaunchVFX.Get();
}

void RocketEnemy::SetRocketLaunchVFX(engine::ParticleSystem* vfx)
{
    m_rocketLaunchVFX = vfx;
}

engine::Transform* RocketEnemy::splineParent() const
{
    return m_splineParent.Get();
}

void RocketEnemy::SetSplineParent(engine::Transform* mount)
{
    m_splineParent = mount;
}

void RocketEnemy::Reflect(engine::TypeBuilder<RocketEnemy>& type)
{
    // m_reportedDead is not registered: it is run-time state that starts false.
    type.Base<Enemy>();
    type.Field("m_offset", &RocketEnemy::m_offset);
    type.Field("m_targetTransform", &RocketEnemy::m_targetTransform);
    type.Field("m_rocketLaunchVFX", &RocketEnemy::m_rocketLaunchVFX);
    type.Field("m_splineParent", &RocketEnemy::m_splineParent);
}

} // namespace Grondal::Gameplay

ENGINE_REGISTER_COMPONENT(Grondal::Gameplay::RocketEnemy);
