#include "game/GrondalGameController.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "game/ConfigParams.h"
#include "game/GameplayEvents.h"
#include "game/flow/GameManager.h"

namespace Grondal::Gameplay {

void GrondalGameController::Awake()
{
    m_configParams = ConfigParams::Instance();
    if (!m_configParams)
        engine::Log::Error(
            "The ConfigParams asset is missing: slow motion eases at once and the debug toggle is off", this);
}

void GrondalGameController::OnEnable()
{
    m_subs.Add(GameplayEvents::SlowMoStart, this, &GrondalGameController::OnSlowMoStart);
    m_subs.Add(GameplayEvents::SlowMoStop, this, &GrondalGameController::OnSlowMoStop);
    m_subs.Add(GameplayEvents::RocketBlocked, this, &GrondalGameController::OnRocketBlocked);
    m_subs.Add(GameplayEvents::RestartedGame, this, &GrondalGameController::OnRestartedGame);
}

void GrondalGameController::Update()
{
    // Debug keys are play input too: a paused game ignores them.
    if (GameManager::GamePaused())
        return;
    if (engine::Input::GetKeyDown(engine::KeyCode::A))
        GameplayEvents::SendStartRPGSequence();
    if (engine::Input::GetKeyDown(engine::KeyCode::SPACE))
    {
        if (m_slowMoOn)
            OnSlowMoStop();
        else if (m_configParams)
            OnSlowMoStart(m_configParams->SlowMoData.SlowTimeScale);
    }
}

void GrondalGameController::OnDisable()
{
    m_subs.Clear();
}

void GrondalGameController::OnSlowMoStart(float timeScale)
{
    if (m_slowMoOn)
        return;
    m_slowMoOn = true;
    m_timeScaleTween.Kill();
    EaseTimeScale(timeScale);
}

void GrondalGameController::OnSlowMoStop()
{
    if (!m_slowMoOn)
        return;
    m_slowMoOn = false;
    m_timeScaleTween.Kill();
    EaseTimeScale(1.0f);
}

void GrondalGameController::OnRocketBlocked() {}

void GrondalGameController::OnRestartedGame()
{
    OnSlowMoStop();
}

void GrondalGameController::EaseTimeScale(float target)
{
    const float duration = m_configParams ? m_configParams->SlowMoData.SmoothStep : 0.0f;
    // No ease is set: the tween library's default applies. The tween runs in
    // scaled time, so it slows down as the time scale drops (and stands
    // still while the game is paused, which holds the scale at 0). It is
    // bound to no object: the time scale must reach its target even if this
    // dies.
    m_timeScaleTween = engine::Tweens::To([] { return GameManager::TimeScale(); },
                                          [](float v) {
                                              GameManager::SetTimeScale(v);
                                              engine::Time::SetFixedDeltaTime(v * FIXED_TIME_STEP);
                                          },
                                          target, duration);
}

void GrondalGameController::Reflect(engine::TypeBuilder<GrondalGameController>& type)
{
    type.template Base<engine::Behaviour>();
}

} // namespace Grondal::Gameplay

ENGINE_REGISTER_COMPONENT(Grondal::Gameplay::GrondalGameController);
