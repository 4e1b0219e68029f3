/*
 * Starts animations handed in by the caller, from where they stand or from the beginning; a null
 * animation is ignored.
 */
#include "tools/behaviours/AnimationHelperExample.h"

#include "engine/animation/Animation.h"
#include "engine/content/TypeRegistry.h"

void AnimationHelperExample::Reflect(engine::TypeBuilder<AnimationHelperExample>& type)
{
    type.Base<engine::Behaviour>();
}

void AnimationHelperExample::Play(engine::Animation* animation)
{
    if (animation != nullptr)
        animation->Play();
}

void AnimationHelperExample::RewindThenPlay(engine::Animation* animation)
{
    if (animation == nullptr)
        return;
    // Rewinding has to come first, so that playback starts at the beginning.
    animation->Rewind();
    animation->Play();
}

ENGINE_REGISTER_COMPONENT(AnimationHelperExample);
