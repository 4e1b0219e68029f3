#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Subscriptions.h"
#include "engine/math/Vector3.h"
#include "toolkit/ListenerRef.h"
#include "toolkit/controls/TouchArea.h"
#include "toolkit/legacycontrols/IDragControllable.h"

namespace VQGameplay {

// The older drag control: one listener, told every frame of a press how far
// the finger moved since the previous frame (screen widths, times m_factor)
// once it has left the dead zone. No change test. Without a listener the
// control ignores presses and frames.
class DragControl : public engine::Behaviour
{
public:
    DragControl();
    ~DragControl() override;

    static void Reflect(engine::TypeBuilder<DragControl>& type);

    void Awake() override;
    void Update() override;
    // Unsubscribes; no stop notification on this path.
    void OnDestroy() override;

    void RegisterControllable(IDragControllable* controllable);
    void DeregisterControllble();
    // During a press the pointer becomes the press position.
    void ResetOffset();

    bool mouseDown() const { return m_mouseDown; }
    float deadZone() const { return m_deadZone; }
    void SetDeadZone(float value) { m_deadZone = value; }
    float factor() const { return m_factor; }
    void SetFactor(float value) { m_factor = value; }

private:
    void OnTouchAreaInput(TouchArea::PressType press);

    // Fraction of the screen width.
    float m_deadZone = 0.05f;
    float m_factor = 1.0f;
    ListenerRef<IDragControllable> m_controllable;
    bool m_mouseDown = false;
    // Pixels.
    engine::Vector3 m_initialMousePress;
    bool m_moving = false;
    engine::Subscriptions m_subs;
};

} // namespace VQGameplay
