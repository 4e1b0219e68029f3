/*
 * Checks the numeric, angle, vector, colour and text helpers against fixed values, then the
 * component that freezes game time. Most helpers are static functions called without any setup.
 * The closest-transform and TimeStopper tests create an engine::World first, because they need
 * game objects. Many cases sit on an edge, such as equal points, ties, empty input or a limit that
 * is hit exactly.
 */
#include "toolkit/math/MathHelper.h"
#include "toolkit/math/StringUtils.h"
#include "toolkit/math/TimeStopper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

using engine::Vector3;

TEST(MathHelper, RemappingHelpers)
{
    // The arguments are the value, the source range and the target range. 15 lies 1.5 times along
    // 0 to 10, which the clamped form cuts to 1 and the unclamped form keeps.
    EXPECT_FLOAT_EQ(1.0f, MathHelper::MapFloatClamped(15, 0, 10, 0, 1));
    EXPECT_FLOAT_EQ(1.5f, MathHelper::MapFloatUnclamped(15, 0, 10, 0, 1));
    EXPECT_FLOAT_EQ(0.0f, MathHelper::MapFloatClamped(-5, 0, 10, 0, 1));
    EXPECT_FLOAT_EQ(25.0f, MathHelper::Remap(0.5f, 0, 1, 0, 50));
    // (5 - 2) / (8 - 2) = 0.5. Values outside 2 to 8 stick to the nearer end.
    EXPECT_FLOAT_EQ(0.5f, MathHelper::KeyInterpolate(5, 2, 8, 0, 1));
    EXPECT_FLOAT_EQ(0.0f, MathHelper::KeyInterpolate(1, 2, 8, 0, 1));
    EXPECT_FLOAT_EQ(1.0f, MathHelper::KeyInterpolate(9, 2, 8, 0, 1));
}

TEST(MathHelper, LongPowerWrapsOnOverflow)
{
    EXPECT_EQ(1, MathHelper::LongPower(7, 0));
    EXPECT_EQ(1024, MathHelper::LongPower(2, 10));
    EXPECT_EQ(-27, MathHelper::LongPower(-3, 3));
    // 2^63 wraps to the smallest value, 2^64 to 0.
    EXPECT_EQ(std::numeric_limits<int64_t>::min(), MathHelper::LongPower(2, 63));
    EXPECT_EQ(0, MathHelper::LongPower(2, 64));
}

TEST(MathHelper, AnglesAndDirections)
{
    EXPECT_FLOAT_EQ(270.0f, MathHelper::NormalizeAngle(-90));
    EXPECT_FLOAT_EQ(0.0f, MathHelper::NormalizeAngle(720));
    // The limits are signed but the result is in 0 to 360. 350 means -10, which is inside, and 300
    // means -60, which is cut to -30 and returned as 330.
    EXPECT_FLOAT_EQ(350.0f, MathHelper::ClampAngle(350, -30, 30));
    EXPECT_FLOAT_EQ(330.0f, MathHelper::ClampAngle(300, -30, 30));
    EXPECT_FLOAT_EQ(45.0f, MathHelper::AngleBetween({0, 0}, {1, 1}));
    EXPECT_FLOAT_EQ(-45.0f, MathHelper::AngleBetween({0, 0}, {1, -1}));
    // Equal points have no direction; the angle is defined as 0.
    EXPECT_FLOAT_EQ(0.0f, MathHelper::AngleBetween({2, 2}, {2, 2}));
    // The sign comes from z, not y.
    EXPECT_FLOAT_EQ(-90.0f, MathHelper::AngleBetween3D({0, 0, 0}, {0, 1, -1}));
    EXPECT_EQ(Vector3(0, 0, 1), MathHelper::DirectionTo({0, 0, 1}, {0, 0, 5}));
    // There is no length to divide by here, so the result is the zero vector.
    EXPECT_EQ(Vector3::zero(), MathHelper::DirectionTo({1, 2, 3}, {1, 2, 3}));
    // True turns clockwise, (x, y) to (y, -x); false gives the opposite vector.
    EXPECT_EQ(Vector3(2, -1, 0), MathHelper::PerpendicularVector2D({1, 2, 0}, true));
    EXPECT_EQ(Vector3(-2, 1, 0), MathHelper::PerpendicularVector2D({1, 2, 0}, false));
    const Vector3 turned = MathHelper::RotateDirectionByAngle({1, 0, 0}, 90);
    EXPECT_NEAR(0.0f, turned.x, 1e-6f);
    EXPECT_NEAR(1.0f, turned.y, 1e-6f);
    // This one takes radians, where RotateDirectionByAngle takes degrees. The result is a flat
    // heading of length 1: the y of 5 is dropped and the length of 2 is not kept.
    const Vector3 heading = MathHelper::RotateByAngle({2, 5, 0}, engine::Mathf::PI / 2);
    EXPECT_NEAR(0.0f, heading.x, 1e-6f);
    EXPECT_FLOAT_EQ(0.0f, heading.y);
    EXPECT_NEAR(1.0f, heading.z, 1e-6f);
}

