/*
 * Checks how SDL events become the engine's touches, pointer state and keys. A test queues events
 * with the fixture's helpers; Frame then drains the queue into SdlInput::HandleEvent and steps the
 * world, which takes what the backend has gathered and publishes it for that frame. Results are
 * read from the world's input, so the queue, the backend and the input state are tested together.
 * Nothing reaches the touches or keys until the step, and several events queued before one Frame
 * belong to the same frame.
 */
#include "engine/input/SdlInput.h"

#include "engine/core/World.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float DT = 1.0f / 60.0f;
// Window size in points, from which the expected positions are worked out. The drawable has the
// same size unless a test sets another.
constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;

// Real SDL events: pushed onto SDL's queue and polled back, as the window's
// event pump would see them. Only the events subsystem is needed.
class SdlInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so the null m_input is not used.
        // TearDown still runs.
        if (SDL_Init(SDL_INIT_EVENTS) != 0)
            GTEST_SKIP() << "SDL events unavailable: " << SDL_GetError();
        // Drops whatever SDL's start-up left in the queue, because several tests count events
        // exactly.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        auto backend = std::make_unique<SdlInput>();
        // Taken before the move below empties backend. It stays valid as long as the world keeps
        // this backend.
        m_input = backend.get();
        // Window and drawable sizes are equal, so a mouse point is one pixel.
        m_input->SetWindowSize(WIDTH, HEIGHT, WIDTH, HEIGHT);
        m_world.input().SetBackend(std::move(backend));
    }
    // m_world is a member and is destroyed after TearDown, so the backend's destructor runs when
    // SDL has already shut down.
    void TearDown() override { SDL_Quit(); }

    // SDL_PushEvent copies the event, so a local one will do. It returns 1 when queued, 0 when
    // filtered out and a negative number on error.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    // SDL gives finger positions as fractions of the window from 0 to 1, with y counted from the
    // top. The default device is an ordinary one, distinct from SDL_MOUSE_TOUCHID, which marks
    // touches made from the mouse.
    static void Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7)
    {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = device;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        Push(event);
    }
    // Positions are whole window points with rows counted from the top. The default which is a
    // real mouse, distinct from SDL_TOUCH_MOUSEID.
    static void MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT)
    {
        SDL_Event event{};
        event.type = type;
        event.button.which = which;
        event.button.button = button;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        Push(event);
    }
    static void MouseMotion(int x, int y, Uint32 which = 0)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.which = which;
        event.motion.x = x;
        event.motion.y = y;
        Push(event);
    }
    // A repeat other than 0 marks the auto-repeat of a key that is being held.
    static void Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0)
    {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        event.key.repeat = repeat;
        Push(event);
    }
    // For a size change, data1 and data2 are the new width and height.
    static void Window(Uint8 what, int data1 = 0, int data2 = 0)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        event.window.data1 = data1;
        event.window.data2 = data2;
        Push(event);
    }

    // What the window's pump does, then one frame.
    void Frame()
    {
        SDL_Event event;
        // The queue is emptied before the step, so everything pushed since the last Frame lands in
        // one frame.
        while (SDL_PollEvent(&event) == 1)
            m_input->HandleEvent(event);
        m_world.Step(DT);
    }

    const std::vector<Touch>& touches() { return m_world.input().touches(); }

    World m_world;
    // Not owned; the world's input holds the backend.
    SdlInput* m_input = nullptr;
};

