/*
 * Presses, drags and releases a simulated touch over a VirtualJoystick and checks what the
 * joystick sends to its registered listener. The recorder writes each call as text into a log, so
 * a test compares the whole log, or its last entry, with Start, Changed and Stop. The fixture
 * shares one world, one joystick and one recorder per test and runs a frame before the first
 * press. Distances are in pixels: the handle's rim is 200 px from the base, and the dead zone is
 * 50 px.
 */
#include "toolkit/legacycontrols/VirtualJoystick.h"

#include "LegacyControlsTestHelpers.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

using controlstest::Changed;
using engine::GameObject;
using engine::Vector3;
using Log = std::vector<std::string>;
using VQGameplay::VirtualJoystick;

namespace {

using JoyRecorder = legacytest::Recorder<IJoyControllable>;

// Joins the recorder to a Behaviour so that it can sit on a game object as a component, where the
// joystick can find it without a RegisterControllable call.
class JoyListener : public engine::Behaviour, public JoyRecorder
{
};

class VirtualJoystickTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_joystick = GameObject::Create("Joystick")->AddComponent<VirtualJoystick>();
        m_joystick->RegisterControllable(&m_listener, false);
        m_world.ui.Step();
    }

    // Outlives the world, whose TouchArea ends a press when it goes.
    JoyRecorder m_listener;
    legacytest::LegacyWorld m_world;
    VirtualJoystick* m_joystick = nullptr;
};

} // namespace

TEST_F(VirtualJoystickTest, DeflectionInsideTheRimScalesToOneAndTheDeadZoneAppliesOnlyOnTheFirstDrag)
{
    auto& ui = m_world.ui;
    // Start belongs to the press itself, so it is logged although the finger has not yet left the
    // dead zone.
    ui.DownStep(500, 300);
    // 30 px: inside the 50 px dead zone, not yet moving.
    ui.MoveStep(530, 300);
    EXPECT_EQ((Log{"Start"}), m_listener.log);
    // 100 px of a 200 px rim: half.
    ui.MoveStep(600, 300);
    EXPECT_EQ(Changed(0.5f, 0), m_listener.log.back());
    // 300 px: the handle stays on the rim, 200 px from the base.
    ui.MoveStep(800, 300);
    EXPECT_EQ(Changed(1, 0), m_listener.log.back());
    EXPECT_NEAR(200.0f, m_joystick->screenOffset().x, 1e-3f);
    EXPECT_EQ(Vector3(500, 300, 0), m_joystick->initialMousePress());
    // Back to 30 px: the dead zone no longer applies in this press.
    ui.MoveStep(530, 300);
    // 30 px of the 200 px rim is 0.15, reported in full although 30 is less than 50.
    EXPECT_EQ(Changed(0.15f, 0), m_listener.log.back());
    ui.UpStep(530, 300);
    EXPECT_EQ("Stop", m_listener.log.back());
}

TEST_F(VirtualJoystickTest, WithoutDeadZoneOnlyOnFirstDragReturningInsideSendsZero)
{
    m_joystick->SetDeadZoneOnlyOnFirstDrag(false);
    auto& ui = m_world.ui;
    ui.DownStep(500, 300);
    // 100 px upwards leaves the dead zone and gives 100 / 200 = 0.5 on y.
    ui.MoveStep(500, 400);
    EXPECT_EQ(Changed(0, 0.5f), m_listener.log.back());
    // Back at 30 px the dead zone applies again, so the value is zero and not the 0.15 that the
    // default setting gives.
    ui.MoveStep(500, 330);
    EXPECT_EQ(Changed(0, 0), m_listener.log.back());
}

TEST_F(VirtualJoystickTest, FollowInputPullsTheBaseAfterTheFinger)
{
    m_joystick->SetFollowInput(true);
    auto& ui = m_world.ui;
    ui.DownStep(500, 300);
    // The finger is 300 px from the base, 100 px beyond the rim, so the base moves those 100 px,
    // from x 500 to 600.
    ui.MoveStep(800, 300);
    // The base is pulled to 200 px from the finger.
    EXPECT_NEAR(600.0f, m_joystick->initialMousePress().x, 1e-3f);
}

TEST_F(VirtualJoystickTest, DisablingInputDuringAPressStopsAndHidesUntilEnabledAgain)
{
    GameObject* canvasObject = GameObject::Create("JoyCanvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    GameObject* base = GameObject::Create("Base", canvasObject->transform());
    GameObject* handle = GameObject::Create("Handle", canvasObject->transform());
    m_joystick->RegisterUIVisuals(base, handle, canvas);
    auto& ui = m_world.ui;
    ui.DownStep(500, 300);
    EXPECT_TRUE(base->activeSelf());
    // Stop is sent at once, without waiting for the finger to lift, so that the listener is not
    // left in a started state.
    m_joystick->ToggleInputEnabled(false);
    EXPECT_EQ((Log{"Start", "Stop"}), m_listener.log);
    EXPECT_FALSE(base->activeSelf());
    EXPECT_FALSE(handle->activeSelf());
    ui.UpStep(500, 300);
    ui.DownStep(500, 300);
    EXPECT_EQ((Log{"Start", "Stop"}), m_listener.log);
    // The press made while input was off ends here, so the next Start comes from a fresh press.
    ui.UpStep(500, 300);
    m_joystick->ToggleInputEnabled(true);
    ui.DownStep(500, 300);
    EXPECT_EQ((Log{"Start", "Stop", "Start"}), m_listener.log);
}

TEST_F(VirtualJoystickTest, ResetStickPositionSendsZeroAndMovesThePress)
{
    auto& ui = m_world.ui;
    ui.DownStep(500, 300);
    ui.MoveStep(600, 300);
    m_joystick->ResetStickPosition();
    EXPECT_EQ(Changed(0, 0), m_listener.log.back());
    // The base has moved to where the finger is, which makes the zero deflection agree with the
    // finger's position.
    EXPECT_EQ(Vector3(600, 300, 0), m_joystick->initialMousePress());
}

TEST_F(VirtualJoystickTest, DisablingDuringAPressSendsStop)
{
    auto& ui = m_world.ui;
    ui.DownStep(500, 300);
    // This disables the component, not just its input. The press is ended too, so mouseDown reads
    // false although the finger is still down.
    m_joystick->SetEnabled(false);
    EXPECT_EQ((Log{"Start", "Stop"}), m_listener.log);
    EXPECT_FALSE(m_joystick->mouseDown());
}

TEST_F(VirtualJoystickTest, DeregisteringDuringAPressSilencesTheControl)
{
    auto& ui = m_world.ui;
    ui.DownStep(500, 300);
    // After this the listener gets nothing, not even the Stop that would match its Start.
    m_joystick->DeregisterControllble();
    ui.MoveStep(600, 300);
    ui.UpStep(600, 300);
    EXPECT_EQ((Log{"Start"}), m_listener.log);
}

TEST(VirtualJoystickStart, TakesAListenerFromItsOwnObjectAndJoinsAPressInProgress)
{
    legacytest::LegacyWorld world;
    // The press begins before the joystick exists, so the joystick has to notice in its first
    // frame that a finger is already down.
    world.ui.DownStep(500, 300);
    GameObject* go = GameObject::Create("Joystick");
    auto* listener = go->AddComponent<JoyListener>();
    auto* joystick = go->AddComponent<VirtualJoystick>();
    world.ui.Step();
    EXPECT_TRUE(joystick->inputEnabled());
    EXPECT_TRUE(joystick->mouseDown());
    EXPECT_EQ((Log{"Start"}), listener->log);
}
