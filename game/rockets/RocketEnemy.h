#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Ref.h"
#include "game/enemies/Enemy.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Routine;
class Spline;
class Transform;
} // namespace engine

namespace Grondal::Gameplay {

// A counted soldier with a rocket launcher. On the rocket manager's orders
// it turns towards its target, takes the spline and the drawn path onto its
// launcher mount and shoulders the launcher, then fires. A direct hit
// reports its death so it leaves the rotation; collateral damage does not.
class RocketEnemy : public Enemy
{
public:
    // Scaled seconds from the firing animation to the rocket leaving.
    static constexpr float LAUNCH_DELAY = 0.25f;
    static constexpr float DEFAULT_OFFSET = 40.0f;

    RocketEnemy();
    ~RocketEnemy() override;

    // Yaws towards m_targetTransform plus m_offset (pitch and roll kept),
    // mounts the spline and the path on m_splineParent at the mount's
    // origin, and shoulders the launcher.
    void PrepareRocket(engine::Spline* spline, engine::GameObject* rocketPath);
    // Firing animation; LAUNCH_DELAY later the rocket flies and the muzzle
    // effect plays.
    void FireRPG();
    // Dies like any soldier, then reports RocketEnemyDead (once per soldier).
    void OnHit() override;

    float offset() const { return m_offset; }
    void SetOffset(float degrees) { m_offset = degrees; }
    engine::Transform* targetTransform() const;
    void SetTargetTransform(engine::Transform* target);
    engine::ParticleSystem* rocketLaunchVFX() const;
    void SetRocketLaunchVFX(engine::ParticleSystem* vfx);
    engine::Transform* splineParent() const;
    void SetSplineParent(engine::Transform* mount);

    static void Reflect(engine::TypeBuilder<RocketEnemy>& type);

private:
    engine::Routine LaunchAfterDelay();

    float m_offset = DEFAULT_OFFSET;
    engine::Ref<engine::Transform> m_targetTransform;
    engine::Ref<engine::ParticleSystem> m_rocketLaunchVFX;
    engine::Ref<engine::Transform> m_splineParent;

    bool m_reportedDead = false;
};

} // namespace Grondal::Gameplay
