/*
 * Replaces Enemy::Start without calling it, which is what keeps this soldier out of the count.
 */
#include "game/enemies/IdleEnemy.h"

#include "engine/content/TypeRegistry.h"

namespace Grondal::Gameplay {

void IdleEnemy::Start()
{
    PlayIdleAnimation();
}

void IdleEnemy::Reflect(engine::TypeBuilder<IdleEnemy>& type)
{
    type.Base<Enemy>();
}

} // namespace Grondal::Gameplay

ENGINE_REGISTER_COMPONENT(Grondal::Gameplay::IdleEnemy);