TEST_F(SdlInputTest, AFingerIsOneTouchWithPhasesAndAFlippedY)
{
    // SDL: x 0.25, y 0.25 from the top -> (200, 450) from the bottom-left of 800 x 600.
    Finger(SDL_FINGERDOWN, 123456789, 0.25f, 0.25f);
    Frame();
    ASSERT_EQ(touches().size(), 1u);
    // The engine numbers fingers from 0, whatever large id SDL gave them.
    EXPECT_EQ(touches()[0].fingerId, 0);
    EXPECT_EQ(touches()[0].phase, TouchPhase::BEGAN);
    EXPECT_EQ(touches()[0].position, Vector2(200.0f, 450.0f));
    EXPECT_TRUE(m_world.input().pointerDown());

    Finger(SDL_FINGERMOTION, 123456789, 0.5f, 0.75f);
    Frame();
    ASSERT_EQ(touches().size(), 1u);
    EXPECT_EQ(touches()[0].phase, TouchPhase::MOVED);
    EXPECT_EQ(touches()[0].position, Vector2(400.0f, 150.0f));
    // The change since the last frame: 400 - 200 = 200 across and 150 - 450 = -300, down the
    // screen.
    EXPECT_EQ(touches()[0].deltaPosition, Vector2(200.0f, -300.0f));

    // No event arrives, yet the finger is still down, so its touch stays in the list with a new
    // phase.
    Frame();
    EXPECT_EQ(touches()[0].phase, TouchPhase::STATIONARY);

    Finger(SDL_FINGERUP, 123456789, 0.5f, 0.75f);
    Frame();
    ASSERT_EQ(touches().size(), 1u);
    EXPECT_EQ(touches()[0].phase, TouchPhase::ENDED);
    EXPECT_TRUE(m_world.input().pointerUp());

    // The ended touch was listed for one frame and is now removed.
    Frame();
    EXPECT_TRUE(touches().empty());
}

TEST_F(SdlInputTest, MouseEventsSynthesisedFromATouchAreDropped)
{
    Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    // SDL can report a touch a second time as a mouse event marked SDL_TOUCH_MOUSEID. If both
    // counted, one finger would become two touches.
    MouseButton(SDL_MOUSEBUTTONDOWN, 400, 300, SDL_TOUCH_MOUSEID);
    Frame();
    ASSERT_EQ(touches().size(), 1u);
    EXPECT_EQ(m_world.input().frameEvents().size(), 1u);

    Finger(SDL_FINGERMOTION, 5, 0.6f, 0.5f);
    MouseMotion(480, 300, SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERUP, 5, 0.6f, 0.5f);
    MouseButton(SDL_MOUSEBUTTONUP, 480, 300, SDL_TOUCH_MOUSEID);
    Frame();
    // The finger's move and release; the two mouse copies add nothing.
    EXPECT_EQ(m_world.input().frameEvents().size(), 2u);
    ASSERT_EQ(touches().size(), 1u);
    EXPECT_EQ(touches()[0].phase, TouchPhase::ENDED);
}

TEST_F(SdlInputTest, TouchesSynthesisedFromTheMouseAreDropped)
{
    MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100);
    // The same spot as the mouse press: 0.125 × 800 = 100 and 600 / 6 = 100. The device id marks
    // it as a copy of that press.
    Finger(SDL_FINGERDOWN, 0, 0.125f, 1.0f / 6.0f, SDL_MOUSE_TOUCHID);
    Frame();
    EXPECT_EQ(touches().size(), 1u);
}

TEST_F(SdlInputTest, AMouseDragIsATouchThatBeginsMovesAndEnds)
{
    // Window rows count from the top: row 99 of 600 is 500 from the bottom.
    MouseButton(SDL_MOUSEBUTTONDOWN, 100, 99);
    Frame();
    ASSERT_EQ(touches().size(), 1u);
    EXPECT_EQ(touches()[0].phase, TouchPhase::BEGAN);
    EXPECT_EQ(touches()[0].position, Vector2(100.0f, 500.0f));
    EXPECT_TRUE(m_world.input().pointerDown());

    // Several motions in one frame add up to one move.
    MouseMotion(150, 99);
    MouseMotion(200, 149);
    Frame();
    EXPECT_EQ(m_world.input().frameEvents().size(), 1u);
    EXPECT_EQ(touches()[0].phase, TouchPhase::MOVED);
    EXPECT_EQ(touches()[0].position, Vector2(200.0f, 450.0f));
    // Measured from the last frame's (100, 500), not from the motion in between. Row 149 is 600 -
    // 1 - 149 = 450 from the bottom.
    EXPECT_EQ(touches()[0].deltaPosition, Vector2(100.0f, -50.0f));
    EXPECT_EQ(m_world.input().pointerPosition(), Vector2(200.0f, 450.0f));
    EXPECT_TRUE(m_world.input().pointerHeld());

    // The release brings its own position: x goes from 200 to 250 without a motion event.
    MouseButton(SDL_MOUSEBUTTONUP, 250, 149);
    Frame();
    EXPECT_EQ(touches()[0].phase, TouchPhase::ENDED);
    EXPECT_EQ(touches()[0].position, Vector2(250.0f, 450.0f));
    EXPECT_TRUE(m_world.input().pointerUp());
    EXPECT_FALSE(m_world.input().pointerHeld());
}

