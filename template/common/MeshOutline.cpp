/*
 * Registers the outline component with the engine's type registry and exposes its colour and width
 * under the field names given here.
 */
#include "template/common/MeshOutline.h"

#include "engine/content/TypeRegistry.h"

namespace VQGameplay {

void MeshOutline::Reflect(engine::TypeBuilder<MeshOutline>& type)
{
    type.template Base<engine::Behaviour>();
    type.Field("m_outlineColor", &MeshOutline::m_outlineColor);
    type.Field("m_outlineWidth", &MeshOutline::m_outlineWidth);
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::MeshOutline);
