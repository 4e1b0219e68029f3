#include "tools/behaviours/TriggerRelay.h"

#include "engine/content/TypeRegistry.h"

namespace VQGameplay {

void TriggerRelay::Reflect(engine::TypeBuilder<TriggerRelay>& type)
{
    type.Base<engine::Behaviour>();
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::TriggerRelay, "VQGameplay::TriggerRelay");
