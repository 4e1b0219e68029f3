/*
 * Registers a component that adds no fields and no behaviour to its base.
 */
#include "tools/behaviours/MatchBoxCollider.h"

#include "engine/content/TypeRegistry.h"

namespace VQGameplay {

void MatchBoxCollider::Reflect(engine::TypeBuilder<MatchBoxCollider>& type)
{
    type.Base<engine::Behaviour>();
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::MatchBoxCollider);
