/*
 * Turns the presses that TouchArea reports into pointer movement for one listener. A press stores
 * the pointer position and starts the listener; Update then sends the movement since the stored
 * position and stores the new one. A release clears the press state and stops the listener.
 */
#include "toolkit/legacycontrols/DragControl.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"

namespace VQGameplay {

DragControl::DragControl() = default;
DragControl::~DragControl() = default;

void DragControl::Reflect(engine::TypeBuilder<DragControl>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_deadZone", &DragControl::m_deadZone);
    type.Field("m_factor", &DragControl::m_factor);
}

void DragControl::Awake()
{
    m_subs.Add(TouchArea::Input, this, &DragControl::OnTouchAreaInput);
}

void DragControl::Update()
{
    IDragControllable* listener = m_controllable.Get();
    if (!m_mouseDown || listener == nullptr)
        return;
    const engine::Vector3 pointer = engine::Input::mousePosition();
    const engine::Vector3 delta =
        (pointer - m_initialMousePress) / static_cast<float>(engine::Screen::width());
    // m_moving latches until release, so once the dead zone is left even small or zero movements
    // are sent.
    if (delta.magnitude() > m_deadZone)
        m_moving = true;
    else if (!m_moving)
        return;
    listener->ControlChanged(engine::Vector2(delta.x, delta.y) * m_factor);
    // Moving the reference turns reports into increments. Silent frames return before this, so
    // their movement adds up: on a 1000 px screen with dead zone 0.05, 40 px (0.04) is held back,
    // and at 60 px the first report carries the full 0.06.
    m_initialMousePress = pointer;
}

void DragControl::OnDestroy()
{
    m_subs.Clear();
}

void DragControl::RegisterControllable(IDragControllable* controllable)
{
    m_controllable.Set(controllable);
}

void DragControl::DeregisterControllble()
{
    m_controllable.Set(nullptr);
}

void DragControl::ResetOffset()
{
    if (m_mouseDown)
        m_initialMousePress = engine::Input::mousePosition();
}

void DragControl::OnTouchAreaInput(TouchArea::PressType press)
{
    IDragControllable* listener = m_controllable.Get();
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

ENGINE_REGISTER_COMPONENT(VQGameplay::DragControl);
