/*
 * Lists the fields of an animation event under their content names and registers the type as a
 * record.
 */
#include "engine/animation/AnimationEvent.h"

#include "engine/content/TypeRegistry.h"

namespace engine {

void AnimationEvent::Reflect(TypeBuilder<AnimationEvent>& type)
{
    type.Field("time", &AnimationEvent::time);
    // Check in AnimationClip reports paths with this name, not the member's.
    type.Field("function", &AnimationEvent::functionName);
    type.Field("stringParameter", &AnimationEvent::stringParameter);
    type.Field("floatParameter", &AnimationEvent::floatParameter);
    type.Field("intParameter", &AnimationEvent::intParameter);
}

} // namespace engine

ENGINE_REGISTER_RECORD(engine::AnimationEvent);
