/*
 * Registers a component that has no fields of its own, reflecting just its engine::Behaviour base.
 */
#include "toolkit/cameras/CameraDebugPageCreator.h"

#include "engine/content/TypeRegistry.h"

namespace VQGameplay {

void CameraDebugPageCreator::Reflect(engine::TypeBuilder<CameraDebugPageCreator>& type)
{
    type.Base<engine::Behaviour>();
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::CameraDebugPageCreator);
