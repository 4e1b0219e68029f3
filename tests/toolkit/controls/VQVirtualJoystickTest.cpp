/*
 * Checks how a joystick turns the finger's offset from the press into an output and how it places
 * its images. One fixture feeds it by hand through ProcessInput and UpdateControl, so offsets can
 * lie exactly on the dead zone edges. Another injects pointer events into a ControlsWorld and runs
 * the whole path from the touch area through the joystick to the listener, one frame per step; a
 * third adds base and handle images to that.
 */
#include "toolkit/controls/VQVirtualJoystick.h"

#include "ControlsTestHelpers.h"

#include "toolkit/controls/CanvasPositioningExtensions.h"

#include <gtest/gtest.h>

#include <cmath>

using controlstest::Changed;
using controlstest::ControlsWorld;
using controlstest::RecordingListener;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using VQGameplay::TouchArea;
using VQGameplay::VQVirtualJoystick;
using Shape = VQVirtualJoystick::JoystickSettings::JoystickShape;
using Log = std::vector<std::string>;

namespace {

// Makes UpdateControl public for the tests that feed the joystick without stepping the world.
class TestJoystick : public VQVirtualJoystick
{
public:
    using VQVirtualJoystick::UpdateControl;
};

constexpr float SCREEN_WIDTH = 1280.0f;
// Default size 0.2 of a 1280-pixel screen: a radius of 128 pixels.
constexpr float RADIUS = 128.0f;

// A joystick fed by hand: pressed at the origin, then one update per case.
class JoystickTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_joystick = GameObject::Create("Joystick")->AddComponent<TestJoystick>();
        m_joystick->RegisterControllable(&m_listener);
    }

    // Pressed at the origin and moved by the offset; the log of the move.
    Log PressAndMove(const Vector3& offset)
    {
        // With the press at the origin the position passed below is also the offset. A second call
        // without a release puts the press back there. The log is emptied after it, so the Start
        // is left out of the result.
        m_joystick->ProcessInput(TouchArea::PressType::DOWN, Vector3::zero());
        m_listener.log.clear();
        m_joystick->UpdateControl(offset, SCREEN_WIDTH);
        return m_listener.log;
    }

    // Before the world, which outlives it otherwise.
    RecordingListener m_listener;
    engine::World m_world;
    controlstest::ScreenSize m_screen{1280, 720};
    TestJoystick* m_joystick = nullptr;
};

struct DeflectionCase
{
    const char* name;
    Shape shape;
    Vector3 offset;
    Vector2 expected;
};

void PrintTo(const DeflectionCase& c, std::ostream* os)
{
    *os << c.name;
}

class JoystickDeflection : public JoystickTest, public ::testing::WithParamInterface<DeflectionCase>
{
};

} // namespace

// The offset is divided by R; a length up to 0.05 gives zero and one from 0.95 on becomes 1.
// FarDiagonal is (2, 2), 2.83 long, and so ends as (0.707, 0.707). The squared shape also divides
// each component by 0.707 and caps it at 1: straight up would be 1.41 and is cut to 1, while the
// full diagonal reaches (1, 1).
TEST_P(JoystickDeflection, GivesTheOutputOfTheFingerOffset)
{
    const DeflectionCase& c = GetParam();
    m_joystick->Settings().joystickShape = c.shape;
    const Log log = PressAndMove(c.offset);

    EXPECT_NEAR(c.expected.x, m_joystick->RawOutput().x, 1e-6f);
    EXPECT_NEAR(c.expected.y, m_joystick->RawOutput().y, 1e-6f);
    // The output is zero when the press begins, so an expected zero is no change and nothing is
    // sent.
    const bool moved = c.expected.sqrMagnitude() > 0.0f;
    EXPECT_EQ(moved ? Log{Changed(c.expected.x, c.expected.y)} : Log{}, log);
    if (moved)
    {
        // The log holds only three decimals, so the value received is also compared closely.
        EXPECT_NEAR(c.expected.x, m_listener.last.x, 1e-6f);
        EXPECT_NEAR(c.expected.y, m_listener.last.y, 1e-6f);
    }
}

