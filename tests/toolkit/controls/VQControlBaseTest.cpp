/*
 * Checks how a control keeps its listeners and its press: who is notified, in which order, and
 * what happens when the list or a listener changes in the middle of a notification. The tests
 * drive a joystick by hand, with ProcessInput for presses and releases and UpdateControl for the
 * finger's position, so no frame has to be stepped. The listeners write into one shared log with
 * their label in front, so a single comparison covers the calls and their order across listeners.
 */
#include "toolkit/controls/VQControlBase.h"

#include "ControlsTestHelpers.h"

#include "toolkit/controls/ControlUtils.h"
#include "toolkit/controls/VQVirtualJoystick.h"

#include <gtest/gtest.h>

using controlstest::Changed;
using controlstest::ListenerComponent;
using controlstest::RecordingListener;
using engine::GameObject;
using engine::Object;
using engine::Vector3;
using VQGameplay::TouchArea;
using VQGameplay::VQVirtualJoystick;
using Log = std::vector<std::string>;

namespace {

// The using-declaration makes UpdateControl public, so a test can pass the finger's position and
// the screen width itself.
class TestJoystick : public VQVirtualJoystick
{
public:
    using VQVirtualJoystick::UpdateControl;
};

constexpr float SCREEN_WIDTH = 1280.0f;
constexpr TouchArea::PressType DOWN = TouchArea::PressType::DOWN;
constexpr TouchArea::PressType UP = TouchArea::PressType::UP;

// A joystick (radius 128 px) and listeners that write into one shared log.
class ControlBaseTest : public ::testing::Test
{
protected:
    void SetUp() override { m_joystick = GameObject::Create("Joystick")->AddComponent<TestJoystick>(); }

    // Pressing at the origin makes a position given to UpdateControl equal to the offset from the
    // press.
    void Press() { m_joystick->ProcessInput(DOWN, Vector3::zero()); }
    void Release() { m_joystick->ProcessInput(UP, Vector3::zero()); }
    // Half a radius right: output (0.5, 0).
    void Deflect() { m_joystick->UpdateControl({64, 0, 0}, SCREEN_WIDTH); }

    // Before the world: a control still pressed at teardown stops them.
    Log m_log;
    // These hold a pointer to m_log and so follow it: members are destroyed in reverse order, the
    // world first, then the listeners, then the log.
    RecordingListener m_a{&m_log, "A"};
    RecordingListener m_b{&m_log, "B"};
    RecordingListener m_c{&m_log, "C"};
    engine::World m_world;
    controlstest::ScreenSize m_screen{1280, 720};
    TestJoystick* m_joystick = nullptr;
};

} // namespace

TEST_F(ControlBaseTest, ListenersHearStartChangesAndStopInRegistrationOrder)
{
    m_joystick->RegisterControllable(&m_a);
    m_joystick->RegisterControllable(&m_b);
    Press();
    Deflect();
    Release();
    EXPECT_EQ(
        (Log{"A.Start", "B.Start", "A." + Changed(0.5f, 0), "B." + Changed(0.5f, 0), "A.Stop", "B.Stop"}),
        m_log);
}

TEST_F(ControlBaseTest, RegisteringDuringAPressStartsTheListenerAtOnceEvenTwice)
{
    m_joystick->RegisterControllable(&m_a);
    Press();
    m_log.clear();
    m_joystick->RegisterControllable(&m_b);
    m_joystick->RegisterControllable(&m_b);
    EXPECT_EQ((Log{"B.Start", "B.Start"}), m_log);
    EXPECT_EQ((std::vector<IVirtualControllable*>{&m_a, &m_b}), m_joystick->Controllables());

    // One entry: one notification each.
    m_log.clear();
    Deflect();
    EXPECT_EQ((Log{"A." + Changed(0.5f, 0), "B." + Changed(0.5f, 0)}), m_log);
}

TEST_F(ControlBaseTest, RegisteringWhileIdleSendsNothingAndDeregisteringAlwaysStops)
{
    m_joystick->RegisterControllable(&m_a);
    EXPECT_TRUE(m_log.empty());
    m_joystick->DeregisterControllable(&m_a);
    // Also for a listener that was never registered.
    m_joystick->DeregisterControllable(&m_b);
    EXPECT_EQ((Log{"A.Stop", "B.Stop"}), m_log);
    EXPECT_TRUE(m_joystick->Controllables().empty());

    // The list is empty, so this press reaches nobody and the log keeps its two lines.
    Press();
    EXPECT_EQ((Log{"A.Stop", "B.Stop"}), m_log);
}

TEST_F(ControlBaseTest, ListenersMayRegisterAndDeregisterInsideANotification)
{
    m_joystick->RegisterControllable(&m_a);
    m_joystick->RegisterControllable(&m_b);
    m_a.onNotify = [&](const std::string&) {
        // Cleared first, because the calls below that remove and add A notify it again, and the
        // hook would otherwise call itself without end.
        m_a.onNotify = nullptr;
        m_joystick->DeregisterControllable(&m_b);
        m_joystick->RegisterControllable(&m_c);
        m_joystick->DeregisterControllable(&m_a);
        m_joystick->RegisterControllable(&m_a);
    };
    Press();
    // B was removed before its turn and hears only its Stop; C and A (again)
    // joined during the press, so Register started them; the walk itself
    // reaches neither newcomer.
    EXPECT_EQ((Log{"A.Start", "B.Stop", "C.Start", "A.Stop", "A.Start"}), m_log);

    m_log.clear();
    Deflect();
    // A was taken out and added again, so it has lost its place at the front and now comes after
    // C.
    EXPECT_EQ((Log{"C." + Changed(0.5f, 0), "A." + Changed(0.5f, 0)}), m_log);
}

