/*
 * Turns pointer events on a UI element into DOWN and UP on the shared event. The shared flag
 * changes before each raise, so a subscriber that calls IsInputDown from its handler already gets
 * the new state.
 */
#include "toolkit/controls/TouchArea.h"

#include "engine/content/TypeRegistry.h"

namespace VQGameplay {

void TouchArea::Reflect(engine::TypeBuilder<TouchArea>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_supportMultiTouch", &TouchArea::m_supportMultiTouch);
}

void TouchArea::OnPointerDown(const engine::PointerEventData& eventData)
{
    if (!m_supportMultiTouch)
    {
        // The flag is shared, so a press held on another area blocks this one too.
        if (s_pressed)
            return;
        m_lastTouchID = eventData.pointerId;
    }
    s_pressed = true;
    Raise(PressType::DOWN);
}

void TouchArea::OnPointerUp(const engine::PointerEventData& eventData)
{
    if (!m_supportMultiTouch && eventData.pointerId != m_lastTouchID)
        return;
    s_pressed = false;
    Raise(PressType::UP);
}

void TouchArea::OnDisable()
{
    if (!s_pressed)
        return;
    s_pressed = false;
    Raise(PressType::UP);
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::TouchArea);
