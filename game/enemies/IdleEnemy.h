#pragma once

#include "game/enemies/Enemy.h"

namespace Grondal::Gameplay {

// A soldier standing idle: plays its idle animation on its first frame and is
// never counted in the registry.
class IdleEnemy : public Enemy
{
public:
    void Start() override;

    static void Reflect(engine::TypeBuilder<IdleEnemy>& type);
};

} // namespace Grondal::Gameplay
