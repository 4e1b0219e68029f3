/*
 * Starts the hostage's wave from Init, which Enemy::Awake calls.
 */
#include "game/enemies/HostageEnemy.h"

#include "engine/content/TypeRegistry.h"

namespace Grondal::Gameplay {

void HostageEnemy::Init()
{
    // Must come first: it fetches the animator helper, without which no animation plays.
    Enemy::Init();
    PlayHostageWaveAnimation();
}

void HostageEnemy::Reflect(engine::TypeBuilder<HostageEnemy>& type)
{
    type.Base<Enemy>();
}

} // namespace Grondal::Gameplay

ENGINE_REGISTER_COMPONENT(Grondal::Gameplay::HostageEnemy);
