/*
 * Drives one listener and optional base and handle visuals from a press on the touch area. Down
 * and Up open and close the press, whether it comes from a TouchArea event, from Start or from
 * disabling input. In between, Evaluate converts the pointer's distance from the press position
 * into a deflection, limits it to the rim, moves the visuals and then reports. It runs from either
 * Update or FixedUpdate, depending on m_usePhysicsStep.
 */
#include "toolkit/legacycontrols/VirtualJoystick.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "toolkit/controls/CanvasPositioningExtensions.h"

namespace VQGameplay {

VirtualJoystick::VirtualJoystick() = default;
VirtualJoystick::~VirtualJoystick() = default;

void VirtualJoystick::Reflect(engine::TypeBuilder<VirtualJoystick>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_joystickSize", &VirtualJoystick::m_joystickSize);
    type.Field("m_deadZone", &VirtualJoystick::m_deadZone);
    type.Field("m_factor", &VirtualJoystick::m_factor);
    type.Field("m_followInput", &VirtualJoystick::m_followInput);
    type.Field("m_deadZoneOnlyOnFirstDrag", &VirtualJoystick::m_deadZoneOnlyOnFirstDrag);
    type.Field("m_canvas", &VirtualJoystick::m_canvas);
    type.Field("m_uiVisuals", &VirtualJoystick::m_uiVisuals);
    type.Field("m_uiHandle", &VirtualJoystick::m_uiHandle);
    type.Field("m_usePhysicsStep", &VirtualJoystick::m_usePhysicsStep);
}

void VirtualJoystick::OnEnable()
{
    // Guards against subscribing twice, which would deliver a press twice. OnDisable empties
    // m_subs, so enabling again subscribes afresh.
    if (m_subs.empty())
        m_subs.Add(TouchArea::Input, this, &VirtualJoystick::OnTouchAreaInput);
}

void VirtualJoystick::Start()
{
    // A listener registered before Start takes precedence over one on the same object.
    if (m_controllable.Get() == nullptr)
    {
        if (auto* own = GetComponent<IJoyControllable>())
            m_controllable.Set(own);
    }
    // Calls Down directly because m_inputEnabled starts out false and OnTouchAreaInput would drop
    // the press.
    if (m_controllable.Get() != nullptr && TouchArea::IsInputDown())
        Down();
    m_inputEnabled = true;
}

void VirtualJoystick::Update()
{
    if (!m_usePhysicsStep)
        Evaluate();
}

void VirtualJoystick::FixedUpdate()
{
    if (m_usePhysicsStep)
        Evaluate();
}

void VirtualJoystick::OnDisable()
{
    // Reports the stop here because the release event will no longer arrive once the subscription
    // is gone.
    if (m_mouseDown)
    {
        if (IJoyControllable* listener = m_controllable.Get())
            listener->ControlStop();
    }
    m_subs.Clear();
    m_mouseDown = false;
    m_moving = false;
}

void VirtualJoystick::OnDestroy()
{
    // Remaining subscriptions mean OnDisable has not run since the last OnEnable, so its clean-up
    // is done here.
    if (!m_subs.empty())
        OnDisable();
}

void VirtualJoystick::RegisterControllable(IJoyControllable* controllable, bool usePhysicsStep)
{
    m_controllable.Set(controllable);
    m_usePhysicsStep = usePhysicsStep;
}

void VirtualJoystick::DeregisterControllble()
{
    m_controllable.Set(nullptr);
}

void VirtualJoystick::RegisterUIVisuals(engine::GameObject* backVisual, engine::GameObject* handleVisual,
                                        engine::Canvas* canvas)
{
    m_uiVisuals = backVisual;
    m_uiHandle = handleVisual;
    m_canvas = canvas;
    // During a press the new visuals must be placed at once; Evaluate may stay silent inside the
    // dead zone and leave them unplaced.
    if (m_mouseDown)
        PlaceVisuals();
}

void VirtualJoystick::ResetStickPosition()
{
    if (IJoyControllable* listener = m_controllable.Get())
        listener->ControlChanged(engine::Vector2::zero());
    // m_moving is left alone, so a stick that was already moving need not leave the dead zone
    // again when m_deadZoneOnlyOnFirstDrag is set.
    m_initialMousePress = engine::Input::mousePosition();
}

void VirtualJoystick::ToggleInputEnabled(bool inputEnabled)
{
    m_inputEnabled = inputEnabled;
    // The press has to be ended here, since OnTouchAreaInput ignores the later release while input
    // is disabled.
    if (!inputEnabled && m_mouseDown)
        Up();
}

void VirtualJoystick::OnTouchAreaInput(TouchArea::PressType press)
{
    if (!m_inputEnabled || m_controllable.Get() == nullptr)
        return;
    if (press == TouchArea::PressType::DOWN)
        Down();
    else
        Up();
}

void VirtualJoystick::Down()
{
    m_mouseDown = true;
    if (IJoyControllable* listener = m_controllable.Get())
        listener->ControlStart();
    m_initialMousePress = engine::Input::mousePosition();
    m_screenOffset = engine::Vector3::zero();
    PlaceVisuals();
}

void VirtualJoystick::Up()
{
    m_mouseDown = false;
    // Makes the next press leave the dead zone again before it reports.
    m_moving = false;
    if (IJoyControllable* listener = m_controllable.Get())
        listener->ControlStop();
    HideVisuals();
}

void VirtualJoystick::Evaluate()
{
    IJoyControllable* listener = m_controllable.Get();
    if (!m_mouseDown || listener == nullptr)
        return;
    const float width = static_cast<float>(engine::Screen::width());
    const engine::Vector3 pointer = engine::Input::mousePosition();
    m_screenOffset = pointer - m_initialMousePress;
    const engine::Vector3 n = m_screenOffset / width;
    const float b = n.magnitude();
    if (b > m_deadZone)
    {
        m_moving = true;
    }
    else if (!m_deadZoneOnlyOnFirstDrag)
    {
        m_moving = false;
        listener->ControlChanged(engine::Vector2::zero());
        PlaceVisuals();
        return;
    }
    else if (!m_moving)
    {
        return;
    }
    const engine::Vector3 direction = b > 1e-5f ? n / b : engine::Vector3::zero();
    engine::Vector3 v = n;
    // On a 1000 px screen with radius 0.2, a 100 px pull gives n = 0.1 and a report of 0.5 *
    // m_factor. A 300 px pull gives 0.3, is cut to 0.2 (200 px) and reports 1 * m_factor. With
    // m_followInput the press position also moves 100 px, so the base trails the pointer and
    // reversing direction responds at once.
    if (b > m_joystickSize)
    {
        v = direction * m_joystickSize;
        m_screenOffset = v * width;
        if (m_followInput)
            m_initialMousePress = pointer - m_screenOffset;
    }
    PlaceVisuals();
    // A zero radius would divide by zero, so nothing is reported then, though the visuals have
    // been placed.
    if (m_joystickSize != 0.0f)
        listener->ControlChanged(
            engine::Vector2(v.x / m_joystickSize * m_factor, v.y / m_joystickSize * m_factor));
}

void VirtualJoystick::PlaceVisuals()
{
    // The handle depends on the base: without a base neither is shown or hidden.
    engine::GameObject* base = m_uiVisuals.Get();
    if (base == nullptr)
        return;
    base->SetActive(true);
    base->transform()->SetLocalPosition(
        CanvasPositioningExtensions::ScreenToCanvasPosition(m_canvas, m_initialMousePress));
    if (engine::GameObject* handle = m_uiHandle.Get())
    {
        handle->SetActive(true);
        // With m_followInput the handle sits under the pointer; otherwise it uses the offset that
        // Evaluate has limited to the rim.
        const engine::Vector3 screen =
            m_followInput ? engine::Input::mousePosition() : m_initialMousePress + m_screenOffset;
        handle->transform()->SetLocalPosition(
            CanvasPositioningExtensions::ScreenToCanvasPosition(m_canvas, screen));
    }
}

void VirtualJoystick::HideVisuals()
{
    engine::GameObject* base = m_uiVisuals.Get();
    if (base == nullptr)
        return;
    base->SetActive(false);
    if (engine::GameObject* handle = m_uiHandle.Get())
        handle->SetActive(false);
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::VirtualJoystick);
