/*
 * Binds the three collision events to content by field name; the class's inline overrides invoke
 * them, passing the collision on to code listeners.
 */
#include "tools/behaviours/ContactRelay.h"

#include "engine/content/TypeRegistry.h"

namespace VQGameplay {

void ContactRelay::Reflect(engine::TypeBuilder<ContactRelay>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_onEnterEvents", &ContactRelay::m_onEnterEvents);
    type.Field("m_onExitEvents", &ContactRelay::m_onExitEvents);
    type.Field("m_onStayEvents", &ContactRelay::m_onStayEvents);
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::ContactRelay);
