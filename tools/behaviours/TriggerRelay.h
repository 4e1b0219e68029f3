#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "tools/behaviours/SceneEvent.h"

namespace VQGameplay {

// Relays the colliders that enter, stay in or leave its object's trigger
// volume to scene-bound events.
class TriggerRelay : public engine::Behaviour
{
public:
    static void Reflect(engine::TypeBuilder<TriggerRelay>& type);

    ColliderEvent& onEnterEvents() { return m_onEnterEvents; }
    ColliderEvent& onStayEvents() { return m_onStayEvents; }
    ColliderEvent& onExitEvents() { return m_onExitEvents; }

    void OnTriggerEnter(engine::Collider* other) override { m_onEnterEvents.Invoke(other); }
    void OnTriggerStay(engine::Collider* other) override { m_onStayEvents.Invoke(other); }
    void OnTriggerExit(engine::Collider* other) override { m_onExitEvents.Invoke(other); }

private:
    ColliderEvent m_onEnterEvents;
    ColliderEvent m_onExitEvents;
    ColliderEvent m_onStayEvents;
};

} // namespace VQGameplay