// R = 128 px; the dead zones are 0.05 R = 6.4 px and 0.95 R = 121.6 px
// (both exact multiples of the float fractions, so the edges are exact).
INSTANTIATE_TEST_SUITE_P(
    Table, JoystickDeflection,
    ::testing::Values(
        DeflectionCase{"NoMovement", Shape::Circular, {0, 0, 0}, {0, 0}},
        DeflectionCase{"InsideTheInnerDeadZone", Shape::Circular, {3, 4, 0}, {0, 0}},
        DeflectionCase{"ExactlyAtTheInnerDeadZone", Shape::Circular, {0, 6.4f, 0}, {0, 0}},
        DeflectionCase{"HalfwayRight", Shape::Circular, {64, 0, 0}, {0.5f, 0}},
        DeflectionCase{"ThreeQuartersDown", Shape::Circular, {0, -96, 0}, {0, -0.75f}},
        // Not remapped: the length jumps from just under 0.95 to 1.
        DeflectionCase{"JustInsideTheOuterLimit", Shape::Circular, {121.5f, 0, 0}, {121.5f / RADIUS, 0}},
        DeflectionCase{"ExactlyAtTheOuterLimit", Shape::Circular, {121.6f, 0, 0}, {1, 0}},
        DeflectionCase{"FarLeft", Shape::Circular, {-300, 0, 0}, {-1, 0}},
        DeflectionCase{"FarDiagonal", Shape::Circular, {256, 256, 0}, {0.70710677f, 0.70710677f}},
        DeflectionCase{"SquaredFullDiagonal", Shape::Squared, {RADIUS, RADIUS, 0}, {1, 1}},
        DeflectionCase{"SquaredFullUp", Shape::Squared, {0, RADIUS, 0}, {0, 1}},
        DeflectionCase{"SquaredFarUpLeft", Shape::Squared, {-500, 500, 0}, {-1, 1}},
        // (0.5, 0.25) spread by 1/0.70710677 per component.
        DeflectionCase{"SquaredPartial", Shape::Squared, {64, 32, 0}, {0.70710677f, 0.35355339f}}),
    [](const ::testing::TestParamInfo<DeflectionCase>& info) { return std::string(info.param.name); });

TEST_F(JoystickTest, ListenersGetTheRawOutputWhileTheScaledOneIsOnlyStored)
{
    m_joystick->Settings().outputScale = 3.0f;
    PressAndMove({64, 0, 0});
    EXPECT_NEAR(0.5f, m_listener.last.x, 1e-6f);
    // The raw 64 / 128 = 0.5 times the scale of 3.
    EXPECT_NEAR(1.5f, m_joystick->ScaledOutput().x, 1e-6f);
}

TEST_F(JoystickTest, AZeroOrNegativeSizeGivesZeroNotNaN)
{
    // The radius comes from this size: dividing by a zero one would give infinity or NaN, and a
    // negative one would turn the direction round.
    for (const float size : {0.0f, -0.1f})
    {
        SCOPED_TRACE(size);
        m_joystick->Settings().joystickSize = size;
        // Tried both ways, as following needs the radius too, to place the centre.
        for (const bool follow : {false, true})
        {
            m_joystick->Settings().followInput = follow;
            const Log log = PressAndMove({50, -20, 0});
            EXPECT_TRUE(log.empty());
            EXPECT_EQ(0.0f, m_joystick->RawOutput().x);
            EXPECT_EQ(0.0f, m_joystick->RawOutput().y);
            EXPECT_FALSE(std::isnan(m_joystick->ScaledOutput().x));
            // Without a rim there is nothing to follow.
            EXPECT_EQ(Vector3::zero(), m_joystick->PressPosition());
        }
    }
}

