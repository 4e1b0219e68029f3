/*
 * Reflects the bound calls of the event template and instantiates it for four pairs of argument
 * and tag.
 */
#include "tools/behaviours/SceneEvent.h"

#include "engine/content/TypeRegistry.h"

namespace VQGameplay {

template <typename Arg, typename Tag>
void SceneEvent<Arg, Tag>::Reflect(engine::TypeBuilder<SceneEvent>& type)
{
    type.Field("m_persistentCalls", &SceneEvent::m_persistentCalls);
}

// Reflect's body is visible in this file only, so a new argument or tag needs its own
// instantiation here.
template class SceneEvent<const engine::Collision&>;
template class SceneEvent<engine::Collider*, ColliderEventTag>;
template class SceneEvent<engine::Collider*, Collider2DEventTag>;
template class SceneEvent<const std::string&, StringEventTag>;

} // namespace VQGameplay

ENGINE_REGISTER_RECORD(VQGameplay::CollisionEvent);
ENGINE_REGISTER_RECORD(VQGameplay::ColliderEvent);
ENGINE_REGISTER_RECORD(VQGameplay::Collider2DEvent);
ENGINE_REGISTER_RECORD(VQGameplay::StringEvent, "EventPropagator::StringEvent");
