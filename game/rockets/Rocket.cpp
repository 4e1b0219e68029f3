/*
 * Flies the stage's rocket by handing a spline and a speed to the SplineController on the same
 * object. SetData has to come before Move, because Move flies whatever spline SetData stored. When
 * the controller reports the end of the spline, the rocket calls the manager's ResetSpline, which
 * calls ResetProgress here and then deactivates the object.
 */
#include "game/rockets/Rocket.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/splines/SplineController.h"
#include "game/GameplayEvents.h"
#include "game/rockets/RocketManager.h"

namespace Grondal::Gameplay {

Rocket::Rocket() = default;

Rocket::~Rocket() = default;

void Rocket::Awake()
{
    m_splineController = GetComponent<engine::SplineController>();
}

engine::SplineController* Rocket::Controller()
{
    // The manager may reset a rocket whose object never came alive.
    if (m_splineController.Get() == nullptr)
        m_splineController = GetComponent<engine::SplineController>();
    return m_splineController.Get();
}

void Rocket::OnEnable()
{
    m_subs.Add(GameplayEvents::SlowMoStart, this, &Rocket::OnSlowMoStart);
    m_subs.Add(GameplayEvents::SlowMoStop, this, &Rocket::OnSlowMoStop);
    if (engine::SplineController* controller = m_splineController.Get())
        controller->endReached.AddListener(this, &Rocket::OnSplineEndReached);
}

void Rocket::OnDisable()
{
    m_subs.Clear();
    // Pairs with the AddListener in OnEnable, so a rocket put away and launched again does not
    // answer one spline end twice.
    if (engine::SplineController* controller = m_splineController.Get())
        controller->endReached.RemoveAllListeners();
}

void Rocket::SetData(engine::Spline* spline, RocketManager* manager, float speed, float slowMoSpeed)
{
    // ResetSpline leaves the object inactive after a flight, so a new launch has to wake it first.
    gameObject()->SetActive(true);
    m_spline = spline;
    m_speed = speed;
    m_slowMoSpeed = slowMoSpeed;
    m_rocketManager = manager;
    // ResetProgress left the controller at speed 0; without this the next flight would not move.
    if (engine::SplineController* controller = Controller())
        controller->SetSpeed(speed);
}

void Rocket::Move()
{
    if (engine::SplineController* controller = Controller())
        controller->SetSpline(m_spline.Get());
    if (engine::ParticleSystem* trail = m_trailsVFX.Get())
        trail->Play();
}

void Rocket::ResetProgress()
{
    if (engine::SplineController* controller = Controller())
    {
        controller->SetPosition(0.0f);
        controller->SetSpeed(0.0f);
    }
    if (engine::ParticleSystem* trail = m_trailsVFX.Get())
        trail->Stop();
}

void Rocket::OnSplineEndReached(engine::SplineController* controller)
{
    // Going through the manager also hides the drawn path and deactivates the object, which
    // ResetProgress alone does not do.
    if (RocketManager* manager = m_rocketManager.Get())
        manager->ResetSpline();
}

engine::ParticleSystem* Rocket::trailsVFX() const
{
    return m_trailsVFX.Get();
}

engine::Spline* Rocket::spline() const
{
    return m_spline.Get();
}

engine::SplineController* Rocket::splineController() const
{
    return m_splineController.Get();
}

void Rocket::Reflect(engine::TypeBuilder<Rocket>& type)
{
    type.Base<engine::Behaviour>();
    // Only the trail is registered as a field; the spline, speeds and manager arrive through
    // SetData at each launch.
    type.Field("m_trailsVFX", &Rocket::m_trailsVFX);
}

} // namespace Grondal::Gameplay

ENGINE_REGISTER_COMPONENT(Grondal::Gameplay::Rocket);