TEST_F(JoystickTest, ReturningIntoTheDeadZoneSendsZeroButReleasingOnlyStops)
{
    PressAndMove({64, 0, 0});
    // 1.41 px from the press, inside the 6.4 px dead zone, so the output falls back to zero and
    // that counts as a change.
    m_joystick->UpdateControl({1, 1, 0}, SCREEN_WIDTH);
    m_joystick->UpdateControl({-64, 0, 0}, SCREEN_WIDTH);
    // The same output again is no change.
    m_joystick->UpdateControl({-64, 0, 0}, SCREEN_WIDTH);
    m_joystick->ProcessInput(TouchArea::PressType::UP, Vector3::zero());

    // No Changed(0, 0) stands before the Stop, although the output was -0.5. A listener has to
    // take the Stop itself as the return to zero; the stored outputs are cleared, as the next
    // checks show.
    EXPECT_EQ((Log{Changed(0.5f, 0), Changed(0, 0), Changed(-0.5f, 0), "Stop"}), m_listener.log);
    EXPECT_EQ(Vector2::zero(), m_joystick->RawOutput());
    EXPECT_EQ(Vector2::zero(), m_joystick->ScaledOutput());
    EXPECT_FALSE(m_joystick->MouseDown());
}

TEST_F(JoystickTest, FollowingDragsTheCentreToKeepTheFingerOnTheRim)
{
    struct Case
    {
        bool follow;
        Vector3 pressAfter;
    };
    // A finger 3R away: following moves the centre 2R towards it.
    for (const Case& c : {Case{true, {2 * RADIUS, 0, 0}}, Case{false, {0, 0, 0}}})
    {
        SCOPED_TRACE(c.follow);
        m_joystick->Settings().followInput = c.follow;
        // The press inside this call returns the centre to the origin, so the second case doesn't
        // start from where the first one dragged it.
        PressAndMove({3 * RADIUS, 0, 0});
        EXPECT_EQ(c.pressAfter, m_joystick->PressPosition());
        // This frame's offset is the one measured before the move.
        EXPECT_EQ(Vector3(3 * RADIUS, 0, 0), m_joystick->ScreenOffset());
        EXPECT_NEAR(1.0f, m_joystick->RawOutput().x, 1e-6f);
    }
}

TEST_F(JoystickTest, UpdatesOutsideAPressDoNothing)
{
    // Nothing was pressed, so even an offset far beyond the rim must leave the output alone.
    m_joystick->UpdateControl({500, 0, 0}, SCREEN_WIDTH);
    EXPECT_TRUE(m_listener.log.empty());
    EXPECT_EQ(Vector2::zero(), m_joystick->RawOutput());
}

// Drags injected as pointer events: the TouchArea takes the press, the
// joystick reads the pointer each frame.
class JoystickDragTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_joystick = GameObject::Create("Joystick")->AddComponent<VQVirtualJoystick>();
        m_joystick->RegisterControllable(&m_listener);
    }

    // Declared before the world to outlive the joystick: some of these tests end with the finger
    // still down, and a pressed control stops its listeners when it is destroyed.
    RecordingListener m_listener;
    ControlsWorld m_ui;
    VQVirtualJoystick* m_joystick = nullptr;
};

TEST_F(JoystickDragTest, ADragSteersInTheFingersDirection)
{
    m_ui.DownStep(640, 360);
    m_ui.MoveStep(704, 360);       // 64 px right: half deflection
    m_ui.MoveStep(640, 360 + 128); // a radius up: full
    m_ui.MoveStep(540, 260);       // (-100, -100): beyond the rim, down-left
    m_ui.MoveStep(540, 260);       // unchanged
    m_ui.UpStep(540, 260);

    // (-100, -100) is 141 px long, past the outer limit of 121.6 px, so its length becomes 1 and
    // each axis gets -0.707.
    const float diagonal = -1.0f / std::sqrt(2.0f);
    EXPECT_EQ((Log{"Start", Changed(0.5f, 0), Changed(0, 1), Changed(diagonal, diagonal), "Stop"}),
              m_listener.log);
    // Without followInput the press point stays put, though the finger went beyond the rim.
    EXPECT_EQ(Vector3(640, 360, 0), m_joystick->PressPosition());
}

TEST_F(JoystickDragTest, ATapWithoutMovementStartsAndStopsOnly)
{
    m_ui.DownStep(300, 200);
    // A frame with the finger held still gives zero again, which is what is stored already, so
    // nothing is sent.
    m_ui.Step();
    m_ui.UpStep(300, 200);
    EXPECT_EQ((Log{"Start", "Stop"}), m_listener.log);
}