TEST_F(SdlInputTest, OtherMouseButtonsAreNotTouches)
{
    MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT);
    MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_MIDDLE);
    Frame();
    EXPECT_TRUE(touches().empty());
    EXPECT_FALSE(m_world.input().pointerDown());
}

TEST_F(SdlInputTest, HoverMovesThePointerWithoutATouch)
{
    // No button is down, so only the pointer moves. Row 579 is 600 - 1 - 579 = 20 from the bottom.
    MouseMotion(40, 579);
    Frame();
    EXPECT_TRUE(touches().empty());
    EXPECT_EQ(m_world.input().pointerPosition(), Vector2(40.0f, 20.0f));
}

TEST_F(SdlInputTest, FingersAndTheMouseTakeTheSmallestFreeIndex)
{
    Finger(SDL_FINGERDOWN, 9000, 0.1f, 0.1f);
    Finger(SDL_FINGERDOWN, 42, 0.2f, 0.2f);
    Frame();
    Finger(SDL_FINGERUP, 9000, 0.1f, 0.1f);
    Frame();
    // Pushed before finger 77, and indices are given out in order of arrival.
    MouseButton(SDL_MOUSEBUTTONDOWN, 400, 300);
    Finger(SDL_FINGERDOWN, 77, 0.3f, 0.3f);
    Frame();

    std::vector<int> down;
    for (const Touch& touch : touches())
    {
        // Finger 42 is still down and in the list, so only the touches that began this frame are
        // collected.
        if (touch.phase == TouchPhase::BEGAN)
            down.push_back(touch.fingerId);
    }
    // 9000 had 0 and 42 had 1; after 9000 lifts the mouse takes 0, then 77 takes 2.
    EXPECT_EQ(down, (std::vector<int>{0, 2}));
}

TEST_F(SdlInputTest, AMotionOrReleaseOfAnUnknownFingerIsIgnored)
{
    // None of these has a press before it, so there is no touch to move or end.
    Finger(SDL_FINGERMOTION, 1, 0.5f, 0.5f);
    Finger(SDL_FINGERUP, 1, 0.5f, 0.5f);
    MouseButton(SDL_MOUSEBUTTONUP, 5, 5);
    Frame();
    EXPECT_TRUE(m_world.input().frameEvents().empty());
}

TEST_F(SdlInputTest, KeysArriveOncePerPressWithEscapeAndBackAsEscape)
{
    Key(SDL_KEYDOWN, SDLK_a);
    Key(SDL_KEYDOWN, SDLK_SPACE);
    Key(SDL_KEYDOWN, SDLK_AC_BACK);
    Frame();
    EXPECT_TRUE(m_world.input().KeyDown(KeyCode::A));
    EXPECT_TRUE(m_world.input().KeyDown(KeyCode::SPACE));
    EXPECT_TRUE(m_world.input().KeyDown(KeyCode::ESCAPE));

    Key(SDL_KEYDOWN, SDLK_a, 1); // auto-repeat
    Key(SDL_KEYUP, SDLK_AC_BACK);
    Frame();
    // Only the release of the back key counts; the repeat of A makes no event.
    EXPECT_EQ(m_world.input().frameEvents().size(), 1u);
    EXPECT_TRUE(m_world.input().KeyHeld(KeyCode::A));
    // KeyDown is true just in the frame of the press, while KeyHeld lasts until the release.
    EXPECT_FALSE(m_world.input().KeyDown(KeyCode::A));
    EXPECT_TRUE(m_world.input().KeyUp(KeyCode::ESCAPE));

    // The back key has released ESCAPE, so this is a new press.
    Key(SDL_KEYDOWN, SDLK_ESCAPE);
    Key(SDL_KEYDOWN, SDLK_F11);
    Key(SDL_KEYDOWN, SDLK_7);
    Key(SDL_KEYDOWN, SDLK_CAPSLOCK); // not an engine key
    Frame();
    EXPECT_EQ(m_world.input().frameEvents().size(), 3u);
    EXPECT_TRUE(m_world.input().KeyDown(KeyCode::ESCAPE));
    EXPECT_TRUE(m_world.input().KeyDown(KeyCode::F11));
    EXPECT_TRUE(m_world.input().KeyDown(KeyCode::ALPHA7));
}

