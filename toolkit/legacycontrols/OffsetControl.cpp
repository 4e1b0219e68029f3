/*
 * Tells one listener how far the pointer is from where the press began, as a fraction of the
 * screen width times m_factor. TouchArea events open and close the press, and Update reports while
 * it lasts. The reference point stays put until the next press or ResetOffset, so values are
 * totals, not steps.
 */
#include "toolkit/legacycontrols/OffsetControl.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"

namespace VQGameplay {

OffsetControl::OffsetControl() = default;
OffsetControl::~OffsetControl() = default;

void OffsetControl::Reflect(engine::TypeBuilder<OffsetControl>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_deadZone", &OffsetControl::m_deadZone);
    type.Field("m_factor", &OffsetControl::m_factor);
}

void OffsetControl::Awake()
{
    m_subs.Add(TouchArea::Input, this, &OffsetControl::OnTouchAreaInput);
}

void OffsetControl::Start()
{
    // Joins a press already under way, whose DOWN event may have come before the subscription. The
    // listener must be registered by now, and offsets count from the pointer's position at this
    // moment.
    if (m_controllable.Get() != nullptr && TouchArea::IsInputDown())
        OnTouchAreaInput(TouchArea::PressType::DOWN);
}

void OffsetControl::Update()
{
    IOffsetControllable* listener = m_controllable.Get();
    if (!m_mouseDown || listener == nullptr)
        return;
    const engine::Vector3 pointer = engine::Input::mousePosition();
    const engine::Vector3 offset =
        (pointer - m_initialMousePress) / static_cast<float>(engine::Screen::width());
    // The dead zone matters until first left: with 0.05 on a 1000 px screen, 60 px starts the
    // reports, and coming back to 10 px still sends 0.01.
    if (offset.magnitude() > m_deadZone)
        m_moving = true;
    else if (!m_moving)
        return;
    listener->ControlChanged(engine::Vector2(offset.x, offset.y) * m_factor);
}

void OffsetControl::OnDestroy()
{
    m_subs.Clear();
}

void OffsetControl::RegisterControllable(IOffsetControllable* controllable)
{
    m_controllable.Set(controllable);
}

void OffsetControl::DeregisterControllble()
{
    m_controllable.Set(nullptr);
}

void OffsetControl::ResetOffset()
{
    if (m_mouseDown)
        m_initialMousePress = engine::Input::mousePosition();
}

void OffsetControl::OnTouchAreaInput(TouchArea::PressType press)
{
    IOffsetControllable* listener = m_controllable.Get();
    if (listener == nullptr)
        return;
    if (press == TouchArea::PressType::DOWN)
    {
        m_mouseDown = true;
        listener->ControlStart();
        m_initialMousePress = engine::Input::mousePosition();
    }
    else
    {
        m_mouseDown = false;
        m_moving = false;
        listener->ControlStop();
    }
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::OffsetControl);
