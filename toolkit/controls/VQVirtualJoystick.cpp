/*
 * Turns the pointer's offset from the press position into a stick deflection and keeps the base
 * and thumb visuals in step with it. Each frame of a press UpdateControl stores the offset,
 * Deflection applies the radius, the dead zones and the following centre, and the visuals are
 * placed before any change is sent. DownActions and UpActions extend the base versions to show and
 * hide the visuals.
 */
#include "toolkit/controls/VQVirtualJoystick.h"

#include "engine/content/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "toolkit/controls/CanvasPositioningExtensions.h"

#include <cmath>

namespace VQGameplay {

using Shape = VQVirtualJoystick::JoystickSettings::JoystickShape;

void VQVirtualJoystick::JoystickSettings::Reflect(engine::TypeBuilder<JoystickSettings>& type)
{
    type.Base<VirtualControlSettings>();
    type.Field("joystickSize", &JoystickSettings::joystickSize);
    type.Field("followInput", &JoystickSettings::followInput);
    type.Field("joystickShape", &JoystickSettings::joystickShape);
}

VQVirtualJoystick::VQVirtualJoystick() = default;
VQVirtualJoystick::~VQVirtualJoystick() = default;

void VQVirtualJoystick::Reflect(engine::TypeBuilder<VQVirtualJoystick>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_settings", &VQVirtualJoystick::m_settings);
    type.Field("m_canvas", &VQVirtualJoystick::m_canvas);
    type.Field("m_uiVisuals", &VQVirtualJoystick::m_uiVisuals);
    type.Field("m_uiHandle", &VQVirtualJoystick::m_uiHandle);
}

void VQVirtualJoystick::RegisterUIVisuals(engine::GameObject* backVisual, engine::GameObject* handleVisual,
                                          engine::Canvas* canvas)
{
    m_uiVisuals = backVisual;
    m_uiHandle = handleVisual;
    m_canvas = canvas;
    if (m_mouseDown)
        PlaceVisuals();
}

void VQVirtualJoystick::UpdateControl(const engine::Vector3& mousePosition, float screenWidth)
{
    if (!m_mouseDown)
        return;
    m_screenOffset = mousePosition - m_pressPosition;
    engine::Vector2 output = Deflection(screenWidth);
    // Comes after Deflection, which may have moved the press position; placed earlier, the base
    // would lag one frame behind the finger.
    PlaceVisuals();
    if (m_settings.joystickShape == Shape::Squared)
    {
        // A full diagonal (0.707, 0.707) becomes (1, 1), and full right (1, 0) is clamped to 0.707
        // and becomes (1, 0). Smaller deflections grow too: 0.5 becomes about 0.707.
        output.x = engine::Mathf::Clamp(output.x, -SQUARE_ROOT_2, SQUARE_ROOT_2) / SQUARE_ROOT_2;
        output.y = engine::Mathf::Clamp(output.y, -SQUARE_ROOT_2, SQUARE_ROOT_2) / SQUARE_ROOT_2;
    }
    if (IsUnchanged(output))
        return;
    m_rawOutput = output;
    m_scaledOutput = output * m_settings.outputScale;
    SendControlChanged(output);
}

engine::Vector2 VQVirtualJoystick::Deflection(float screenWidth)
{
    // Size 0.2 on a 1000-pixel screen gives a radius of 100, so an offset of (60, 0) yields (0.6,
    // 0).
    const float radius = m_settings.joystickSize * screenWidth * 0.5f;
    // A joystick without a radius (size 0) has no direction to give.
    if (!(radius > 0.0f) || !std::isfinite(radius))
        return engine::Vector2::zero();
    const engine::Vector3 n = m_screenOffset / radius;
    const float d = n.magnitude();
    if (d <= m_settings.deadZoneMin)
        return engine::Vector2::zero();
    // The range between the limits is not rescaled: with the default limits the length steps from
    // 0 to just over 0.05 at the inner one and from just under 0.95 to 1 at the outer one.
    if (d < m_settings.deadZoneMax)
        return {n.x, n.y};

    // A length near zero gets here only when both limits are set near or below zero; the test then
    // keeps the division from blowing up.
    const engine::Vector2 output =
        d > engine::Vector3::NORMALIZE_EPSILON ? engine::Vector2(n.x, n.y) / d : engine::Vector2::zero();
    if (m_settings.followInput)
    {
        // Keeps the finger on the rim; the offset of this frame stands.
        const float beyond = m_screenOffset.magnitude() - radius;
        // With radius 100 and the finger 130 to the right, the centre moves 30 right. If the
        // finger then rests, the next offset is 100, still on the rim, and the output stays (1,
        // 0).
        if (beyond > 0.0f)
            m_pressPosition += m_screenOffset.normalized() * beyond;
    }
    return output;
}

void VQVirtualJoystick::DownActions(const engine::Vector3& mousePosition)
{
    // The base call stores the press position that PlaceVisuals draws from, so it has to come
    // first.
    VQControlBase::DownActions(mousePosition);
    m_screenOffset = engine::Vector3::zero();
    PlaceVisuals();
}

void VQVirtualJoystick::UpActions()
{
    VQControlBase::UpActions();
    HideVisuals();
}

void VQVirtualJoystick::PlaceVisuals()
{
    engine::GameObject* base = m_uiVisuals.Get();
    if (base == nullptr)
        return;
    base->SetActive(true);
    base->transform()->SetLocalPosition(
        CanvasPositioningExtensions::ScreenToCanvasPosition(m_canvas, m_pressPosition));
    if (engine::GameObject* handle = m_uiHandle.Get())
    {
        handle->SetActive(true);
        // When following, the centre may just have moved while the offset kept its old length: 30
        // + 130 would put the thumb at 160 instead of 130, so the pointer is read directly.
        // Without following, the thumb is not held at the rim.
        const engine::Vector3 screen =
            m_settings.followInput ? engine::Input::mousePosition() : m_pressPosition + m_screenOffset;
        handle->transform()->SetLocalPosition(
            CanvasPositioningExtensions::ScreenToCanvasPosition(m_canvas, screen));
    }
}

void VQVirtualJoystick::HideVisuals()
{
    engine::GameObject* base = m_uiVisuals.Get();
    if (base == nullptr)
        return;
    base->SetActive(false);
    if (engine::GameObject* handle = m_uiHandle.Get())
        handle->SetActive(false);
}

} // namespace VQGameplay

bool engine::EnumNames<VQGameplay::Shape>::TryParse(std::string_view name, VQGameplay::Shape& value)
{
    // A shape added to the enum needs a row here, or its name will not be recognised.
    static constexpr engine::EnumName<VQGameplay::Shape> TABLE[] = {{"Circular", VQGameplay::Shape::Circular},
                                                                    {"Squared", VQGameplay::Shape::Squared}};
    return engine::TryParseEnumName(TABLE, name, value);
}

ENGINE_REGISTER_RECORD(VQGameplay::VQVirtualJoystick::JoystickSettings);
ENGINE_REGISTER_COMPONENT(VQGameplay::VQVirtualJoystick);
