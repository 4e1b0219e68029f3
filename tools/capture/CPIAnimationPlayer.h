#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

#include <functional>
#include <vector>

namespace engine {
class Animator;
class GameObject;
} // namespace engine

// Plays a capture scene while the operator's finger is down and freezes it,
// over m_playStopTime seconds of real time, when the finger lifts: the
// animators under the roots ramp their speed between 0 and 1. Frozen at the
// start; after the level-complete event presses no longer do anything.
class CPIAnimationPlayer : public engine::Behaviour
{
public:
    static void Reflect(engine::TypeBuilder<CPIAnimationPlayer>& type);

    void SetSceneObjects(std::vector<engine::Ref<engine::GameObject>> roots)
    {
        m_sceneObjects = std::move(roots);
    }
    void SetPlayStopTime(float seconds) { m_playStopTime = seconds; }
    bool reacting() const { return m_enabled; }
    bool playing() const { return m_playing; }
    const std::vector<engine::Ref<engine::Animator>>& animators() const { return m_animators; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Play(float seconds);
    void Stop(float seconds);

private:
    void OnLevelComplete();
    // Writes start + clamp(timer / seconds) x (end - start) every frame of
    // real time, then end; at once for 0 seconds or less.
    engine::Routine Ramp(std::function<void(float)> apply, float start, float end, float seconds);

    std::vector<engine::Ref<engine::GameObject>> m_sceneObjects;
    float m_playStopTime = 0.0f;
    std::vector<engine::Ref<engine::Animator>> m_animators;
    bool m_enabled = true;
    bool m_playing = false;
};
