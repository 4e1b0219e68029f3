/*
 * Checks the control that reports how far the finger is from where it went down, in screen widths
 * on both axes. The fixture registers a recording listener, and injected pointer events drive the
 * control one frame per step.
 */
#include "toolkit/controls/VQOffsetControl.h"

#include "ControlsTestHelpers.h"

#include <gtest/gtest.h>

using controlstest::Changed;
using controlstest::ControlsWorld;
using controlstest::RecordingListener;
using engine::GameObject;
using engine::Vector3;
using Log = std::vector<std::string>;

namespace {

class OffsetControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_offset = GameObject::Create("Offset")->AddComponent<VQGameplay::VQOffsetControl>();
        m_offset->RegisterControllable(&m_listener);
    }

    RecordingListener m_listener;
    ControlsWorld m_ui;
    VQGameplay::VQOffsetControl* m_offset = nullptr;
};

} // namespace

TEST_F(OffsetControlTest, ReportsTheOffsetFromThePressInScreenWidths)
{
    m_ui.DownStep(640, 360);
    m_ui.MoveStep(768, 360);
    m_ui.MoveStep(640, 104);
    m_ui.UpStep(640, 104);
    // (768 - 640) / 1280 = 0.1, then (104 - 360) / 1280 = -0.2. The second is measured from the
    // press, not from the frame before.
    EXPECT_EQ((Log{"Start", Changed(0.1f, 0), Changed(0, -0.2f), "Stop"}), m_listener.log);
    // The press point stays put.
    EXPECT_EQ(Vector3(640, 360, 0), m_offset->PressPosition());
}

TEST_F(OffsetControlTest, InsideTheDeadZoneTheLastOutputStands)
{
    // Dead zone 0.05: an offset of at most 0.025 widths, 32 px, is ignored.
    m_ui.DownStep(640, 360);
    m_ui.MoveStep(672, 360);
    EXPECT_EQ((Log{"Start"}), m_listener.log);
    m_ui.MoveStep(768, 360);
    // Only 10 px from the press, so inside the dead zone again: no zero is sent and the 0.1 stays.
    m_ui.MoveStep(650, 360);
    EXPECT_EQ((Log{"Start", Changed(0.1f, 0)}), m_listener.log);
    EXPECT_NEAR(0.1f, m_offset->RawOutput().x, 1e-6f);
}

TEST_F(OffsetControlTest, TheOuterLimitIsNotUsed)
{
    m_ui.DownStep(0, 0);
    m_ui.MoveStep(1280, 0);
    EXPECT_EQ((Log{"Start", Changed(1, 0)}), m_listener.log);
}
