/*
 * Registers a component type with no fields of its own, so content can attach it.
 */
#include "game/enemies/Environment.h"

#include "engine/content/TypeRegistry.h"

namespace Grondal::Gameplay {

void Environment::Reflect(engine::TypeBuilder<Environment>& type)
{
    type.Base<engine::Behaviour>();
}

} // namespace Grondal::Gameplay

ENGINE_REGISTER_COMPONENT(Grondal::Gameplay::Environment);
