#include "toolkit/controls/TouchArea.h"

#include "ControlsTestHelpers.h"

#include "toolkit/controls/VQDragControl.h"
#include "toolkit/controls/VQVirtualJoystick.h"

#include <gtest/gtest.h>

using controlstest::ControlsWorld;
using controlstest::RecordingListener;
using engine::GameObject;
using engine::Vector3;
using VQGameplay::TouchArea;
using Log = std::vector<std::string>;

namespace {

// Every raise of the shared event, as "DOWN" or "UP".
class TouchAreaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s_events.clear();
        TouchArea::Input.Subscribe(&TouchAreaTest::Record);
    }
    void TearDown() override { TouchArea::Input.Unsubscribe(&TouchAreaTest::Record); }

    static void Record(TouchArea::PressType press)
    {
        s_events.push_back(press == TouchArea::PressType::DOWN ? "DOWN" : "UP");
    }

    static inline Log s_events;
    RecordingListener m_listener;
    ControlsWorld m_ui;
};

struct MultiTouchCase
{
    const char* name;
    bool supportMultiTouch;
    Log events;
    // Whether a press is active after the first finger's up.
    bool pressedAfterFirstUp;
    // Listener log of a joystick after the first finger's up.
    Log joystick;
};

void PrintTo(const MultiTouchCase& c, std::ostream* os)
{
    *os << c.name;
}

class TouchAreaMultiTouch : public TouchAreaTest, public ::testing::WithParamInterface<MultiTouchCase>
{
};

} // namespace

TEST_P(TouchAreaMultiTouch, SecondFingerAndFirstFingersRelease)
{
    const MultiTouchCase& c = GetParam();
    m_ui.touchArea->SetSupportMultiTouch(c.supportMultiTouch);
    auto* joystick = GameObject::Create("Joystick")->AddComponent<VQGameplay::VQVirtualJoystick>();
    joystick->RegisterControllable(&m_listener);

    m_ui.DownStep(100, 100, 0);
    m_ui.MoveStep(100, 105, 0);
    m_ui.DownStep(900, 500, 1);
    // The press position is read from the primary pointer (the first finger).
    EXPECT_EQ(c.supportMultiTouch ? Vector3(100, 105, 0) : Vector3(100, 100, 0), joystick->PressPosition());
    m_ui.UpStep(100, 105, 0);
    EXPECT_EQ(c.pressedAfterFirstUp, TouchArea::IsInputDown());
    EXPECT_EQ(c.joystick, m_listener.log);
    m_ui.UpStep(900, 500, 1);
    EXPECT_EQ(c.events, s_events);
    EXPECT_FALSE(TouchArea::IsInputDown());
}

INSTANTIATE_TEST_SUITE_P(
    Table, TouchAreaMultiTouch,
    ::testing::Values(
        // Any finger's down presses again, any finger's up releases.
        MultiTouchCase{"MultiTouch", true, {"DOWN", "DOWN", "UP", "UP"}, false, {"Start", "Start", "Stop"}},
        // Only the first finger counts.
        MultiTouchCase{"SingleTouch", false, {"DOWN", "UP"}, false, {"Start", "Stop"}}),
    [](const ::testing::TestParamInfo<MultiTouchCase>& info) { return std::string(info.param.name); });

TEST_F(TouchAreaTest, APressIsSharedByEveryAreaAndEndsWhenTheLastFingerOfItLifts)
{
    m_ui.DownStep(640, 360);
    EXPECT_TRUE(TouchArea::IsInputDown());
    m_ui.MoveStep(10, 10);
    // Released far away: the up still reaches the area that took the down.
    m_ui.UpStep(10, 10);
    EXPECT_FALSE(TouchArea::IsInputDown());
    EXPECT_EQ((Log{"DOWN", "UP"}), s_events);
}

TEST_F(TouchAreaTest, DisablingItDuringAPressReleasesEveryControl)
{
    auto* joystick = GameObject::Create("Joystick")->AddComponent<VQGameplay::VQVirtualJoystick>();
    auto* drag = GameObject::Create("Drag")->AddComponent<VQGameplay::VQDragControl>();
    RecordingListener dragListener;
    joystick->RegisterControllable(&m_listener);
    drag->RegisterControllable(&dragListener);
    m_ui.DownStep(640, 360);

    m_ui.touchArea->SetEnabled(false);
    EXPECT_FALSE(TouchArea::IsInputDown());
    EXPECT_EQ((Log{"DOWN", "UP"}), s_events);
    EXPECT_EQ((Log{"Start", "Stop"}), m_listener.log);
    EXPECT_EQ((Log{"Start", "Stop"}), dragListener.log);
    EXPECT_FALSE(joystick->MouseDown());
    drag->DeregisterControllable(&dragListener);
}

TEST_F(TouchAreaTest, DisablingItWhileIdleRaisesNothing)
{
    m_ui.touchArea->SetEnabled(false);
    EXPECT_TRUE(s_events.empty());
}

TEST_F(TouchAreaTest, PressesOutsideTheAreaAreNotSeen)
{
    // The area covers only the left half of the screen now.
    auto* rect = m_ui.touchArea->GetComponent<engine::RectTransform>();
    rect->SetAnchorMax({0.5f, 1.0f});
    m_ui.DownStep(1000, 360);
    m_ui.UpStep(1000, 360);
    EXPECT_TRUE(s_events.empty());
    m_ui.DownStep(300, 360);
    EXPECT_EQ((Log{"DOWN"}), s_events);
}
