#pragma once

#include "game/enemies/Enemy.h"

namespace Grondal::Gameplay {

// A hostage: waves for help from its creation, is counted, and dies like any
// soldier when hit.
class HostageEnemy : public Enemy
{
public:
    static void Reflect(engine::TypeBuilder<HostageEnemy>& type);

protected:
    void Init() override;
};

} // namespace Grondal::Gameplay