TEST_F(ControlBaseTest, ANotificationRaisedInsideAnotherFinishesBoth)
{
    m_joystick->RegisterControllable(&m_a);
    m_joystick->RegisterControllable(&m_b);
    Press();
    m_log.clear();
    // A releases the joystick from inside the change notification.
    m_a.onNotify = [&](const std::string&) {
        m_a.onNotify = nullptr;
        Release();
    };
    Deflect();
    // A's hook runs the whole Stop round before the outer round goes on. B therefore hears its
    // Stop first and the change after it, so a listener can't rely on Stop being the last thing it
    // hears.
    EXPECT_EQ((Log{"A." + Changed(0.5f, 0), "A.Stop", "B.Stop", "B." + Changed(0.5f, 0)}), m_log);
    EXPECT_FALSE(m_joystick->MouseDown());
}

TEST_F(ControlBaseTest, ADestroyedListenerIsSkipped)
{
    auto* doomed = GameObject::Create("Doomed")->AddComponent<ListenerComponent>(&m_log, "Doomed");
    auto* kept = GameObject::Create("Kept")->AddComponent<ListenerComponent>(&m_log, "Kept");
    m_joystick->RegisterControllable(doomed);
    m_joystick->RegisterControllable(kept);
    Press();
    Object::DestroyImmediate(doomed->gameObject());
    // Emptied after the destruction, so only what is sent from here on is compared.
    m_log.clear();

    Deflect();
    Release();
    EXPECT_EQ((Log{"Kept." + Changed(0.5f, 0), "Kept.Stop"}), m_log);
    // The destroyed listener has left the list as well, not just been passed over.
    EXPECT_EQ((std::vector<IVirtualControllable*>{kept}), m_joystick->Controllables());
}

TEST_F(ControlBaseTest, AListenerDestroyedDuringANotificationIsSkippedInIt)
{
    auto* first = GameObject::Create("First")->AddComponent<ListenerComponent>(&m_log, "First");
    auto* second = GameObject::Create("Second")->AddComponent<ListenerComponent>(&m_log, "Second");
    m_joystick->RegisterControllable(first);
    m_joystick->RegisterControllable(second);
    m_joystick->RegisterControllable(&m_a);
    first->onNotify = [&](const std::string&) {
        first->onNotify = nullptr;
        // Second goes after the round has begun but before its turn; the round must pass over it
        // and still reach A.
        Object::DestroyImmediate(second->gameObject());
    };
    Press();
    EXPECT_EQ((Log{"First.Start", "A.Start"}), m_log);
}

TEST_F(ControlBaseTest, DestroyingAPressedControlStopsItsListeners)
{
    m_joystick->RegisterControllable(&m_a);
    Press();
    Deflect();
    m_log.clear();
    Object::DestroyImmediate(m_joystick->gameObject());
    // Only a Stop is sent, with no change back to zero before it, although the stick was
    // deflected.
    EXPECT_EQ((Log{"A.Stop"}), m_log);
}

TEST_F(ControlBaseTest, ASecondDownMovesThePressAndStartsAgain)
{
    m_joystick->RegisterControllable(&m_a);
    m_joystick->ProcessInput(DOWN, {10, 20, 0});
    // There is no UP in between: the listener hears Start twice in a row and must cope with that.
    m_joystick->ProcessInput(DOWN, {30, 40, 0});
    EXPECT_EQ((Log{"A.Start", "A.Start"}), m_log);
    EXPECT_EQ(Vector3(30, 40, 0), m_joystick->PressPosition());
}

TEST_F(ControlBaseTest, TextFormOfAnIdleAndOfAPressedControl)
{
    EXPECT_EQ("MouseDown: False\n"
              "Press Position: (0, 0, 0)\n"
              "Raw Output: (0.00, 0.00)\n"
              "Scaled Output: (0.00, 0.00)\n"
              "Output Magnitude: 0.00\n",
              m_joystick->ToString());

    m_joystick->Settings().outputScale = 2.0f;
    m_joystick->ProcessInput(DOWN, {12.4f, 7.6f, 0});
    // An offset of (-32, -96) from the press: (-0.25, -0.75), scaled (-0.5, -1.5).
    m_joystick->UpdateControl({12.4f - 32, 7.6f - 96, 0}, SCREEN_WIDTH);
    // The press position is rounded to whole pixels, 12.4 to 12 and 7.6 to 8. The magnitude
    // belongs to the scaled output: the root of 0.25 + 2.25 is 1.58, where the raw output would
    // give 0.79.
    EXPECT_EQ("MouseDown: True\n"
              "Press Position: (12, 8, 0)\n"
              "Raw Output: (-0.25, -0.75)\n"
              "Scaled Output: (-0.50, -1.50)\n"
              "Output Magnitude: 1.58\n",
              m_joystick->ToString());
}
