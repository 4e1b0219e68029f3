#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"

namespace Grondal::Gameplay {

// Marks scenery objects; no behaviour of its own.
class Environment : public engine::Behaviour
{
public:
    static void Reflect(engine::TypeBuilder<Environment>& type);
};

} // namespace Grondal::Gameplay
