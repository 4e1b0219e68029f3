/*
 * While pressed, turns each frame's pointer movement into an output and then moves the press
 * position up to the pointer, so PressPosition here is the last sampled point.
 */
#include "toolkit/controls/VQDragControl.h"

#include "engine/content/TypeRegistry.h"

namespace VQGameplay {

VQDragControl::VQDragControl() = default;
VQDragControl::~VQDragControl() = default;

void VQDragControl::Reflect(engine::TypeBuilder<VQDragControl>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_settings", &VQDragControl::m_settings);
}

void VQDragControl::UpdateControl(const engine::Vector3& mousePosition, float screenWidth)
{
    if (!m_mouseDown || !(screenWidth > 0.0f))
        return;
    const engine::Vector2 delta((mousePosition.x - m_pressPosition.x) / screenWidth,
                                (mousePosition.y - m_pressPosition.y) / screenWidth);
    // Every frame, so the next delta is the movement since this one.
    m_pressPosition = mousePosition;
    // The stored value is the last delta sent: 10 pixels every frame on a 1000-pixel screen sends
    // 0.01 once, and stopping sends (0, 0) once.
    if (IsUnchanged(delta))
        return;
    m_rawOutput = delta;
    m_scaledOutput = delta * m_settings.outputScale;
    SendControlChanged(m_scaledOutput);
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::VQDragControl);
