/*
 * Registers a marker component that reflects nothing beyond its Behaviour base.
 */
#include "template/scenes/ProjectSceneRoot.h"

#include "engine/content/TypeRegistry.h"

void ProjectSceneRoot::Reflect(engine::TypeBuilder<ProjectSceneRoot>& type)
{
    type.Base<engine::Behaviour>();
}

ENGINE_REGISTER_COMPONENT(ProjectSceneRoot);
