#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "tools/behaviours/SceneEvent.h"

namespace VQGameplay {

// Relays the physics collisions of its object to scene-bound events: begins,
// continues (each physics step) and ends.
class ContactRelay : public engine::Behaviour
{
public:
    static void Reflect(engine::TypeBuilder<ContactRelay>& type);

    CollisionEvent& onEnterEvents() { return m_onEnterEvents; }
    CollisionEvent& onStayEvents() { return m_onStayEvents; }
    CollisionEvent& onExitEvents() { return m_onExitEvents; }

    void OnCollisionEnter(const engine::Collision& collision) override { m_onEnterEvents.Invoke(collision); }
    void OnCollisionStay(const engine::Collision& collision) override { m_onStayEvents.Invoke(collision); }
    void OnCollisionExit(const engine::Collision& collision) override { m_onExitEvents.Invoke(collision); }

private:
    CollisionEvent m_onEnterEvents;
    CollisionEvent m_onExitEvents;
    CollisionEvent m_onStayEvents;
};

} // namespace VQGameplay
