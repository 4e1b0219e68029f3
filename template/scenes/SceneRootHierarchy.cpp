/*
 * Registers a marker component; with no fields of its own reflected, it exposes only its Behaviour
 * base.
 */
#include "template/scenes/SceneRootHierarchy.h"

#include "engine/content/TypeRegistry.h"

namespace VQGameplay {

void SceneRootHierarchy::Reflect(engine::TypeBuilder<SceneRootHierarchy>& type)
{
    type.Base<engine::Behaviour>();
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::SceneRootHierarchy);