TEST_F(JoystickDragTest, FollowingMovesThePressPointWithTheFinger)
{
    m_joystick->Settings().followInput = true;
    m_ui.DownStep(400, 360);
    m_ui.MoveStep(400 + 3 * RADIUS, 360);
    // The finger is at 400 + 384 = 784; the centre moves 256 px to 656, which leaves the finger
    // one radius away.
    EXPECT_EQ(Vector3(400 + 2 * RADIUS, 360, 0), m_joystick->PressPosition());
    // Back towards the new centre: half a radius left of it.
    m_ui.MoveStep(400 + 1.5f * RADIUS, 360);
    // The second move ends at 400 + 192 = 592, 64 px left of the new centre at 656, hence -0.5.
    // Measured from the first press it would be 192 px to the right, a full 1.
    EXPECT_EQ((Log{"Start", Changed(1, 0), Changed(-0.5f, 0)}), m_listener.log);
}

class JoystickVisualsTest : public JoystickDragTest
{
protected:
    GameObject* Visual(const char* name)
    {
        GameObject* go = GameObject::Create(name, m_ui.canvas->transform());
        go->AddComponent<engine::RectTransform>()->SetSizeDelta({40, 40});
        // Otherwise an image shown under the finger could take a press meant for the touch area.
        go->AddComponent<engine::Image>()->SetRaycastTarget(false);
        // Starts hidden, so an active image proves that the joystick has shown it.
        go->SetActive(false);
        return go;
    }

    // Where the visual's rectangle is centred on screen.
    static Vector2 ScreenCentre(GameObject* visual)
    {
        // In screen pixels, unlike localPosition, so the result compares directly with pointer
        // positions.
        const engine::Rect r = visual->GetComponent<engine::RectTransform>()->screenRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
};

TEST_F(JoystickVisualsTest, TheBaseSitsAtThePressAndTheHandleUnderTheFinger)
{
    GameObject* base = Visual("Base");
    GameObject* handle = Visual("Handle");
    m_joystick->RegisterUIVisuals(base, handle, m_ui.canvas);

    m_ui.DownStep(960, 540);
    ASSERT_TRUE(base->activeSelf());
    ASSERT_TRUE(handle->activeSelf());
    // (960, 540) is a quarter of the screen right of and above the centre.
    EXPECT_EQ(Vector3(320, 180, 0), base->transform()->localPosition());

    m_ui.MoveStep(1000, 500);
    EXPECT_EQ(Vector2(960, 540), ScreenCentre(base));
    // The finger is (40, -40) from the press, 57 px and well within the radius of 128, so the
    // handle can sit right under it.
    EXPECT_EQ(Vector2(1000, 500), ScreenCentre(handle));

    m_ui.UpStep(1000, 500);
    EXPECT_FALSE(base->activeSelf());
    EXPECT_FALSE(handle->activeSelf());
}

TEST_F(JoystickVisualsTest, VisualsRegisteredDuringAPressArePlacedAtOnce)
{
    m_ui.DownStep(320, 180);
    // Created after the down was handled, and no step follows: registering has to show and place
    // them by itself.
    GameObject* base = Visual("Base");
    GameObject* handle = Visual("Handle");
    m_joystick->RegisterUIVisuals(base, handle, m_ui.canvas);
    EXPECT_TRUE(base->activeSelf());
    // From the middle of the canvas: 320 - 640 = -320 and 180 - 360 = -180.
    EXPECT_EQ(Vector3(-320, -180, 0), base->transform()->localPosition());
}

TEST_F(JoystickVisualsTest, WithoutABaseNothingIsShownAndTheOutputStillComes)
{
    GameObject* handle = Visual("Handle");
    // A null base is accepted, but then the handle stays hidden as well instead of appearing
    // alone.
    m_joystick->RegisterUIVisuals(nullptr, handle, m_ui.canvas);
    m_ui.DownStep(640, 360);
    m_ui.MoveStep(704, 360);
    EXPECT_FALSE(handle->activeSelf());
    // 704 - 640 = 64 px is half the radius; the output does not depend on the images.
    EXPECT_EQ((Log{"Start", Changed(0.5f, 0)}), m_listener.log);
}
