/*
 * Checks the vertical field of view chosen for a window's aspect ratio, by converting it back to a
 * horizontal one and comparing that with the 16:9 reference, or by expecting the authored 60
 * degrees unchanged.
 */
#include "game/camera/PortraitFieldOfView.h"

#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using Grondal::Gameplay::PortraitFieldOfView;

namespace {

// Takes and returns degrees. The aspect ratio scales the tangent of the half angle, not the angle
// itself.
float HorizontalFieldOfView(float vertical, float aspect)
{
    return 2.0f * std::atan(std::tan(vertical * 0.5f * engine::Mathf::Deg2Rad) * aspect) *
           engine::Mathf::Rad2Deg;
}

struct AspectCase
{
    const char* name;
    float width;
    float height;
    bool keepsHorizontal; // else keeps the authored vertical 60 degrees
};

class PortraitFieldOfViewTest : public ::testing::TestWithParam<AspectCase>
{
};

// Narrower than 16:9, the horizontal field of view is that of 16:9 at the
// authored 60 degrees vertical (about 91.5 degrees); at 16:9 or wider the
// authored vertical one stands.
TEST_P(PortraitFieldOfViewTest, NarrowWindowsKeepTheHorizontalFieldOfViewOfSixteenByNine)
{
    const AspectCase& c = GetParam();
    const float aspect = c.width / c.height;
    const float vertical = PortraitFieldOfView::FieldOfViewFor(60.0f, aspect);
    // For 1024x768 the vertical angle has to open to about 75.2 degrees to give the same
    // horizontal view as 60 degrees at 16:9.
    if (c.keepsHorizontal)
        EXPECT_NEAR(HorizontalFieldOfView(vertical, aspect), HorizontalFieldOfView(60.0f, 16.0f / 9.0f),
                    1e-3f);
    else
        EXPECT_FLOAT_EQ(vertical, 60.0f);
}

// 1280x720 sits exactly on the boundary and must count as wide. The names become part of the test
// names, where GoogleTest wants letters and digits, hence "16By9".
INSTANTIATE_TEST_SUITE_P(Windows, PortraitFieldOfViewTest,
                         ::testing::Values(AspectCase{"Landscape16By9", 1280, 720, false},
                                           AspectCase{"UltraWide", 2560, 1080, false},
                                           AspectCase{"Landscape4By3", 1024, 768, true},
                                           AspectCase{"Square", 800, 800, true},
                                           AspectCase{"PhoneUpright", 720, 1280, true},
                                           AspectCase{"TallPhoneUpright", 1080, 2400, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
