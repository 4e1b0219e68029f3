/*
 * Turns the raw events of one frame into the key, touch and pointer state that game code queries.
 * Each frame starts by clearing the previous frame's edges, then gathers backend events followed
 * by injected ones and applies them in that order. Presses and releases last one frame, while held
 * state carries over until a matching release. The static queries look up the current World's
 * input and give a false, zero or default answer when there is no World.
 */
#include "engine/input/Input.h"

#include "engine/core/World.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>

namespace engine {

namespace {

struct KeyName
{
    KeyCode key;
    const char* name;
};

// Read in both directions, by ParseKeyCode and KeyCodeName, so a key added here can be both parsed
// and named.
constexpr KeyName KEY_NAMES[] = {
    {KeyCode::SPACE, "Space"},       {KeyCode::ESCAPE, "Escape"},       {KeyCode::RETURN, "Return"},
    {KeyCode::TAB, "Tab"},           {KeyCode::BACKSPACE, "Backspace"}, {KeyCode::LEFT_ARROW, "Left"},
    {KeyCode::RIGHT_ARROW, "Right"}, {KeyCode::UP_ARROW, "Up"},         {KeyCode::DOWN_ARROW, "Down"},
};

} // namespace

// Tries a single letter or digit first, then a function key, then the name table. Letters and the
// F prefix match in either case, but table names must match exactly: "Space" is found and "space"
// gives NONE.
KeyCode ParseKeyCode(std::string_view name)
{
    if (name.size() == 1)
    {
        const char c = name[0];
        if (c >= 'A' && c <= 'Z')
            return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A'));
        if (c >= 'a' && c <= 'z')
            return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'a'));
        if (c >= '0' && c <= '9')
            return static_cast<KeyCode>(static_cast<int>(KeyCode::ALPHA0) + (c - '0'));
    }
    // A lone "F" has already been returned as the letter, so two or three characters are needed
    // here.
    if (name.size() >= 2 && name.size() <= 3 && (name[0] == 'F' || name[0] == 'f'))
    {
        int n = 0;
        const std::string_view digits = name.substr(1);
        const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        // The digits must be used up to the end, so "F1x" is refused, as are "F0" and "F13". "F11"
        // gives n = 11 and so F1 + 10.
        if (parsed.ec == std::errc() && parsed.ptr == digits.data() + digits.size() && n >= 1 && n <= 12)
            return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1);
    }
    for (const KeyName& entry : KEY_NAMES)
    {
        if (name == entry.name)
            return entry.key;
    }
    return KeyCode::NONE;
}

