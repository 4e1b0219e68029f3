/*
 * Reports each rocket that enters the giant's trigger volume as a RocketHitGiant event and keeps
 * no state, so a rocket that enters twice is reported twice.
 */
#include "game/giant/GiantCollisionTrigger.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/GameplayEvents.h"

namespace Grondal::Gameplay {

void GiantCollisionTrigger::OnTriggerEnter(engine::Collider* other)
{
    if (other != nullptr && other->gameObject()->CompareTag(TAG_ROCKET))
        GameplayEvents::SendRocketHitGiant();
}

void GiantCollisionTrigger::Reflect(engine::TypeBuilder<GiantCollisionTrigger>& type)
{
    type.Base<engine::Behaviour>();
}

} // namespace Grondal::Gameplay

ENGINE_REGISTER_COMPONENT(Grondal::Gameplay::GiantCollisionTrigger);
