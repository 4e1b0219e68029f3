#pragma once

#include "engine/input/Input.h"

#include <cstdint>
#include <vector>

union SDL_Event;

namespace engine {

// Input from SDL events. The window owns the event pump and hands every
// event to HandleEvent; the events wait in a queue until the World's next
// input poll, so a frame sees everything that happened since the last one.
//
// - Fingers become touches. SDL finger ids are arbitrary 64-bit numbers; each
//   touch gets the smallest free finger index (0, 1, ...) for as long as it
//   is down.
// - The left mouse button emulates one more finger (the smallest free index
//   at the press). While nothing is down, mouse motion moves the primary
//   pointer position (hover).
// - Mouse events that SDL synthesises from touches, and touches it
//   synthesises from the mouse, are dropped: a press never arrives twice.
// - Keys: letters, digits, Space, Return, Tab, Backspace, arrows, F1-F12;
//   Escape and the system back key both arrive as ESCAPE. Key repeats are
//   dropped. Losing focus releases held keys and the mouse finger, so
//   nothing sticks down while another window has the keyboard.
// - SDL_QUIT becomes a QUIT event.
//
// Coordinates: engine positions are view pixels with the origin bottom-left.
// On high-DPI displays the window size (in points, which mouse events use)
// and the drawable size (in pixels, which the renderer and Screen use)
// differ; mouse positions are scaled by drawable / window. A mouse at window
// point (x, y) lands at (x, windowHeight - 1 - y) before scaling, so the
// bottom row is 0 as for pixel rows. Finger positions are normalised by SDL
// (0..1, top-left origin) and land at (x * drawableWidth, (1 - y) *
// drawableHeight). Sizes come from SetWindowSize, are updated by window
// size-change events, and default to Screen's size.
class SdlInput : public InputBackend
{
public:
    SdlInput();
    ~SdlInput() override;

    // Queues the engine events for one SDL event; others are ignored.
    void HandleEvent(const SDL_Event& event);
    // Window size in points and drawable size in pixels (the same without
    // high DPI). A non-positive window size is ignored; a non-positive
    // drawable size means the window size.
    void SetWindowSize(int width, int height, int pixelWidth, int pixelHeight);

    void Poll(int64_t frame, std::vector<InputEvent>& out) override;

    // Events waiting for the next poll.
    size_t pendingCount() const { return m_pending.size(); }

private:
    struct Finger
    {
        int64_t touchId = 0;
        int64_t fingerId = 0;
        int index = 0;
    };

    void HandleFinger(const SDL_Event& event);
    void HandleMouse(const SDL_Event& event);
    void HandleKey(const SDL_Event& event);
    void HandleWindow(const SDL_Event& event);
    void Queue(InputEvent::Type type, int finger, Vector2 position);
    int FreeIndex() const;
    Vector2 MousePosition(int x, int y) const;
    Vector2 FingerPosition(float x, float y) const;
    void Sizes(float& windowWidth, float& windowHeight, float& pixelWidth, float& pixelHeight) const;

    std::vector<InputEvent> m_pending;
    std::vector<Finger> m_fingers;
    std::vector<KeyCode> m_heldKeys;
    int m_mouseFinger = -1; // finger index of the held left button, -1 when up
    Vector2 m_mousePosition;
    int m_windowWidth = 0;
    int m_windowHeight = 0;
    int m_pixelWidth = 0;
    int m_pixelHeight = 0;
};

} // namespace engine
