/*
 * Covers the scalar helpers: approximate comparison, rounding, interpolation, wrapping of ranges
 * and angles, damping, powers of two and noise. Results that must be exact use EXPECT_EQ, and
 * those subject to rounding use EXPECT_FLOAT_EQ, which allows four units in the last place. The
 * damping tests run frame by frame and feed value and velocity back in, because SmoothDamp keeps
 * its state in the caller's variables.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(Mathf, ApproximatelyIsRelativeWithADenormalFloor)
{
    struct Case
    {
        float a;
        float b;
        bool expected;
    };
    const Case cases[] = {
        {1.0f, 1.0f, true},
        // One float step at 1 (1.2e-7) is inside the relative 1e-6.
        {1.0f, std::nextafter(1.0f, 2.0f), true},
        {1.0f, 1.00001f, false},
        {-1.0f, -1.0000005f, true},
        // The tolerance grows with the values: 1e-6 * 1e6 = 1.
        {1e6f, 1e6f + 0.5f, true},
        {1e6f, 1e6f + 2.0f, false},
        // Near zero only a few denormals count: 8 * 1.4e-45 = 1.1e-44.
        {0.0f, 0.0f, true},
        {0.0f, Mathf::Epsilon, true},
        {0.0f, 1e-40f, false},
        {0.0f, 1e-7f, false},
        {1.0f, -1.0f, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.expected, Mathf::Approximately(c.a, c.b)) << c.a << " vs " << c.b;
        // Swapping the arguments must not change the answer, so the tolerance cannot depend on
        // just one of them.
        EXPECT_EQ(c.expected, Mathf::Approximately(c.b, c.a)) << c.b << " vs " << c.a;
    }
}

TEST(Mathf, RoundingSendsHalvesToEven)
{
    struct Case
    {
        float value;
        int expected;
    };
    // 0.49999997 is the float just below 0.5. Adding 0.5 and taking the floor would give 1,
    // because the sum rounds up to 1.0f. At 1e6 + 0.5 the tie goes down to the even 1000000.
    const Case cases[] = {
        {2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {-3.5f, -4}, {0.5f, 0},        {1.5f, 2},
        {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}, {-0.5f, 0},  {0.49999997f, 0}, {1e6f + 0.5f, 1000000},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.expected, Mathf::RoundToInt(c.value)) << c.value;
        EXPECT_EQ(static_cast<float>(c.expected), Mathf::Round(c.value)) << c.value;
    }
}

TEST(Mathf, FloorCeilAndSign)
{
    // Floor and ceiling differ from truncation on opposite sides of zero: truncating -0.5 would
    // give 0, but its floor is -1.
    EXPECT_EQ(-1, Mathf::FloorToInt(-0.5f));
    EXPECT_EQ(0, Mathf::CeilToInt(-0.5f));
    EXPECT_EQ(2, Mathf::CeilToInt(1.0001f));
    // Zero counts as positive, so callers cannot use Sign to detect it.
    EXPECT_EQ(1.0f, Mathf::Sign(0.0f));
    EXPECT_EQ(-1.0f, Mathf::Sign(-0.001f));
}

TEST(Mathf, ClampAndLerpFamily)
{
    EXPECT_EQ(0.0f, Mathf::Clamp01(-3.0f));
    EXPECT_EQ(7, Mathf::Clamp(9, 2, 7));
    EXPECT_EQ(10.0f, Mathf::Lerp(0.0f, 10.0f, 1.5f));
    EXPECT_EQ(15.0f, Mathf::LerpUnclamped(0.0f, 10.0f, 1.5f));
    // (3 - 2) / (6 - 2) = 0.25.
    EXPECT_EQ(0.25f, Mathf::InverseLerp(2.0f, 6.0f, 3.0f));
    EXPECT_EQ(1.0f, Mathf::InverseLerp(2.0f, 6.0f, 9.0f));
    // With equal ends the division would be 0 / 0; the result is 0 instead of NaN.
    EXPECT_EQ(0.0f, Mathf::InverseLerp(4.0f, 4.0f, 4.0f));
    // 3t^2 - 2t^3 at t = 0.25 is 0.15625.
    EXPECT_FLOAT_EQ(10.0f + 0.15625f * 10.0f, Mathf::SmoothStep(10.0f, 20.0f, 0.25f));
    EXPECT_EQ(20.0f, Mathf::SmoothStep(10.0f, 20.0f, 3.0f));
}

TEST(Mathf, RepeatAndPingPong)
{
    EXPECT_FLOAT_EQ(1.5f, Mathf::Repeat(7.5f, 3.0f));
    // Negative input wraps upwards: -1 + 3 = 2, where std::fmod would return -1.
    EXPECT_FLOAT_EQ(2.0f, Mathf::Repeat(-1.0f, 3.0f));
    EXPECT_FLOAT_EQ(0.0f, Mathf::Repeat(6.0f, 3.0f));
    // The path goes up to 3 and back down within a period of 6, so 5 is two steps into the way
    // back: 3 - 2 = 1.
    EXPECT_FLOAT_EQ(1.0f, Mathf::PingPong(5.0f, 3.0f));
    EXPECT_FLOAT_EQ(2.0f, Mathf::PingPong(2.0f, 3.0f));
    EXPECT_FLOAT_EQ(0.0f, Mathf::PingPong(6.0f, 3.0f));
}

TEST(Mathf, AnglesTakeTheShortWayRound)
{
    EXPECT_FLOAT_EQ(20.0f, Mathf::DeltaAngle(350.0f, 10.0f));
    EXPECT_FLOAT_EQ(-20.0f, Mathf::DeltaAngle(10.0f, 350.0f));
    // Half a turn is equally far both ways, and the positive direction is returned.
    EXPECT_FLOAT_EQ(180.0f, Mathf::DeltaAngle(0.0f, 180.0f));
    EXPECT_FLOAT_EQ(-90.0f, Mathf::DeltaAngle(720.0f, -90.0f));
    // Halfway along the 20-degree difference is 350 + 10 = 360, and the result is not wrapped back
    // to 0.
    EXPECT_FLOAT_EQ(360.0f, Mathf::LerpAngle(350.0f, 10.0f, 0.5f));
    EXPECT_FLOAT_EQ(355.0f, Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f));
    // The step of 30 exceeds the 20 degrees left, so the result is the target as it was given, 10
    // and not 370.
    EXPECT_FLOAT_EQ(10.0f, Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f));
    EXPECT_FLOAT_EQ(3.0f, Mathf::MoveTowards(1.0f, 5.0f, 2.0f));
    EXPECT_FLOAT_EQ(5.0f, Mathf::MoveTowards(1.0f, 5.0f, 7.0f));
}

TEST(Mathf, SmoothDampApproachesWithoutOvershoot)
{
    float value = 0.0f;
    float velocity = 0.0f;
    float previous = value;
    for (int frame = 0; frame < 120; ++frame)
    {
        // Velocity is read and updated by each call and has to survive from frame to frame, since
        // the motion starts from rest and builds up speed.
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        EXPECT_GE(value, previous);
        EXPECT_LE(value, 10.0f);
        previous = value;
    }
    // Two seconds is several smooth times: essentially there.
    EXPECT_NEAR(10.0f, value, 0.01f);

    // Rushing in at 1000 units/s, the step would land near 82; it stops on the target with no speed left.
    velocity = 1000.0f;
    EXPECT_EQ(10.0f, Mathf::SmoothDamp(0.0f, 10.0f, velocity, 1.0f, Mathf::Infinity, 0.1f));
    EXPECT_EQ(0.0f, velocity);
}

TEST(Mathf, SmoothDampRespectsMaxSpeed)
{
    float value = 0.0f;
    float velocity = 0.0f;
    const float dt = 1.0f / 60.0f;
    for (int frame = 0; frame < 60; ++frame)
    {
        // Ten smooth times pass in this second, so without the limit of 5 the value would end
        // close to 100.
        value = Mathf::SmoothDamp(value, 100.0f, velocity, 0.1f, 5.0f, dt);
    }
    // At most 5 units per second for one second.
    EXPECT_LE(value, 5.0f + 1e-3f);
    // The lower bound shows that the limit does not stall the motion, with some room for the start
    // from rest.
    EXPECT_GT(value, 4.0f);
}

TEST(Mathf, PowersOfTwo)
{
    EXPECT_TRUE(Mathf::IsPowerOfTwo(1));
    EXPECT_TRUE(Mathf::IsPowerOfTwo(1024));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(6));
    // Zero and negative numbers are not powers of two, even where a single-bit test might suggest
    // otherwise.
    EXPECT_FALSE(Mathf::IsPowerOfTwo(-8));
    EXPECT_EQ(8, Mathf::NextPowerOfTwo(5));
    EXPECT_EQ(8, Mathf::NextPowerOfTwo(8));
    EXPECT_EQ(1, Mathf::NextPowerOfTwo(1));
    EXPECT_EQ(0, Mathf::NextPowerOfTwo(0));
    // 2^30 is the largest power of two that an int can hold. Anything above it would need 2^31, so
    // the next line expects 0 in place of an overflow.
    EXPECT_EQ(1 << 30, Mathf::NextPowerOfTwo((1 << 29) + 1));
    EXPECT_EQ(0, Mathf::NextPowerOfTwo((1 << 30) + 1));
    EXPECT_EQ(4, Mathf::ClosestPowerOfTwo(5));
    EXPECT_EQ(8, Mathf::ClosestPowerOfTwo(7));
    // 3 is as far from 2 as from 4, and the tie goes up, as it does for 6 between 4 and 8.
    EXPECT_EQ(4, Mathf::ClosestPowerOfTwo(3));
    EXPECT_EQ(8, Mathf::ClosestPowerOfTwo(6));
}

TEST(Mathf, PerlinNoiseIsSmoothDeterministicAndInRange)
{
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 300; ++i)
    {
        for (int j = 0; j < 300; ++j)
        {
            // The uneven steps sample many positions within the noise cells, and the offsets bring
            // in negative coordinates as well.
            const float x = static_cast<float>(i) * 0.173f - 20.0f;
            const float y = static_cast<float>(j) * 0.131f - 15.0f;
            const float value = Mathf::PerlinNoise(x, y);
            ASSERT_GE(value, 0.0f);
            ASSERT_LE(value, 1.0f);
            EXPECT_EQ(value, Mathf::PerlinNoise(x, y));
            // Gradients are bounded, so a step of 1e-3 moves the value by far less than 0.01.
            EXPECT_NEAR(value, Mathf::PerlinNoise(x + 1e-3f, y), 0.01f);
            lowest = Mathf::Min(lowest, value);
            highest = Mathf::Max(highest, value);
        }
    }
    // Not flat: it uses a good part of its range.
    EXPECT_LT(lowest, 0.25f);
    EXPECT_GT(highest, 0.75f);
    // At whole coordinates the offset to the nearest lattice corner is zero, so its gradient
    // contributes nothing and the noise sits at the middle of its range.
    EXPECT_EQ(0.5f, Mathf::PerlinNoise(3.0f, -7.0f));
    // The pattern repeats every 256 units, also for huge inputs.
    EXPECT_NEAR(Mathf::PerlinNoise(0.3f, 0.7f), Mathf::PerlinNoise(256.3f, -255.3f), 1e-4f);
    // Floats this large are whole numbers, so 0.5 is expected again. They also exceed the range of
    // int, to which a direct cast would be undefined.
    EXPECT_EQ(0.5f, Mathf::PerlinNoise(3e9f, -3e9f));
    // NaN gives the neutral middle value and does not spread into the result.
    EXPECT_EQ(0.5f, Mathf::PerlinNoise(NAN, 1.0f));
}

} // namespace
} // namespace engine