TEST_F(SdlInputTest, LosingFocusReleasesHeldKeysAndTheMouse)
{
    Key(SDL_KEYDOWN, SDLK_SPACE);
    MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10);
    Frame();
    // Once focus is gone, the real releases may never reach this window, and the key and button
    // would stay held. The backend ends them itself.
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Frame();
    EXPECT_TRUE(m_world.input().KeyUp(KeyCode::SPACE));
    EXPECT_TRUE(m_world.input().pointerUp());
    EXPECT_FALSE(m_world.input().pointerHeld());
    // The real release after focus returns adds nothing.
    MouseButton(SDL_MOUSEBUTTONUP, 10, 10);
    Key(SDL_KEYUP, SDLK_SPACE);
    Frame();
    EXPECT_FALSE(m_world.input().pointerUp());
}

TEST_F(SdlInputTest, HighDpiScalesMousePointsToDrawablePixels)
{
    // 800 x 600 points on a 1600 x 1200 drawable.
    m_input->SetWindowSize(WIDTH, HEIGHT, 2 * WIDTH, 2 * HEIGHT);
    MouseButton(SDL_MOUSEBUTTONDOWN, 100, 99);
    Finger(SDL_FINGERDOWN, 3, 0.5f, 0.25f);
    Frame();
    ASSERT_EQ(touches().size(), 2u);
    // The row is flipped in points and then scaled: (600 - 1 - 99) × 2 = 1000. Scaling first would
    // give 1200 - 1 - 198 = 1001.
    EXPECT_EQ(touches()[0].position, Vector2(200.0f, 1000.0f));
    // Finger fractions apply to the drawable directly: 0.5 × 1600 = 800 and (1 - 0.25) × 1200 =
    // 900.
    EXPECT_EQ(touches()[1].position, Vector2(800.0f, 900.0f));
}

TEST_F(SdlInputTest, ASizeChangeEventResizesTheFlip)
{
    // No video subsystem, so no window to ask for its drawable: points are pixels.
    Window(SDL_WINDOWEVENT_SIZE_CHANGED, 400, 300);
    MouseButton(SDL_MOUSEBUTTONDOWN, 0, 0);
    Frame();
    ASSERT_EQ(touches().size(), 1u);
    // The top row of the new height: 300 - 1 - 0 = 299. With the old height it would be 599.
    EXPECT_EQ(touches()[0].position, Vector2(0.0f, 299.0f));
}

TEST_F(SdlInputTest, QuitRequestsQuit)
{
    SDL_Event event{};
    event.type = SDL_QUIT;
    Push(event);
    Frame();
    EXPECT_TRUE(m_world.input().quitRequested());
}

TEST_F(SdlInputTest, EventsWaitForThePollOfTheNextFrame)
{
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    // Polls by hand instead of calling Frame, to look at the state between HandleEvent and the
    // step.
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1)
        m_input->HandleEvent(event);
    EXPECT_EQ(m_input->pendingCount(), 1u);
    EXPECT_TRUE(touches().empty());
    m_world.Step(DT);
    EXPECT_EQ(m_input->pendingCount(), 0u);
    EXPECT_EQ(touches().size(), 1u);
}

} // namespace
