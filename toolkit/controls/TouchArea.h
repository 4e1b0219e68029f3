#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/ui/PointerHandlers.h"

#include <cstdint>

namespace VQGameplay {

// The press source of the touch controls: a UI element (it needs a raycast
// target, such as an Image, over the area where presses count) that
// republishes its pointer-down and pointer-up on one static event, so any
// number of controls learn of a press without owning a UI element.
// The press state and the event are shared by every TouchArea.
class TouchArea : public engine::Behaviour,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler
{
public:
    enum class PressType : int32_t
    {
        DOWN = 0,
        UP = 1,
    };

    static void Reflect(engine::TypeBuilder<TouchArea>& type);

    // Raised with DOWN when a press begins and UP when it ends. A raise walks
    // a snapshot of the subscribers.
    static inline engine::Event<TouchArea, PressType> Input;

    // Whether a press is active.
    static bool IsInputDown() { return s_pressed; }

    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;
    // Ends an active press, so no control stays pressed behind a hidden area.
    void OnDisable() override;

    bool supportMultiTouch() const { return m_supportMultiTouch; }
    void SetSupportMultiTouch(bool value) { m_supportMultiTouch = value; }

private:
    static void Raise(PressType press) { Input.Raise(press); }

    // When false, only the finger that began the press can end it, and other
    // fingers are ignored while it lasts.
    bool m_supportMultiTouch = true;
    // The finger that began the press (recorded only without multi-touch).
    int m_lastTouchID = 0;

    static inline bool s_pressed = false;
};

} // namespace VQGameplay
