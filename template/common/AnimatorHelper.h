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

namespace VQGameplay {

// Plays named states of an engine animator and reports when one has
// finished. Sits next to the animator (field "m_animator", else the
// animator of its own object).
class AnimatorHelper : public engine::Behaviour
{
public:
    using Callback = std::function<void()>;

    // Seconds of blending when the caller names none.
    static constexpr float DEFAULT_CROSS_FADE = 0.1f;

    void Awake() override;

    // Cross-fades to the state over `crossFade` seconds (0 or less: at once),
    // from `startTime` as a normalised time (0 = its start), and calls
    // `onFinished` once when that state has finished: still current, no
    // cross-fade running, normalised time at least 1 (a looping state after
    // its first pass). A state that is playing is entered again.
    // Does nothing, never calls back and returns false when there is no
    // animator, it is disabled or its object inactive, the state is not one
    // of its states, or `checkIsPlayingFirst` is set and the state is already
    // playing; an earlier pending callback then stays pending.
    // A later successful Play drops the earlier callback unfired, and so does
    // destroying this helper.
    bool Play(const std::string& animationName, Callback onFinished = {}, float startTime = 0.0f,
              bool checkIsPlayingFirst = false, float crossFade = DEFAULT_CROSS_FADE, int layer = 0);

    bool HasState(std::string_view animationName) const;
    // Whether the named state is the current one (including while fading into it).
    bool IsPlaying(std::string_view animationName) const;

    engine::Animator* animator() const;
    void SetAnimator(engine::Animator* animator);

    static void Reflect(engine::TypeBuilder<AnimatorHelper>& type);

private:
    engine::Ref<engine::Animator> m_animator;
};

} // namespace VQGameplay
