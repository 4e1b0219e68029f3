/*
 * Relays the throw animation's release event to the giant, since the event arrives on this
 * component and not on Giant itself.
 */
#include "game/giant/AnimationEventTrigger.h"

#include "engine/animation/AnimationEvents.h"
#include "engine/content/TypeRegistry.h"
#include "game/giant/Giant.h"

namespace Grondal::Gameplay {

void AnimationEventTrigger::ThrowObject()
{
    // With no giant set, the event passes without effect.
    if (Giant* giant = m_giant.Get())
        giant->ThrowObject();
}

Giant* AnimationEventTrigger::giant() const
{
    return m_giant.Get();
}

void AnimationEventTrigger::SetGiant(Giant* giant)
{
    m_giant = giant;
}

void AnimationEventTrigger::Reflect(engine::TypeBuilder<AnimationEventTrigger>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_giant", &AnimationEventTrigger::m_giant);
}

} // namespace Grondal::Gameplay

ENGINE_REGISTER_COMPONENT(Grondal::Gameplay::AnimationEventTrigger);
// Registration makes the method reachable from animation events by this name.
ENGINE_REGISTER_ANIMATION_EVENT(Grondal::Gameplay::AnimationEventTrigger, ThrowObject);
