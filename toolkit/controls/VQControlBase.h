#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscriptions.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "toolkit/controls/IVirtualControllable.h"
#include "toolkit/controls/TouchArea.h"
#include "toolkit/controls/VirtualControlSettings.h"

#include <string>
#include <vector>

namespace VQGameplay {

// Base of the virtual controls: follows TouchArea's presses, keeps the press
// position and the output, and tells its listeners when a press starts, when
// the output changes (beyond 1e-5) and when the press stops.
//
// Listeners may register and deregister from inside a notification: every
// notification walks a snapshot of the list (kept in a reused buffer, so the
// per-frame path allocates nothing). One added during a notification hears
// from the next one; one removed during it hears nothing more. Listeners that
// are engine objects are weak handles, and a destroyed one is skipped.
class VQControlBase : public engine::Behaviour
{
public:
    VQControlBase();
    ~VQControlBase() override;

    // Subscribes to TouchArea.
    void Awake() override;
    // Pointer position (pixels, or density-scaled units with useDPI), then
    // UpdateControl with the screen width in pixels.
    void Update() override;
    // Unsubscribes from TouchArea and, when pressed, sends ControlStop.
    void OnDestroy() override;

    // Appends the listener unless it is already registered; during a press it
    // gets ControlStart at once, registered before or not. Null is ignored.
    void RegisterControllable(IVirtualControllable* controllable);
    // Sends ControlStop to the listener (pressed or not, registered or not),
    // then removes it.
    void DeregisterControllable(IVirtualControllable* controllable);
    // A press or release by hand; the position is used as it is.
    void ProcessInput(TouchArea::PressType inputType, const engine::Vector3& mousePosition);

    // The live listeners in registration order.
    std::vector<IVirtualControllable*> Controllables() const;
    const engine::Vector3& PressPosition() const { return m_pressPosition; }
    bool MouseDown() const { return m_mouseDown; }
    const engine::Vector2& RawOutput() const { return m_rawOutput; }
    // RawOutput times the settings' outputScale.
    const engine::Vector2& ScaledOutput() const { return m_scaledOutput; }

    // Five lines: press state, press position, raw and scaled output, and the
    // length of the scaled output.
    std::string ToString() const;

    virtual const VirtualControlSettings& GetControlSettings() const = 0;

protected:
    // One frame of a control: position in the press position's units, the
    // screen width in pixels.
    virtual void UpdateControl(const engine::Vector3& mousePosition, float screenWidth) = 0;
    virtual void DownActions(const engine::Vector3& mousePosition);
    virtual void UpActions();

    void SendControlStart();
    // Resets both outputs to (0, 0) first; no ControlChanged for that reset.
    void SendControlStop();
    void SendControlChanged(const engine::Vector2& offset);

    // Whether a new output lies within 1e-5 of the stored raw output.
    bool IsUnchanged(const engine::Vector2& output) const;
    // The pointer as the settings ask for it.
    engine::Vector3 PointerPosition() const;

    bool m_mouseDown = false;
    engine::Vector3 m_pressPosition;
    engine::Vector2 m_rawOutput;
    engine::Vector2 m_scaledOutput;

private:
    struct Listener
    {
        IVirtualControllable* controllable = nullptr;
        // Set for listeners that are engine objects.
        engine::Ref<engine::Object> object;
        bool isObject = false;

        // Null once the object is destroyed.
        IVirtualControllable* Get() const { return isObject && !object ? nullptr : controllable; }
    };

    void OnTouchAreaInput(TouchArea::PressType press);
    bool IsRegistered(const IVirtualControllable* controllable) const;
    template <typename F> void Notify(F&& call);
    void RemoveDeadListeners();

    std::vector<Listener> m_controllables;
    // One snapshot buffer per nesting level of notifications.
    std::vector<std::vector<Listener>> m_snapshots;
    size_t m_notifyDepth = 0;
    engine::Subscriptions m_subs;
};

} // namespace VQGameplay
