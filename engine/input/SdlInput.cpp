/*
 * Translates SDL events into the engine's input events as they arrive and queues them until the
 * next Poll. Real touches and the left mouse button share one set of small finger numbers, so
 * later code can treat them alike. Events that SDL synthesises from the other device are dropped,
 * or each press would count twice. Positions are converted on arrival to pixels with the origin at
 * the bottom left, using the window and pixel sizes last set.
 */
#include "engine/input/SdlInput.h"

#include "engine/core/Screen.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {

// Letters, digits and F1 to F12 are consecutive in both SDL and KeyCode, so an offset is enough.
// Other keys are listed one by one, and an unlisted key gives NONE, which HandleKey drops.
KeyCode ToKeyCode(SDL_Keycode key)
{
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::ALPHA0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key)
    {
    case SDLK_SPACE:
        return KeyCode::SPACE;
    case SDLK_ESCAPE:
    // The Android back button acts as Escape.
    case SDLK_AC_BACK:
        return KeyCode::ESCAPE;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::RETURN;
    case SDLK_TAB:
        return KeyCode::TAB;
    case SDLK_BACKSPACE:
        return KeyCode::BACKSPACE;
    case SDLK_LEFT:
        return KeyCode::LEFT_ARROW;
    case SDLK_RIGHT:
        return KeyCode::RIGHT_ARROW;
    case SDLK_UP:
        return KeyCode::UP_ARROW;
    case SDLK_DOWN:
        return KeyCode::DOWN_ARROW;
    default:
        return KeyCode::NONE;
    }
}

} // namespace

SdlInput::SdlInput()
{
    m_pending.reserve(32);
}

SdlInput::~SdlInput() = default;

// Keeps two sizes because mouse positions come in window units, which differ from pixels on
// high-density displays. A window size that is not positive is ignored and the last one kept; if
// either pixel dimension is missing, both fall back to the window size.
void SdlInput::SetWindowSize(int width, int height, int pixelWidth, int pixelHeight)
{
    if (width <= 0 || height <= 0)
        return;
    m_windowWidth = width;
    m_windowHeight = height;
    const bool pixels = pixelWidth > 0 && pixelHeight > 0;
    m_pixelWidth = pixels ? pixelWidth : width;
    m_pixelHeight = pixels ? pixelHeight : height;
}

void SdlInput::HandleEvent(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        HandleFinger(event);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
        HandleMouse(event);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        HandleKey(event);
        break;
    case SDL_WINDOWEVENT:
        HandleWindow(event);
        break;
    case SDL_QUIT:
        Queue(InputEvent::Type::QUIT, 0, Vector2::zero());
        break;
    default:
        break;
    }
}

// Hands over everything queued since the last call, whatever the frame number, and appends to out
// without clearing it.
void SdlInput::Poll(int64_t frame, std::vector<InputEvent>& out)
{
    out.insert(out.end(), m_pending.begin(), m_pending.end());
    m_pending.clear();
}

void SdlInput::HandleFinger(const SDL_Event& event)
{
    const SDL_TouchFingerEvent& touch = event.tfinger;
    // Touches SDL makes up from the mouse: the mouse already emulates a finger.
    if (touch.touchId == SDL_MOUSE_TOUCHID)
        return;
    const Vector2 position = FingerPosition(touch.x, touch.y);
    // Matches on device and finger together, since a finger id alone need not be unique across
    // touch devices.
    auto it = std::find_if(m_fingers.begin(), m_fingers.end(), [&](const Finger& finger) {
        return finger.touchId == touch.touchId && finger.fingerId == touch.fingerId;
    });
    if (event.type == SDL_FINGERDOWN)
    {
        // A second press of a finger already tracked is ignored, so it cannot take up another
        // index.
        if (it != m_fingers.end())
            return;
        Finger finger;
        finger.touchId = touch.touchId;
        finger.fingerId = touch.fingerId;
        finger.index = FreeIndex();
        m_fingers.push_back(finger);
        Queue(InputEvent::Type::POINTER_DOWN, finger.index, position);
        return;
    }
    // Motion or release of a finger that went down before we listened.
    if (it == m_fingers.end())
        return;
    // Copied out because the erase below invalidates the iterator.
    const int index = it->index;
    if (event.type == SDL_FINGERMOTION)
    {
        Queue(InputEvent::Type::POINTER_MOVE, index, position);
        return;
    }
    m_fingers.erase(it);
    Queue(InputEvent::Type::POINTER_UP, index, position);
}

