#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"

namespace Grondal::Gameplay {

// The giant's body trigger volume: every entry of a rocket is a hit on the
// giant (RocketHitGiant). The giant has no health; nothing else happens here.
class GiantCollisionTrigger : public engine::Behaviour
{
public:
    static constexpr const char* TAG_ROCKET = "Rocket";

    void OnTriggerEnter(engine::Collider* other) override;

    static void Reflect(engine::TypeBuilder<GiantCollisionTrigger>& type);
};

} // namespace Grondal::Gameplay
