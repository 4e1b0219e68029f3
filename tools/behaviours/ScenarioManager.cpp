/*
 * Registers the component, naming engine::Behaviour rather than MonoSingleton as its reflected
 * base and adding no fields.
 */
#include "tools/behaviours/ScenarioManager.h"

#include "engine/content/TypeRegistry.h"

namespace VQGameplayDeprecated {

void ScenarioManager::Reflect(engine::TypeBuilder<ScenarioManager>& type)
{
    type.Base<engine::Behaviour>();
}

} // namespace VQGameplayDeprecated

ENGINE_REGISTER_COMPONENT(VQGameplayDeprecated::ScenarioManager);
