/*
 * Registers the component and its PropagateEvent method by name, so that scene-bound calls can
 * raise m_event with a string.
 */
#include "tools/behaviours/EventPropagator.h"

#include "engine/content/TypeRegistry.h"
#include "engine/ui/MethodRegistry.h"

void EventPropagator::Reflect(engine::TypeBuilder<EventPropagator>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_event", &EventPropagator::m_event);
}

ENGINE_REGISTER_COMPONENT(EventPropagator);
ENGINE_REGISTER_METHOD(EventPropagator, PropagateEvent);