TEST(MathHelper, RoundRotation2DPicksTheNearerStepAndUpperOnATie)
{
    struct Case
    {
        float z, rounded;
    };
    // With steps of 90, 50 is nearer to 90 than to 0, 45 is a tie and goes up, and 300 is 30 from
    // 270 but 60 from 360.
    for (const Case c : {Case{50, 90}, Case{40, 0}, Case{45, 90}, Case{300, 270}})
    {
        const float z = MathHelper::RoundRotation2D(engine::Quaternion::Euler(0, 0, c.z), 90).eulerAngles().z;
        // Rounding and normalizing make an angle a hair below 360 count as 0.
        EXPECT_NEAR(c.rounded, MathHelper::NormalizeAngle(std::round(z)), 1e-3f) << c.z;
    }
}

TEST(MathHelper, LimitMagnitude)
{
    EXPECT_EQ(Vector3(3, 4, 0), MathHelper::LimitMagnitude({3, 4, 0}, 10));
    // The length is 5, so the vector is scaled by 2.5 / 5 = 0.5.
    const Vector3 limited = MathHelper::LimitMagnitude({3, 4, 0}, 2.5f);
    EXPECT_NEAR(1.5f, limited.x, 1e-6f);
    EXPECT_NEAR(2.0f, limited.y, 1e-6f);
}

TEST(MathHelper, GetClosest)
{
    const float inf = std::numeric_limits<float>::infinity();
    // An empty list has no closest point; negative infinity in the three components marks that.
    const Vector3 none = MathHelper::GetClosest({0, 0, 0}, std::vector<Vector3>{});
    EXPECT_EQ(-inf, none.x);
    EXPECT_EQ(-inf, none.y);
    EXPECT_EQ(-inf, none.z);
    // (1, 0, 0) and (-1, 0, 0) are equally close, and the earlier one wins.
    EXPECT_EQ(Vector3(1, 0, 0), MathHelper::GetClosest({0, 0, 0}, {{3, 0, 0}, {1, 0, 0}, {-1, 0, 0}}));

    engine::World world;
    auto* near = engine::GameObject::Create("Near")->transform();
    auto* far = engine::GameObject::Create("Far")->transform();
    near->SetPosition({2, 0, 0});
    far->SetPosition({5, 0, 0});
    EXPECT_EQ(near, MathHelper::GetClosest({0, 0, 0}, {far, near}, 10));
    // Near is exactly 2 away, so the limit itself is already out of range.
    EXPECT_EQ(nullptr, MathHelper::GetClosest({0, 0, 0}, {far, near}, 2));
}

TEST(MathHelper, Colours)
{
    EXPECT_EQ(engine::Color(1, 0, 0, 1), MathHelper::HexToColor("FF0000"));
    EXPECT_EQ(engine::Color::clear(), MathHelper::HexToColor("nonsense"));
    EXPECT_EQ("FF000080", MathHelper::ColorToHex(engine::Color(1, 0, 0, 128.0f / 255)));
    // The comparison with the tolerance is strict: at 0 even a colour and itself do not count as
    // equal.
    EXPECT_FALSE(MathHelper::AreColoursEqual(engine::Color::red(), engine::Color::red(), 0));
    EXPECT_TRUE(MathHelper::AreColoursEqual(engine::Color::red(), engine::Color(0.99f, 0, 0, 1), 0.02f));
    for (int i = 0; i < 20; ++i)
        EXPECT_FLOAT_EQ(1.0f, MathHelper::MakeRandomColour().a);
}

TEST(StringUtils, ConvertToConstCase)
{
    // An underscore goes where a capital follows a small letter, so the run of capitals in
    // XMLReader is not split.
    EXPECT_EQ("MY_CONST_NAME", StringUtils::ConvertToConstCase("myConstName"));
    EXPECT_EQ("HELLO_WORLD", StringUtils::ConvertToConstCase("Hello World"));
    EXPECT_EQ("XMLREADER", StringUtils::ConvertToConstCase("XMLReader"));
    EXPECT_EQ("", StringUtils::ConvertToConstCase(""));
}

TEST(TimeStopper, FreezesTimeAndRestoresTheScaleItFound)
{
    engine::World world;
    engine::Time::SetTimeScale(0.5f);
    engine::GameObject* go = engine::GameObject::Create("Stopper");
    go->AddComponent<TimeStopper>();
    EXPECT_FLOAT_EQ(0.0f, engine::Time::timeScale());
    // A change made by other code is overwritten with 0 in the next step.
    engine::Time::SetTimeScale(2.0f);
    world.Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(0.0f, engine::Time::timeScale());
    // The object goes during the next step, which brings back the 0.5 found at the start, not the
    // later 2.
    engine::Object::Destroy(go);
    world.Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(0.5f, engine::Time::timeScale());
}
