/*
 * Checks how injected key and pointer events turn into the state that the static Input queries
 * report, frame by frame, and how key names are parsed. Events are queued on the World's input and
 * take effect in the next Step; the queries then describe that frame until another Step. The frame
 * tables are sequences: each row starts from the state the row before it left, so rows can't be
 * reordered or taken out alone.
 */
#include "engine/input/Input.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float DT = 1.0f / 60.0f;
using Type = InputEvent::Type;

// Sets the type and key and leaves the pointer fields at their defaults.
InputEvent Key(Type type, KeyCode key)
{
    InputEvent event;
    event.type = type;
    event.key = key;
    return event;
}

// finger is an id chosen by the caller, not a position in the list of touches; the tests below
// rely on the difference.
InputEvent Pointer(Type type, int finger, float x, float y)
{
    InputEvent event;
    event.type = type;
    event.finger = finger;
    event.position = Vector2(x, y);
    return event;
}

// Injects all events before the single step, so they count as input of the same frame, in the
// order given.
void StepWith(World& world, const std::vector<InputEvent>& events)
{
    for (const InputEvent& event : events)
        world.input().Inject(event);
    world.Step(DT);
}

// Lets a failed comparison print a phase by name instead of a number. Without a default label
// compilers can warn when an enumerator isn't handled.
const char* PhaseName(TouchPhase phase)
{
    switch (phase)
    {
    case TouchPhase::BEGAN:
        return "Began";
    case TouchPhase::MOVED:
        return "Moved";
    case TouchPhase::STATIONARY:
        return "Stationary";
    case TouchPhase::ENDED:
        return "Ended";
    case TouchPhase::CANCELED:
        return "Canceled";
    }
    return "?";
}

} // namespace

TEST(Input, KeyDownAndUpHoldOnlyInTheFrameOfThePressAndRelease)
{
    struct Frame
    {
        const char* name;
        std::vector<InputEvent> events;
        bool down, held, up;
    };
    // Down and up hold for one frame, held for as long as the key is pressed. A repeated press of
    // a held key isn't a new press. A press and release within one frame still report both down
    // and up, so a quick tap isn't lost, though held is already false.
    const std::vector<Frame> frames = {
        {"press", {Key(Type::KEY_DOWN, KeyCode::A)}, true, true, false},
        {"hold", {}, false, true, false},
        {"repeated press while held", {Key(Type::KEY_DOWN, KeyCode::A)}, false, true, false},
        {"release", {Key(Type::KEY_UP, KeyCode::A)}, false, false, true},
        {"idle", {}, false, false, false},
        {"press and release in one frame",
         {Key(Type::KEY_DOWN, KeyCode::A), Key(Type::KEY_UP, KeyCode::A)},
         true,
         false,
         true},
        {"idle again", {}, false, false, false},
    };
    World world;
    for (const Frame& f : frames)
    {
        SCOPED_TRACE(f.name);
        StepWith(world, f.events);
        EXPECT_EQ(Input::GetKeyDown(KeyCode::A), f.down);
        EXPECT_EQ(Input::GetKey(KeyCode::A), f.held);
        EXPECT_EQ(Input::GetKeyUp(KeyCode::A), f.up);
        // A is the only key used, so anyKeyDown has to agree with it, also on the repeated press.
        EXPECT_EQ(Input::anyKeyDown(), f.down);
        EXPECT_FALSE(Input::GetKey(KeyCode::SPACE));
    }
}

TEST(Input, ATouchGoesThroughBeganStationaryMovedAndEnded)
{
    struct Frame
    {
        const char* name;
        std::vector<InputEvent> events;
        int count;
        TouchPhase phase;
        Vector2 position;
        Vector2 delta;
    };
    // The delta is measured from the end of the frame before: (10, 20) to (30, 25) is (20, 5),
    // over both moves. Lifting at (32, 25) adds a last (2, 0), and the ended touch stays listed
    // for that one frame.
    const std::vector<Frame> frames = {
        {"down", {Pointer(Type::POINTER_DOWN, 0, 10, 20)}, 1, TouchPhase::BEGAN, {10, 20}, {0, 0}},
        {"resting", {}, 1, TouchPhase::STATIONARY, {10, 20}, {0, 0}},
        // Two moves in one frame add up to one delta.
        {"moving",
         {Pointer(Type::POINTER_MOVE, 0, 15, 20), Pointer(Type::POINTER_MOVE, 0, 30, 25)},
         1,
         TouchPhase::MOVED,
         {30, 25},
         {20, 5}},
        {"resting again", {}, 1, TouchPhase::STATIONARY, {30, 25}, {0, 0}},
        {"lifted", {Pointer(Type::POINTER_UP, 0, 32, 25)}, 1, TouchPhase::ENDED, {32, 25}, {2, 0}},
        {"gone", {}, 0, TouchPhase::ENDED, {}, {}},
    };
    World world;
    for (const Frame& f : frames)
    {
        SCOPED_TRACE(f.name);
        StepWith(world, f.events);
        // A wrong count ends the test here, as reading touch 0 would make no sense then. The empty
        // last row skips the rest, so its phase and position are only fillers.
        ASSERT_EQ(Input::touchCount(), f.count);
        if (f.count == 0)
            continue;
        const Touch touch = Input::GetTouch(0);
        EXPECT_EQ(touch.fingerId, 0);
        EXPECT_STREQ(PhaseName(touch.phase), PhaseName(f.phase));
        EXPECT_EQ(touch.position.x, f.position.x);
        EXPECT_EQ(touch.position.y, f.position.y);
        EXPECT_EQ(touch.deltaPosition.x, f.delta.x);
        EXPECT_EQ(touch.deltaPosition.y, f.delta.y);
    }
}

