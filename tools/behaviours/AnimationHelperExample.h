#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"

namespace engine {
class Animation;
} // namespace engine

// Plays clip-based animations from scene-bound events.
class AnimationHelperExample : public engine::Behaviour
{
public:
    static void Reflect(engine::TypeBuilder<AnimationHelperExample>& type);

    // Plays the animation's default clip; nothing for a null animation.
    void Play(engine::Animation* animation);
    // Rewinds every clip of the animation to its start, then plays it.
    void RewindThenPlay(engine::Animation* animation);
};
