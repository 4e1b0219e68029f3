/*
 * Schedules the timed destruction of its object from Awake or from Start, whichever m_onCreate
 * selects.
 */
#include "tools/behaviours/KillMePlease.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"

namespace VQGameplay {

void KillMePlease::Reflect(engine::TypeBuilder<KillMePlease>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_onCreate", &KillMePlease::m_onCreate);
    type.Field("m_killTime", &KillMePlease::m_killTime);
}

void KillMePlease::Awake()
{
    if (m_onCreate)
        engine::Object::Destroy(gameObject(), m_killTime);
}

void KillMePlease::Start()
{
    // The flag is read again here, so set it before Awake: a change between the two steps makes
    // both schedule, or neither.
    if (!m_onCreate)
        engine::Object::Destroy(gameObject(), m_killTime);
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::KillMePlease);
