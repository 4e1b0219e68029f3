/*
 * Registers TriggerCompleteEvent by name, so that scene-bound calls can raise the static delegate
 * shared by all instances.
 */
#include "tools/capture/CPICompletedEvent.h"

#include "engine/content/TypeRegistry.h"
#include "engine/ui/MethodRegistry.h"

void CPICompletedEvent::Reflect(engine::TypeBuilder<CPICompletedEvent>& type)
{
    type.Base<engine::Behaviour>();
}

ENGINE_REGISTER_COMPONENT(CPICompletedEvent);
ENGINE_REGISTER_METHOD(CPICompletedEvent, TriggerCompleteEvent);
