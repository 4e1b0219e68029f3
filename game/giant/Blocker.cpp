/*
 * Turns the first rocket contact into a RocketBlocked event and ignores contacts with other tags.
 */
#include "game/giant/Blocker.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "game/GameplayEvents.h"

namespace Grondal::Gameplay {

void Blocker::OnCollisionEnter(const engine::Collision& collision)
{
    if (collision.gameObject == nullptr || !collision.gameObject->CompareTag(TAG_ROCKET))
        return;
    GameplayEvents::SendRocketBlocked();
    // Switched off only after the event is sent, so handlers still find the blocker active.
    gameObject()->SetActive(false);
}

void Blocker::Reflect(engine::TypeBuilder<Blocker>& type)
{
    type.Base<engine::Behaviour>();
}

} // namespace Grondal::Gameplay

ENGINE_REGISTER_COMPONENT(Grondal::Gameplay::Blocker);
