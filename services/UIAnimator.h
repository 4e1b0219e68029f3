#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Animator;
} // namespace engine

namespace VQCore {

// Plays named states of the engine animator on a UI object (field
// "m_animator", else the animator of its own object) and calls back once
// when the state has finished. UI keeps moving while the game is slowed or
// stopped: with "m_unscaledTime" (default true) the animator runs in real time.
class UIAnimator : public engine::Behaviour
{
public:
    using Callback = std::function<void()>;

    void Awake() override;

    // Enters the state (at once, or blending over `crossFade` seconds) from
    // `startTime` as a normalised time, restarting it when it is playing, and
    // calls `onFinished` once when it has finished (current, no cross-fade,
    // normalised time at least 1). Does nothing, never calls back and returns
    // false when the animator is missing, disabled or on an inactive object,
    // the state is missing, or `checkIsPlayingFirst` is set and the state
    // already plays. A later successful Play drops the earlier callback.
    bool Play(const std::string& stateName, Callback onFinished = {}, float startTime = 0.0f,
              bool checkIsPlayingFirst = false, float crossFade = 0.0f, int layer = 0);

    bool HasState(std::string_view stateName) const;
    bool IsPlaying(std::string_view stateName) const;

    engine::Animator* animator() const;
    void SetAnimator(engine::Animator* animator);

    static void Reflect(engine::TypeBuilder<UIAnimator>& type);

private:
    engine::Ref<engine::Animator> m_animator;
    bool m_unscaledTime = true;
};

} // namespace VQCore
