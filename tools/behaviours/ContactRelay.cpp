#include "tools/behaviours/ContactRelay.h"

#include "engine/content/TypeRegistry.h"

namespace VQGameplay {

void ContactRelay::Reflect(engine::TypeBuilder<ContactRelay>& type)
{
    type.Base<engine::Behaviour>();
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::ContactRelay, "VQGameplay::ContactRelay");
