#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

enum class KeyCode : int
{
    NONE,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    ALPHA0,
    ALPHA1,
    ALPHA2,
    ALPHA3,
    ALPHA4,
    ALPHA5,
    ALPHA6,
    ALPHA7,
    ALPHA8,
    ALPHA9,
    SPACE,
    ESCAPE,
    RETURN,
    TAB,
    BACKSPACE,
    LEFT_ARROW,
    RIGHT_ARROW,
    UP_ARROW,
    DOWN_ARROW,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    COUNT,
};

// "A", "Space", "Escape", "Return", "F11", "0".."9", "Left"...; NONE when unknown.
KeyCode ParseKeyCode(std::string_view name);
const char* KeyCodeName(KeyCode key);

enum class TouchPhase
{
    BEGAN,
    MOVED,
    STATIONARY,
    ENDED,
    CANCELED,
};

struct Touch
{
    int fingerId = 0;
    Vector2 position;      // pixels, origin bottom-left
    Vector2 deltaPosition; // since last frame
    TouchPhase phase = TouchPhase::BEGAN;
};

// A raw event a backend hands to the input state for one frame.
struct InputEvent
{
    enum class Type
    {
        KEY_DOWN,
        KEY_UP,
        POINTER_DOWN,
        POINTER_MOVE,
        POINTER_UP,
        QUIT,
    };
    Type type = Type::KEY_DOWN;
    KeyCode key = KeyCode::NONE;
    int finger = 0;
    Vector2 position; // pixels, origin bottom-left
};

// Where the frame's events come from: the window system, a script, a test.
class InputBackend
{
public:
    virtual ~InputBackend() = default;
    // Appends the events of `frame` to `out`.
    virtual void Poll(int64_t frame, std::vector<InputEvent>& out) = 0;
};

// The input state of one World: keys, touches, and the primary pointer that
// the mouse and the first touch both drive. Queries allocate nothing.
class Input
{
public:
    Input();
    ~Input();

    void SetBackend(std::unique_ptr<InputBackend> backend) { m_backend = std::move(backend); }
    InputBackend* backend() const { return m_backend.get(); }
    // Events for the coming frame, after the backend's (tests inject here).
    void Inject(const InputEvent& event) { m_injected.push_back(event); }

    // Frame plumbing, called by the World.
    void BeginFrame(int64_t frame);
    bool quitRequested() const { return m_quit; }

    // Static queries on the current World.
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    // Button 0 is the primary pointer (left mouse or first finger).
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static int touchCount();
    static Touch GetTouch(int index);
    static bool touchSupported() { return true; }

    // Instance forms of the same queries.
    bool KeyDown(KeyCode key) const { return m_keyDown[Index(key)]; }
    bool KeyHeld(KeyCode key) const { return m_keyHeld[Index(key)]; }
    bool KeyUp(KeyCode key) const { return m_keyUp[Index(key)]; }
    bool pointerDown() const { return m_pointerDown; }
    bool pointerHeld() const { return m_pointerHeld; }
    bool pointerUp() const { return m_pointerUp; }
    Vector2 pointerPosition() const { return m_pointerPosition; }
    const std::vector<Touch>& touches() const { return m_touches; }
    // Events of the current frame, in order (for UI event systems).
    const std::vector<InputEvent>& frameEvents() const { return m_events; }

private:
    static size_t Index(KeyCode key) { return static_cast<size_t>(key); }
    static Input* Current();
    void Apply(const InputEvent& event);

    std::unique_ptr<InputBackend> m_backend;
    std::vector<InputEvent> m_injected;
    std::vector<InputEvent> m_events;
    std::array<bool, static_cast<size_t>(KeyCode::COUNT)> m_keyDown{};
    std::array<bool, static_cast<size_t>(KeyCode::COUNT)> m_keyHeld{};
    std::array<bool, static_cast<size_t>(KeyCode::COUNT)> m_keyUp{};
    std::vector<Touch> m_touches;
    bool m_pointerDown = false;
    bool m_pointerHeld = false;
    bool m_pointerUp = false;
    int m_primaryFinger = -1;
    Vector2 m_pointerPosition;
    bool m_quit = false;
};

} // namespace engine
