#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "tools/behaviours/SceneEvent.h"

namespace VQGameplay {

// Relays the colliders that enter its object's trigger to one scene-bound
// event. Staying and leaving are not relayed. The engine has one physics, so
// flat triggers are its colliders too.
class TriggerRelay2D : public engine::Behaviour
{
public:
    static void Reflect(engine::TypeBuilder<TriggerRelay2D>& type);

    Collider2DEvent& events() { return m_events; }

    void OnTriggerEnter(engine::Collider* other) override { m_events.Invoke(other); }

private:
    Collider2DEvent m_events;
};

} // namespace VQGameplay
