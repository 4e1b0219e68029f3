/*
 * Binds the three trigger events to content by field name; the class's inline overrides invoke
 * them, passing the other collider on to code listeners.
 */
#include "tools/behaviours/TriggerRelay.h"

#include "engine/content/TypeRegistry.h"

namespace VQGameplay {

void TriggerRelay::Reflect(engine::TypeBuilder<TriggerRelay>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_onEnterEvents", &TriggerRelay::m_onEnterEvents);
    type.Field("m_onExitEvents", &TriggerRelay::m_onExitEvents);
    type.Field("m_onStayEvents", &TriggerRelay::m_onStayEvents);
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::TriggerRelay);
