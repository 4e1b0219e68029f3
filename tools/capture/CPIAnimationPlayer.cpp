/*
 * Turns presses into speed ramps on the animators found under the scene roots. Awake collects the
 * animators and starts a ramp to 0; after that Update polls CPIPress and starts one Ramp routine
 * per animator on each press or release. The level-complete delegate clears m_enabled, which ends
 * the polling.
 */
#include "tools/capture/CPIAnimationPlayer.h"

#include "tools/capture/CPICompletedEvent.h"
#include "tools/capture/CPIPress.h"

#include "engine/animation/Animator.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/routines/RoutineScheduler.h"

void CPIAnimationPlayer::Reflect(engine::TypeBuilder<CPIAnimationPlayer>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_sceneObjects", &CPIAnimationPlayer::m_sceneObjects);
    type.Field("m_playStopTime", &CPIAnimationPlayer::m_playStopTime);
}

void CPIAnimationPlayer::Awake()
{
    // The delegate is static and can outlive this component, so OnDestroy has to remove the same
    // receiver and method.
    CPICompletedEvent::CPILevelComplete().Add(this, &CPIAnimationPlayer::OnLevelComplete);
    m_animators.clear();
    for (const engine::Ref<engine::GameObject>& root : m_sceneObjects)
    {
        if (engine::GameObject* go = root.Get())
        {
            std::vector<engine::Animator*> found;
            go->GetComponentsInChildren(found, true);
            // Results are appended without a duplicate check: an animator under two listed roots
            // gets two ramps.
            m_animators.insert(m_animators.end(), found.begin(), found.end());
        }
    }
    // Zero seconds skips Ramp's loop and its wait, so the speed goes straight to 0.
    Stop(0.0f);
    engine::Time::SetTimeScale(1.0f);
}

void CPIAnimationPlayer::Update()
{
    if (!m_enabled)
        return;
    switch (CPIPress::ThisFrame())
    {
    case CPIPress::Phase::DOWN:
        Play(m_playStopTime);
        break;
    case CPIPress::Phase::UP:
        Stop(m_playStopTime);
        break;
    case CPIPress::Phase::NONE:
        break;
    }
}

void CPIAnimationPlayer::OnDestroy()
{
    CPICompletedEvent::CPILevelComplete().Remove(this, &CPIAnimationPlayer::OnLevelComplete);
}

void CPIAnimationPlayer::Play(float seconds)
{
    for (const engine::Ref<engine::Animator>& animator : m_animators)
    {
        StartRoutine(Ramp(
            [animator](float speed) {
                // The lambda keeps a Ref and resolves it at each write, so an animator that is
                // gone by then is skipped.
                if (engine::Animator* live = animator.Get())
                    live->SetSpeed(speed);
            },
            0.0f, 1.0f, seconds));
    }
    m_playing = true;
}

void CPIAnimationPlayer::Stop(float seconds)
{
    for (const engine::Ref<engine::Animator>& animator : m_animators)
    {
        StartRoutine(Ramp(
            [animator](float speed) {
                if (engine::Animator* live = animator.Get())
                    live->SetSpeed(speed);
            },
            1.0f, 0.0f, seconds));
    }
}

void CPIAnimationPlayer::OnLevelComplete()
{
    // Blocks new presses only; a ramp already running still goes on to its end value.
    m_enabled = false;
}

engine::Routine CPIAnimationPlayer::Ramp(std::function<void(float)> apply, float start, float end,
                                         float seconds)
{
    float timer = 0.0f;
    // With 0 seconds the body never runs, which also keeps the division below from dividing by
    // zero.
    while (timer < seconds)
    {
        // Stopping over 0.5 seconds, a timer of 0.125 gives 1 + 0.25 * (0 - 1) = 0.75.
        apply(start + engine::Mathf::Clamp01(timer / seconds) * (end - start));
        co_await engine::Wait::NextFrame();
        // Unscaled time keeps the ramp's length independent of the time scale.
        timer += engine::Time::unscaledDeltaTime();
    }
    // The loop leaves once the timer reaches the duration, without writing that step, so the exact
    // end value is set here.
    apply(end);
}

ENGINE_REGISTER_COMPONENT(CPIAnimationPlayer);
