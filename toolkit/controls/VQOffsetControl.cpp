/*
 * Measures the pointer against a press position that stays fixed for the whole press, so a finger
 * held still repeats its output and nothing more is sent.
 */
#include "toolkit/controls/VQOffsetControl.h"

#include "engine/content/TypeRegistry.h"

namespace VQGameplay {

VQOffsetControl::VQOffsetControl() = default;
VQOffsetControl::~VQOffsetControl() = default;

void VQOffsetControl::Reflect(engine::TypeBuilder<VQOffsetControl>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_settings", &VQOffsetControl::m_settings);
}

void VQOffsetControl::UpdateControl(const engine::Vector3& mousePosition, float screenWidth)
{
    if (!m_mouseDown || !(screenWidth > 0.0f))
        return;
    const engine::Vector3 offset = (mousePosition - m_pressPosition) / screenWidth;
    // With deadZoneMin 0.05 on a 1000-pixel screen, the finger must move more than about 25 pixels
    // (2 * 0.025).
    if (2.0f * offset.magnitude() <= m_settings.deadZoneMin)
        return;
    const engine::Vector2 output(offset.x, offset.y);
    if (IsUnchanged(output))
        return;
    m_rawOutput = output;
    m_scaledOutput = output * m_settings.outputScale;
    SendControlChanged(m_scaledOutput);
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::VQOffsetControl);
