/*
 * Checks the control that reports how far the finger moved since the frame before, and which kinds
 * of control send their listeners the scaled output. Pointer events injected into the
 * ControlsWorld take effect at its next step, where the touch area takes the press and the control
 * follows the pointer. The parameterized test builds each kind of control through a factory, gives
 * them all the same drag and compares the last value heard.
 */
#include "toolkit/controls/VQDragControl.h"

#include "ControlsTestHelpers.h"

#include "toolkit/controls/VQOffsetControl.h"
#include "toolkit/controls/VQVirtualJoystick.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using controlstest::Changed;
using controlstest::ControlsWorld;
using controlstest::RecordingListener;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using VQGameplay::VQControlBase;
using Log = std::vector<std::string>;

namespace {

class DragControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_drag = GameObject::Create("Drag")->AddComponent<VQGameplay::VQDragControl>();
        m_drag->RegisterControllable(&m_listener);
    }

    // Declared before the world and so destroyed after it: a test may end with the control still
    // pressed and the listener registered.
    RecordingListener m_listener;
    ControlsWorld m_ui;
    VQGameplay::VQDragControl* m_drag = nullptr;
};

struct ScaleCase
{
    const char* name;
    // Adds the control to the given object and sets its outputScale there, while the concrete type
    // is still known.
    std::function<VQControlBase*(GameObject*)> make;
    // What the listener hears for a drag of a tenth of the screen width
    // (128 px, which is also the joystick's radius) with outputScale 3.
    Vector2 heard;
};

void PrintTo(const ScaleCase& c, std::ostream* os)
{
    *os << c.name;
}

class ControlOutputScale : public ::testing::TestWithParam<ScaleCase>
{
protected:
    RecordingListener m_listener;
    ControlsWorld m_ui;
};

} // namespace

TEST_F(DragControlTest, ReportsTheMovementOfEachFrameInScreenWidths)
{
    m_ui.DownStep(100, 100);
    m_ui.MoveStep(164, 100); // 64 px: 0.05 of the width
    // 36 - 100 = -64 px, divided by the screen's width on this axis too: -0.05.
    m_ui.MoveStep(164, 36);
    m_ui.Step(); // no movement: back to zero
    m_ui.Step(); // still zero: no change
    m_ui.UpStep(164, 36);
    EXPECT_EQ((Log{"Start", Changed(0.05f, 0), Changed(0, -0.05f), Changed(0, 0), "Stop"}), m_listener.log);
    // The press position has gone along with the finger instead of staying at (100, 100).
    EXPECT_EQ(Vector3(164, 36, 0), m_drag->PressPosition());
}

TEST_F(DragControlTest, TinyMovementsIgnoreTheDeadZoneSettings)
{
    // Far above the movement below, 1.28 / 1280 = 0.001, which a dead zone in force would swallow.
    m_drag->Settings().deadZoneMin = 0.5f;
    m_ui.DownStep(100, 100);
    m_ui.MoveStep(101.28f, 100); // a thousandth of the width
    EXPECT_EQ((Log{"Start", Changed(0.001f, 0)}), m_listener.log);
}

TEST_P(ControlOutputScale, JoystickListenersHearRawValuesTheOthersScaledOnes)
{
    const ScaleCase& c = GetParam();
    VQControlBase* control = c.make(GameObject::Create(c.name));
    control->RegisterControllable(&m_listener);
    m_ui.DownStep(200, 200);
    m_ui.MoveStep(328, 200);
    // The Start and one change. Without the change there is no value in last worth comparing, so
    // the test ends here.
    ASSERT_EQ(2u, m_listener.log.size());
    EXPECT_NEAR(c.heard.x, m_listener.last.x, 1e-6f);
    EXPECT_NEAR(c.heard.y, m_listener.last.y, 1e-6f);
    // Stored scaled whatever is sent.
    EXPECT_NEAR(3.0f * control->RawOutput().x, control->ScaledOutput().x, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ControlOutputScale,
    ::testing::Values(ScaleCase{"Joystick",
                                [](GameObject* go) -> VQControlBase* {
                                    auto* c = go->AddComponent<VQGameplay::VQVirtualJoystick>();
                                    // The drag takes the stick to its rim, a raw output of 1. The
                                    // listener hears that 1, not the stored 3.
                                    c->Settings().outputScale = 3.0f;
                                    return c;
                                },
                                {1.0f, 0}},
                      ScaleCase{"Drag",
                                [](GameObject* go) -> VQControlBase* {
                                    auto* c = go->AddComponent<VQGameplay::VQDragControl>();
                                    // 128 / 1280 = 0.1 of the width, heard as 0.1 * 3 = 0.3.
                                    c->Settings().outputScale = 3.0f;
                                    return c;
                                },
                                {0.3f, 0}},
                      ScaleCase{"Offset",
                                [](GameObject* go) -> VQControlBase* {
                                    auto* c = go->AddComponent<VQGameplay::VQOffsetControl>();
                                    c->Settings().outputScale = 3.0f;
                                    return c;
                                },
                                {0.3f, 0}}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });
