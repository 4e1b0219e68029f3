#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"

namespace VQGameplay {

// A scene-editor helper that fits a box collider to its object's meshes; it
// does nothing in the running game.
class MatchBoxCollider : public engine::Behaviour
{
public:
    static void Reflect(engine::TypeBuilder<MatchBoxCollider>& type);
};

} // namespace VQGameplay