// The inverse of ParseKeyCode. The returned strings have static storage, so callers need not copy
// or free them.
const char* KeyCodeName(KeyCode key)
{
    static const char* const LETTERS[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                          "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    static const char* const DIGITS[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    static const char* const FKEYS[] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                        "F7", "F8", "F9", "F10", "F11", "F12"};
    const int k = static_cast<int>(key);
    // These range tests and offsets rely on letters, digits and function keys each being
    // contiguous and in order in KeyCode.
    if (key >= KeyCode::A && key <= KeyCode::Z)
        return LETTERS[k - static_cast<int>(KeyCode::A)];
    if (key >= KeyCode::ALPHA0 && key <= KeyCode::ALPHA9)
        return DIGITS[k - static_cast<int>(KeyCode::ALPHA0)];
    if (key >= KeyCode::F1 && key <= KeyCode::F12)
        return FKEYS[k - static_cast<int>(KeyCode::F1)];
    for (const KeyName& entry : KEY_NAMES)
    {
        if (entry.key == key)
            return entry.name;
    }
    return "None";
}

Input::Input()
{
    m_events.reserve(16);
}
Input::~Input() = default;

Input* Input::Current()
{
    World* world = World::TryCurrent();
    return world ? &world->input() : nullptr;
}

void Input::BeginFrame(int64_t frame)
{
    // Only the one-frame edges are reset; m_keyHeld and m_pointerHeld must survive from frame to
    // frame.
    m_keyDown.fill(false);
    m_keyUp.fill(false);
    m_pointerDown = false;
    m_pointerUp = false;
    // An ended touch stays listed for the rest of its frame so that queries can see ENDED, and is
    // dropped here at the start of the next.
    m_touches.erase(std::remove_if(m_touches.begin(), m_touches.end(),
                                   [](const Touch& t) {
                                       return t.phase == TouchPhase::ENDED || t.phase == TouchPhase::CANCELED;
                                   }),
                    m_touches.end());
    // Must run before the new events are applied: a touch that gets no event this frame then reads
    // as STATIONARY with no movement.
    for (Touch& touch : m_touches)
    {
        touch.phase = TouchPhase::STATIONARY;
        touch.deltaPosition = Vector2::zero();
    }

    m_events.clear();
    if (m_backend)
        m_backend->Poll(frame, m_events);
    // Injected events are delivered once, in the next frame begun after Inject, and stay visible
    // through frameEvents until the following BeginFrame.
    m_events.insert(m_events.end(), m_injected.begin(), m_injected.end());
    m_injected.clear();
    for (const InputEvent& event : m_events)
        Apply(event);
}

void Input::Apply(const InputEvent& event)
{
    switch (event.type)
    {
    case InputEvent::Type::KEY_DOWN:
        // A repeated KEY_DOWN for a held key makes no new edge. A press and release within one
        // frame set both edges and leave the key not held.
        if (!m_keyHeld[Index(event.key)])
        {
            m_keyDown[Index(event.key)] = true;
            m_keyHeld[Index(event.key)] = true;
        }
        break;
    case InputEvent::Type::KEY_UP:
        if (m_keyHeld[Index(event.key)])
        {
            m_keyUp[Index(event.key)] = true;
            m_keyHeld[Index(event.key)] = false;
        }
        break;
    case InputEvent::Type::POINTER_DOWN:
    {
        auto it = std::find_if(m_touches.begin(), m_touches.end(),
                               [&](const Touch& t) { return t.fingerId == event.finger; });
        // An ENDED entry from earlier in this frame does not block a new press of the same finger;
        // a second entry with that id is then added.
        if (it != m_touches.end() && it->phase != TouchPhase::ENDED)
            break; // already down
        Touch touch;
        touch.fingerId = event.finger;
        touch.position = event.position;
        touch.phase = TouchPhase::BEGAN;
        m_touches.push_back(touch);
        // The first finger to go down while there is no primary drives the pointer. When it lifts,
        // a finger that is still down is not promoted; the next press takes over.
        if (m_primaryFinger < 0)
        {
            m_primaryFinger = event.finger;
            m_pointerDown = true;
            m_pointerHeld = true;
        }
        if (m_primaryFinger == event.finger)
            m_pointerPosition = event.position;
        break;
    }
    case InputEvent::Type::POINTER_MOVE:
    {
        for (Touch& touch : m_touches)
        {
            // Skipping ENDED entries keeps a finger pressed again in the same frame from moving
            // its finished touch.
            if (touch.fingerId == event.finger && touch.phase != TouchPhase::ENDED)
            {
                // Deltas add up over the frame: moves from x = 10 to 13 and then 18 give 3 + 5 =
                // 8.
                touch.deltaPosition += event.position - touch.position;
                touch.position = event.position;
                // A touch that moves in its first frame stays BEGAN, so its start is not missed.
                if (touch.phase != TouchPhase::BEGAN)
                    touch.phase = TouchPhase::MOVED;
            }
        }
        // With no primary finger, any move still updates the pointer position, which is how a
        // mouse hovers without a button held.
        if (m_primaryFinger == event.finger || m_primaryFinger < 0)
            m_pointerPosition = event.position;
        break;
    }
    case InputEvent::Type::POINTER_UP:
    {
        for (Touch& touch : m_touches)
        {
            if (touch.fingerId == event.finger && touch.phase != TouchPhase::ENDED)
            {
                touch.deltaPosition += event.position - touch.position;
                touch.position = event.position;
                touch.phase = TouchPhase::ENDED;
            }
        }
        if (m_primaryFinger == event.finger)
        {
            m_pointerUp = true;
            m_pointerHeld = false;
            m_primaryFinger = -1;
            m_pointerPosition = event.position;
        }
        break;
    }
    case InputEvent::Type::QUIT:
        // Stays set from here on; BeginFrame does not clear it.
        m_quit = true;
        break;
    }
}

bool Input::GetKeyDown(KeyCode key)
{
    Input* input = Current();
    return input && input->KeyDown(key);
}
bool Input::GetKey(KeyCode key)
{
    Input* input = Current();
    return input && input->KeyHeld(key);
}
bool Input::GetKeyUp(KeyCode key)
{
    Input* input = Current();
    return input && input->KeyUp(key);
}
// Counts a press of the primary pointer as a key, as well as the keyboard keys.
bool Input::anyKeyDown()
{
    Input* input = Current();
    if (!input)
        return false;
    return std::find(input->m_keyDown.begin(), input->m_keyDown.end(), true) != input->m_keyDown.end() ||
           input->m_pointerDown;
}
bool Input::GetMouseButtonDown(int button)
{
    Input* input = Current();
    return button == 0 && input && input->m_pointerDown;
}
bool Input::GetMouseButton(int button)
{
    Input* input = Current();
    return button == 0 && input && input->m_pointerHeld;
}
bool Input::GetMouseButtonUp(int button)
{
    Input* input = Current();
    return button == 0 && input && input->m_pointerUp;
}
Vector3 Input::mousePosition()
{
    Input* input = Current();
    if (!input)
        return Vector3::zero();
    return Vector3(input->m_pointerPosition.x, input->m_pointerPosition.y, 0.0f);
}
// Includes touches that ended this frame, so the count falls one frame after the release.
int Input::touchCount()
{
    Input* input = Current();
    return input ? static_cast<int>(input->m_touches.size()) : 0;
}
// An index out of range gives a default Touch, whose phase is BEGAN, so callers should check
// touchCount first.
Touch Input::GetTouch(int index)
{
    Input* input = Current();
    if (!input || index < 0 || index >= static_cast<int>(input->m_touches.size()))
        return {};
    return input->m_touches[static_cast<size_t>(index)];
}

} // namespace engine
