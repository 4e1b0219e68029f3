/*
 * Covers the conversion of pointer positions from pixels to inches by way of the screen density.
 * Configure turns the screen width and the density into scalers, with 217 standing in when the
 * density is zero, and later reads divide by those stored values. The tests therefore call
 * Configure after each density they want used, and one of them leaves it out to show that the old
 * scalers stay.
 */
#include "toolkit/controls/ControlUtils.h"

#include "ControlsTestHelpers.h"

#include "toolkit/controls/VQOffsetControl.h"

#include <gtest/gtest.h>

#include <limits>

using controlstest::ControlsWorld;
using engine::Screen;
using engine::Vector3;
using VQGameplay::ControlUtils;

namespace {

// The density is process-wide; put it back.
class ControlUtilsTest : public ::testing::Test
{
protected:
    // The density has to be restored before Configure, which computes the shared scalers from it.
    void TearDown() override
    {
        Screen::SetDpi(m_savedDpi);
        ControlUtils::Configure();
    }

    // Read while the fixture is constructed, before a test body can change the density.
    const float m_savedDpi = Screen::dpi();
    ControlsWorld m_ui;
};

// Pairs the density the screen reports with the one the scalers must be based on.
struct DensityCase
{
    float reported;
    float used;
};

} // namespace

TEST_F(ControlUtilsTest, ScalersAreTheScreenWidthInInchesOfTheDensityOr217)
{
    const DensityCase cases[] = {
        {0.0f, 217.0f},
        // Zero within the float tolerance.
        {std::numeric_limits<float>::denorm_min(), 217.0f},
        {96.0f, 96.0f},
        {326.0f, 326.0f},
    };
    for (const DensityCase& c : cases)
    {
        SCOPED_TRACE(c.reported);
        Screen::SetDpi(c.reported);
        ControlUtils::Configure();
        EXPECT_TRUE(ControlUtils::hasConfigured());
        // Both from the width: uniform scaling.
        EXPECT_FLOAT_EQ(1280.0f / c.used, ControlUtils::xScreenScaler());
        EXPECT_FLOAT_EQ(1280.0f / c.used, ControlUtils::yScreenScaler());
    }
}

TEST_F(ControlUtilsTest, ScaledPositionsDivideThePointerAndKeepTheirFirstConfiguration)
{
    Screen::SetDpi(0.0f);
    ControlUtils::Configure();
    m_ui.DownStep(640, 360);
    // 1280 px at 217 dpi is 5.898... inches wide.
    const float scaler = 1280.0f / 217.0f;
    EXPECT_EQ(Vector3(640 / scaler, 360 / scaler, 0), ControlUtils::GetScaledMousePos());

    // Neither a new density nor a new screen size is read again by itself.
    Screen::SetDpi(96.0f);
    controlstest::ScreenSize wider(2560, 720);
    EXPECT_EQ(Vector3(640 / scaler, 360 / scaler, 0), ControlUtils::GetScaledMousePos());
}

TEST_F(ControlUtilsTest, AControlAskingForDensityUnitsPressesInThem)
{
    Screen::SetDpi(0.0f);
    ControlUtils::Configure();
    auto* control = engine::GameObject::Create("Offset")->AddComponent<VQGameplay::VQOffsetControl>();
    control->Settings().useDPI = true;
    m_ui.DownStep(640, 360);
    const float scaler = 1280.0f / 217.0f;
    // The scaler is 5.8986, so the press at (640, 360) is stored as about (108.5, 61.03).
    EXPECT_EQ(Vector3(640 / scaler, 360 / scaler, 0), control->PressPosition());
}
