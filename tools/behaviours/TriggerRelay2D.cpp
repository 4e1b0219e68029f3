/*
 * Exposes the single enter event to content as m_events; the inline OnTriggerEnter invokes it.
 */
#include "tools/behaviours/TriggerRelay2D.h"

#include "engine/content/TypeRegistry.h"

namespace VQGameplay {

void TriggerRelay2D::Reflect(engine::TypeBuilder<TriggerRelay2D>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_events", &TriggerRelay2D::m_events);
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::TriggerRelay2D);
