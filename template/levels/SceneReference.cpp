/*
 * Registers a scene reference as a content record whose one reflected field is the name.
 */
#include "template/levels/SceneReference.h"

#include "engine/content/TypeRegistry.h"

namespace VQGameplay {

void SceneReference::Reflect(engine::TypeBuilder<SceneReference>& type)
{
    type.Field("m_name", &SceneReference::m_name);
}

} // namespace VQGameplay

ENGINE_REGISTER_RECORD(VQGameplay::SceneReference);