void SdlInput::HandleMouse(const SDL_Event& event)
{
    // Mouse events SDL makes up from touches: the finger events already count.
    if (event.type == SDL_MOUSEMOTION)
    {
        if (event.motion.which == SDL_TOUCH_MOUSEID)
            return;
        m_mousePosition = MousePosition(event.motion.x, event.motion.y);
        // While the button is down, motion belongs to the mouse's finger. Otherwise it is a hover,
        // sent only when no real finger is down; the free index is then 0, and Input moves the
        // pointer without creating a touch.
        if (m_mouseFinger >= 0)
            Queue(InputEvent::Type::POINTER_MOVE, m_mouseFinger, m_mousePosition);
        else if (m_fingers.empty())
            Queue(InputEvent::Type::POINTER_MOVE, FreeIndex(), m_mousePosition);
        return;
    }
    const SDL_MouseButtonEvent& button = event.button;
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT)
        return;
    // Remembered because a loss of focus has to release the mouse at some position and its event
    // carries none.
    m_mousePosition = MousePosition(button.x, button.y);
    if (event.type == SDL_MOUSEBUTTONDOWN)
    {
        if (m_mouseFinger >= 0)
            return;
        // Takes the lowest number not in use: with one touch holding 0, the mouse becomes finger
        // 1.
        m_mouseFinger = FreeIndex();
        Queue(InputEvent::Type::POINTER_DOWN, m_mouseFinger, m_mousePosition);
        return;
    }
    if (m_mouseFinger < 0)
        return;
    // Queued before the reset, which would otherwise lose the finger number to release.
    Queue(InputEvent::Type::POINTER_UP, m_mouseFinger, m_mousePosition);
    m_mouseFinger = -1;
}

void SdlInput::HandleKey(const SDL_Event& event)
{
    // Drops the auto-repeat of a key held down; only real presses and releases go on.
    if (event.key.repeat != 0)
        return;
    const KeyCode key = ToKeyCode(event.key.keysym.sym);
    if (key == KeyCode::NONE)
        return;
    // The held keys are tracked here so that HandleWindow can release them when focus is lost.
    const auto held = std::find(m_heldKeys.begin(), m_heldKeys.end(), key);
    InputEvent out;
    out.key = key;
    if (event.type == SDL_KEYDOWN)
    {
        if (held == m_heldKeys.end())
            m_heldKeys.push_back(key);
        out.type = InputEvent::Type::KEY_DOWN;
    }
    else
    {
        if (held != m_heldKeys.end())
            m_heldKeys.erase(held);
        // Queued even when the key is not in the list, for instance after a focus loss has
        // released it; Input ignores a release of a key it does not hold.
        out.type = InputEvent::Type::KEY_UP;
    }
    m_pending.push_back(out);
}

