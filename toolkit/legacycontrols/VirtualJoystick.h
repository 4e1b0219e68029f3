#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscriptions.h"
#include "engine/math/Vector3.h"
#include "toolkit/ListenerRef.h"
#include "toolkit/controls/TouchArea.h"
#include "toolkit/legacycontrols/IJoyControllable.h"

namespace engine {
class Canvas;
class GameObject;
} // namespace engine

namespace VQGameplay {

// The older on-screen joystick: one listener, told every frame (or physics
// step) of a press the deflection inside the rim, up to length m_factor.
// Offsets are measured in screen widths. Presses count only while a listener
// is registered and input is enabled.
class VirtualJoystick : public engine::Behaviour
{
public:
    VirtualJoystick();
    ~VirtualJoystick() override;

    static void Reflect(engine::TypeBuilder<VirtualJoystick>& type);

    void OnEnable() override;
    // Takes a listener from its own object when none is registered, joins a
    // press in progress, then accepts input.
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    // Stops a press (the visuals stay), unsubscribes.
    void OnDisable() override;
    void OnDestroy() override;

    void RegisterControllable(IJoyControllable* controllable, bool usePhysicsStep);
    void DeregisterControllble();
    void RegisterUIVisuals(engine::GameObject* backVisual, engine::GameObject* handleVisual,
                           engine::Canvas* canvas);
    // Sends (0, 0) and makes the pointer the new press position.
    void ResetStickPosition();
    // Disabling during a press ends it as a release does.
    void ToggleInputEnabled(bool inputEnabled);
    void UpdateFollowDistance(float followDistance) { m_joystickSize = followDistance; }

    bool mouseDown() const { return m_mouseDown; }
    bool inputEnabled() const { return m_inputEnabled; }
    const engine::Vector3& initialMousePress() const { return m_initialMousePress; }
    const engine::Vector3& screenOffset() const { return m_screenOffset; }
    float joystickSize() const { return m_joystickSize; }
    void SetJoystickSize(float value) { m_joystickSize = value; }
    void SetDeadZone(float value) { m_deadZone = value; }
    void SetFactor(float value) { m_factor = value; }
    void SetFollowInput(bool value) { m_followInput = value; }
    void SetDeadZoneOnlyOnFirstDrag(bool value) { m_deadZoneOnlyOnFirstDrag = value; }

private:
    void OnTouchAreaInput(TouchArea::PressType press);
    void Down();
    void Up();
    void Evaluate();
    void PlaceVisuals();
    void HideVisuals();

    // Rim radius, fraction of the screen width.
    float m_joystickSize = 0.2f;
    // Fraction of the screen width.
    float m_deadZone = 0.05f;
    float m_factor = 1.0f;
    bool m_followInput = false;
    bool m_deadZoneOnlyOnFirstDrag = true;
    engine::Ref<engine::Canvas> m_canvas;
    ListenerRef<IJoyControllable> m_controllable;
    engine::Ref<engine::GameObject> m_uiVisuals;
    engine::Ref<engine::GameObject> m_uiHandle;
    bool m_mouseDown = false;
    // Pixels.
    engine::Vector3 m_initialMousePress;
    // Pixels; held on the rim beyond it.
    engine::Vector3 m_screenOffset;
    bool m_moving = false;
    bool m_usePhysicsStep = false;
    bool m_inputEnabled = false;
    engine::Subscriptions m_subs;
};

} // namespace VQGameplay
