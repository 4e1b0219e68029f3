#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"

namespace Grondal::Gameplay {

// A collider in front of the giant that stops rockets: the first rocket that
// strikes it counts as blocked (RocketBlocked) and switches the blocker off
// for good.
class Blocker : public engine::Behaviour
{
public:
    static constexpr const char* TAG_ROCKET = "Rocket";

    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Reflect(engine::TypeBuilder<Blocker>& type);
};

} // namespace Grondal::Gameplay