TEST(Input, ThePrimaryPointerFollowsTheFirstFingerOnly)
{
    struct Frame
    {
        const char* name;
        std::vector<InputEvent> events;
        bool down, held, up;
        Vector3 position;
        int touches;
    };
    // Mouse button 0 and the mouse position belong to the finger that came down first. When it
    // lifts it still counts as a touch for that frame, hence 2 and then 1. The finger left over
    // doesn't take over: the button stays up and the position stays at (20, 10).
    const std::vector<Frame> frames = {
        {"first finger down", {Pointer(Type::POINTER_DOWN, 0, 10, 10)}, true, true, false, {10, 10, 0}, 1},
        {"second finger down", {Pointer(Type::POINTER_DOWN, 1, 100, 50)}, false, true, false, {10, 10, 0}, 2},
        {"second finger moves",
         {Pointer(Type::POINTER_MOVE, 1, 120, 60)},
         false,
         true,
         false,
         {10, 10, 0},
         2},
        {"first finger moves", {Pointer(Type::POINTER_MOVE, 0, 20, 10)}, false, true, false, {20, 10, 0}, 2},
        {"first finger up", {Pointer(Type::POINTER_UP, 0, 20, 10)}, false, false, true, {20, 10, 0}, 2},
        {"second finger alone", {}, false, false, false, {20, 10, 0}, 1},
    };
    World world;
    for (const Frame& f : frames)
    {
        SCOPED_TRACE(f.name);
        StepWith(world, f.events);
        EXPECT_EQ(Input::GetMouseButtonDown(0), f.down);
        EXPECT_EQ(Input::GetMouseButton(0), f.held);
        EXPECT_EQ(Input::GetMouseButtonUp(0), f.up);
        EXPECT_FALSE(Input::GetMouseButton(1));
        const Vector3 position = Input::mousePosition();
        EXPECT_EQ(position.x, f.position.x);
        EXPECT_EQ(position.y, f.position.y);
        EXPECT_EQ(position.z, 0.0f);
        EXPECT_EQ(Input::touchCount(), f.touches);
    }
    // Touches are listed without gaps: with finger 0 gone, finger 1 moves to index 0 but keeps its
    // id.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::STATIONARY);
}

TEST(Input, QueriesReadNothingOutsideAWorldOrOutOfRange)
{
    // No World exists yet, so the static queries have no input to ask and answer false or zero.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition().x, 0.0f);

    World world;
    // Finger 4 is the only touch and sits at index 0. An id other than 0 tells it apart from the
    // default touch, whose id is 0.
    StepWith(world, {Pointer(Type::POINTER_DOWN, 4, 10, 10)});
    // Below the range, just past its end, and far past it.
    for (const int index : {-1, 1, 100})
    {
        SCOPED_TRACE(index);
        const Touch touch = Input::GetTouch(index);
        EXPECT_EQ(touch.fingerId, 0);
        EXPECT_EQ(touch.position.x, 0.0f);
    }
    EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
}

TEST(KeyCode, EveryKeyNameReadsBackAsItsKey)
{
    // Walks the values from A up to COUNT, so the keys in between must be numbered without gaps
    // and each needs a name that parses back. COUNT itself is no key.
    for (int k = static_cast<int>(KeyCode::A); k < static_cast<int>(KeyCode::COUNT); ++k)
    {
        const KeyCode key = static_cast<KeyCode>(k);
        SCOPED_TRACE(KeyCodeName(key));
        EXPECT_EQ(ParseKeyCode(KeyCodeName(key)), key);
    }
    struct Case
    {
        const char* name;
        KeyCode key;
    };
    // A letter is accepted in either case. Function keys run from F1 to F12, so F0 and F13 are
    // unknown, and unknown names give NONE.
    const Case cases[] = {
        {"A", KeyCode::A},
        {"a", KeyCode::A},
        {"Space", KeyCode::SPACE},
        {"Escape", KeyCode::ESCAPE},
        {"0", KeyCode::ALPHA0},
        {"F12", KeyCode::F12},
        {"Left", KeyCode::LEFT_ARROW},
        {"", KeyCode::NONE},
        {"Banana", KeyCode::NONE},
        {"AB", KeyCode::NONE},
        {"F0", KeyCode::NONE},
        {"F13", KeyCode::NONE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseKeyCode(c.name), c.key);
    }
}

TEST(KeyCode, AFunctionKeyNameWithTrailingCharactersIsUnknown)
{
    // A number parser that stops at the first character that isn't a digit would read "F1x" as F1;
    // the whole name has to match.
    for (const char* name : {"F1x", "F2!", "F1-"})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(ParseKeyCode(name), KeyCode::NONE);
    }
}