void SdlInput::HandleWindow(const SDL_Event& event)
{
    const SDL_WindowEvent& window = event.window;
    if (window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
    {
        // The event gives the size in window units, which also serves as the pixel size if the
        // window cannot be found.
        int pixelWidth = window.data1;
        int pixelHeight = window.data2;
        if (SDL_Window* handle = SDL_GetWindowFromID(window.windowID))
            SDL_GetWindowSizeInPixels(handle, &pixelWidth, &pixelHeight);
        SetWindowSize(window.data1, window.data2, pixelWidth, pixelHeight);
        return;
    }
    if (window.event == SDL_WINDOWEVENT_FOCUS_LOST)
    {
        // Once focus is gone the real releases may never arrive here, so each held key, and the
        // mouse press below, is ended now and cannot stay stuck. Touches are left to their own
        // events.
        for (const KeyCode key : m_heldKeys)
        {
            InputEvent out;
            out.type = InputEvent::Type::KEY_UP;
            out.key = key;
            m_pending.push_back(out);
        }
        m_heldKeys.clear();
        if (m_mouseFinger >= 0)
        {
            Queue(InputEvent::Type::POINTER_UP, m_mouseFinger, m_mousePosition);
            m_mouseFinger = -1;
        }
    }
}

void SdlInput::Queue(InputEvent::Type type, int finger, Vector2 position)
{
    // Many motion events arrive per frame; the last position of a run is all
    // the frame needs, and each move costs the UI a ray cast.
    if (type == InputEvent::Type::POINTER_MOVE && !m_pending.empty())
    {
        // Only the newest queued event may be overwritten, so a move never jumps across a press, a
        // release or another finger's move. Moves of one finger to x = 10, 12 and 15 leave a
        // single event at 15, and the total movement seen by Input is unchanged.
        InputEvent& last = m_pending.back();
        if (last.type == InputEvent::Type::POINTER_MOVE && last.finger == finger)
        {
            last.position = position;
            return;
        }
    }
    InputEvent out;
    out.type = type;
    out.finger = finger;
    out.position = position;
    m_pending.push_back(out);
}

int SdlInput::FreeIndex() const
{
    // The loop ends because only finitely many numbers are taken. An idle mouse holds -1, which
    // matches no index. If fingers 0 and 1 are down and 0 lifts, the next press gets 0 again.
    for (int index = 0;; ++index)
    {
        const bool taken = index == m_mouseFinger ||
                           std::any_of(m_fingers.begin(), m_fingers.end(),
                                       [&](const Finger& finger) { return finger.index == index; });
        if (!taken)
            return index;
    }
}

// Until SetWindowSize has stored a size, pixels come from Screen and the window is taken to be
// equally large, which makes the mouse scale 1.
void SdlInput::Sizes(float& windowWidth, float& windowHeight, float& pixelWidth, float& pixelHeight) const
{
    pixelWidth = static_cast<float>(m_pixelWidth > 0 ? m_pixelWidth : Screen::width());
    pixelHeight = static_cast<float>(m_pixelHeight > 0 ? m_pixelHeight : Screen::height());
    windowWidth = m_windowWidth > 0 ? static_cast<float>(m_windowWidth) : pixelWidth;
    windowHeight = m_windowHeight > 0 ? static_cast<float>(m_windowHeight) : pixelHeight;
}

Vector2 SdlInput::MousePosition(int x, int y) const
{
    float windowWidth = 0.0f, windowHeight = 0.0f, pixelWidth = 0.0f, pixelHeight = 0.0f;
    Sizes(windowWidth, windowHeight, pixelWidth, pixelHeight);
    // SDL counts rows down from the top, so row 0 of a 600-high window becomes 599 and row 599
    // becomes 0. With 1200 pixels of height the top row then scales to 599 * 1200 / 600 = 1198.
    const float flippedY = windowHeight - 1.0f - static_cast<float>(y);
    return Vector2(static_cast<float>(x) * pixelWidth / windowWidth, flippedY * pixelHeight / windowHeight);
}

Vector2 SdlInput::FingerPosition(float x, float y) const
{
    float windowWidth = 0.0f, windowHeight = 0.0f, pixelWidth = 0.0f, pixelHeight = 0.0f;
    Sizes(windowWidth, windowHeight, pixelWidth, pixelHeight);
    // SDL gives finger positions as fractions of the window, so only the pixel size matters. With
    // a height of 1200, y = 0.25 from the top becomes 900 from the bottom.
    return Vector2(x * pixelWidth, (1.0f - y) * pixelHeight);
}

} // namespace engine
