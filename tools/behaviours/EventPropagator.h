#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "tools/behaviours/SceneEvent.h"

#include <string>

// Relays a named event, called from controls or animation events in the
// scene, to one scene-bound event that takes the name.
class EventPropagator : public engine::Behaviour
{
public:
    using StringEvent = VQGameplay::StringEvent;

    static void Reflect(engine::TypeBuilder<EventPropagator>& type);

    StringEvent& event() { return m_event; }

    void PropagateEvent(const std::string& eventName) { m_event.Invoke(eventName); }

private:
    StringEvent m_event;
};
