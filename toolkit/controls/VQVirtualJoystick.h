#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/content/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "toolkit/controls/VQControlBase.h"

#include <cstdint>

namespace engine {
class Canvas;
} // namespace engine

namespace VQGameplay {

// An on-screen joystick centred where the press began. Its output is the
// finger's offset divided by the radius: (0, 0) inside the inner dead zone,
// the plain offset up to the outer limit, a unit vector at or beyond it.
// Listeners receive the raw output (components in [-1, 1]); the scaled output
// is only stored.
//
// A game component listens like this:
//   Awake:     m_joystick = GetComponent<VQVirtualJoystick>();
//   OnEnable:  m_joystick->RegisterControllable(this);
//   OnDisable: m_joystick->DeregisterControllable(this);
// (A destroyed component is skipped even if it never deregisters.)
class VQVirtualJoystick : public VQControlBase
{
public:
    struct JoystickSettings : VirtualControlSettings
    {
        enum class JoystickShape : int32_t
        {
            Circular = 0,
            // Each component saturates at +-1: a full diagonal gives (+-1, +-1).
            Squared = 1,
        };

        static void Reflect(engine::TypeBuilder<JoystickSettings>& type);

        // Diameter as a fraction of the screen width.
        float joystickSize = 0.2f;
        // Beyond the rim, the centre is dragged after the finger.
        bool followInput = false;
        JoystickShape joystickShape = JoystickShape::Circular;
    };

    // 1 / sqrt(2): the component length of a full diagonal deflection.
    static constexpr float SQUARE_ROOT_2 = 0.70710677f;

    VQVirtualJoystick();
    ~VQVirtualJoystick() override;

    static void Reflect(engine::TypeBuilder<VQVirtualJoystick>& type);

    JoystickSettings& Settings() { return m_settings; }
    const JoystickSettings& Settings() const { return m_settings; }
    const VirtualControlSettings& GetControlSettings() const override { return m_settings; }

    // The base and thumb visuals and their canvas; any may be null. During a
    // press they are placed at once. Without a base visual nothing is shown.
    void RegisterUIVisuals(engine::GameObject* backVisual, engine::GameObject* handleVisual,
                           engine::Canvas* canvas);

    // Pointer minus press position, in the press position's units.
    const engine::Vector3& ScreenOffset() const { return m_screenOffset; }

protected:
    void UpdateControl(const engine::Vector3& mousePosition, float screenWidth) override;
    void DownActions(const engine::Vector3& mousePosition) override;
    void UpActions() override;

private:
    // The output for the current offset; moves the press position when the
    // joystick follows the finger.
    engine::Vector2 Deflection(float screenWidth);
    void PlaceVisuals();
    void HideVisuals();

    JoystickSettings m_settings;
    engine::Ref<engine::Canvas> m_canvas;
    engine::Ref<engine::GameObject> m_uiVisuals;
    engine::Ref<engine::GameObject> m_uiHandle;
    engine::Vector3 m_screenOffset;
};

} // namespace VQGameplay

template <> struct engine::EnumNames<VQGameplay::VQVirtualJoystick::JoystickSettings::JoystickShape>
{
    static bool TryParse(std::string_view name,
                         VQGameplay::VQVirtualJoystick::JoystickSettings::JoystickShape& value);
};
