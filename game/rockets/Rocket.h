#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscriptions.h"

namespace engine {
class ParticleSystem;
class Spline;
class SplineController;
} // namespace engine

namespace Grondal::Gameplay {

class RocketManager;

// The stage's one rocket. The SplineController on the same object flies it
// along the manager's spline; reaching the end puts it away through the
// manager. Inactive (hidden, at the start of the spline) between flights.
class Rocket : public engine::Behaviour
{
public:
    Rocket();
    ~Rocket() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Activates the rocket and remembers what to fly; the controller takes
    // the speed at once.
    void SetData(engine::Spline* spline, RocketManager* manager, float speed, float slowMoSpeed);
    // Starts the flight along the remembered spline and plays the trail.
    void Move();
    // Back to the start of the spline, standing still, trail stopped.
    void ResetProgress();

    // Slow motion does not change the rocket (it slows with the time scale).
    void OnSlowMoStart(float timeScale) {}
    void OnSlowMoStop() {}

    engine::ParticleSystem* trailsVFX() const;
    engine::Spline* spline() const;
    float speed() const { return m_speed; }
    float slowMoSpeed() const { return m_slowMoSpeed; }
    engine::SplineController* splineController() const;

    static void Reflect(engine::TypeBuilder<Rocket>& type);

private:
    void OnSplineEndReached(engine::SplineController* controller);
    engine::SplineController* Controller();

    engine::Ref<engine::ParticleSystem> m_trailsVFX;
    engine::Ref<engine::Spline> m_spline;
    float m_speed = 0.0f;
    float m_slowMoSpeed = 0.0f;
    engine::Ref<engine::SplineController> m_splineController;
    engine::Ref<RocketManager> m_rocketManager;
    engine::Subscriptions m_subs;
};

} // namespace Grondal::Gameplay
