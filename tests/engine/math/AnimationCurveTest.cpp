/*
 * Checks curves made of keys with a time, a value and an in and out tangent, joined by cubic
 * Hermite segments. The tests cover what Evaluate gives at, between and outside the keys, how the
 * key list stays sorted with one key per time, and which keys the factory methods build. Values
 * that should come back unchanged are mostly compared exactly, and computed ones with a small
 * tolerance.
 */
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;

TEST(AnimationCurve, EmptyCurveIsZeroEverywhere)
{
    const AnimationCurve curve;
    EXPECT_EQ(curve.length(), 0);
    for (const float t : {-1.0f, 0.0f, 0.5f, 3.0f})
    {
        EXPECT_EQ(curve.Evaluate(t), 0.0f) << t;
    }
}

TEST(AnimationCurve, SingleKeyHoldsItsValueEverywhere)
{
    AnimationCurve curve;
    // The steep tangents, 5 in and -5 out, must not tilt the result, since there is no second key
    // to form a segment.
    curve.AddKey(Keyframe(2.0f, 7.0f, 5.0f, -5.0f));
    for (const float t : {-10.0f, 2.0f, 2.5f, 100.0f})
    {
        EXPECT_EQ(curve.Evaluate(t), 7.0f) << t;
    }
}

TEST(AnimationCurve, ClampsToTheEndValuesOutsideItsKeys)
{
    // The slopes of 10 lie on the inner sides of the keys; outside, the end values hold and
    // nothing is extrapolated.
    const AnimationCurve curve({Keyframe(1.0f, 3.0f, 0.0f, 10.0f), Keyframe(2.0f, -4.0f, 10.0f, 0.0f)});
    EXPECT_EQ(curve.Evaluate(0.0f), 3.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 3.0f);
    EXPECT_EQ(curve.Evaluate(2.0f), -4.0f);
    EXPECT_EQ(curve.Evaluate(5.0f), -4.0f);
    // NaN falls in no segment and gives the first key's value.
    EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 3.0f);
}

TEST(AnimationCurve, PassesThroughEveryKeyAndPicksTheSegmentAroundT)
{
    // Zero tangents: each segment is smoothstep 3s² - 2s³ between its keys; at s = 0.25 that is 0.15625.
    const AnimationCurve curve({Keyframe(0.0f, 0.0f), Keyframe(1.0f, 10.0f), Keyframe(3.0f, 2.0f)});
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 10.0f);
    EXPECT_NEAR(curve.Evaluate(0.25f), 10.0f * 0.15625f, 1e-5f);
    // This lies in the segment from 1 to 3, so s = (1.5 - 1) / 2 = 0.25 and the value falls from
    // 10 by 1.25 to 8.75.
    EXPECT_NEAR(curve.Evaluate(1.5f), 10.0f - 8.0f * 0.15625f, 1e-5f);
}

TEST(AnimationCurve, SegmentUsesOutTangentOfLeftKeyAndInTangentOfRightKey)
{
    // Values 0 at both ends leave only the tangent terms: h10(s)·dt·m0 + h11(s)·dt·m1, with
    // h10(0.5) = 0.125 and h11(0.5) = -0.125. The tangents of 100 must not take part.
    struct Case
    {
        // Also the segment's length dt, because the left key is at time 0.
        float endTime = 0.0f;
        float expectedMid = 0.0f;
    };
    // dt = 1: 0.125·1 + (-0.125)·(-1) = 0.25; dt = 2 scales the slopes: 0.5.
    for (const Case c : {Case{1.0f, 0.25f}, Case{2.0f, 0.5f}})
    {
        const AnimationCurve curve(
            {Keyframe(0.0f, 0.0f, 100.0f, 1.0f), Keyframe(c.endTime, 0.0f, -1.0f, 100.0f)});
        EXPECT_NEAR(curve.Evaluate(c.endTime / 2.0f), c.expectedMid, 1e-6f) << c.endTime;
    }
}

TEST(AnimationCurve, AddKeyKeepsTimeOrderAndRejectsATakenTime)
{
    AnimationCurve curve;
    // AddKey returns the index where the key lands: 2 enters an empty list, 0 goes in front of it,
    // and 1 goes between them.
    EXPECT_EQ(curve.AddKey(2.0f, 20.0f), 0);
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 1);
    // A taken time gives -1 and leaves the old key alone, so its value is still 10 below.
    EXPECT_EQ(curve.AddKey(1.0f, 99.0f), -1);
    // NaN has no place in a sorted order, so it is refused as well.
    EXPECT_EQ(curve.AddKey(std::numeric_limits<float>::quiet_NaN(), 5.0f), -1);

    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.keys()[0].time, 0.0f);
    EXPECT_EQ(curve.keys()[1].time, 1.0f);
    EXPECT_EQ(curve.keys()[1].value, 10.0f);
    EXPECT_EQ(curve.keys()[2].time, 2.0f);
}

TEST(AnimationCurve, ConstructorSortsKeys)
{
    // Of two keys at the same time the first one given stays: 20, not 99.
    const AnimationCurve curve({Keyframe(2.0f, 20.0f), Keyframe(0.0f, 0.0f), Keyframe(2.0f, 99.0f)});
    ASSERT_EQ(curve.length(), 2);
    EXPECT_EQ(curve.keys()[0].time, 0.0f);
    EXPECT_EQ(curve.keys()[1].value, 20.0f);
}

TEST(AnimationCurve, LinearIsAStraightLine)
{
    // Hermite with both tangents equal to the chord's slope reproduces the chord exactly.
    const AnimationCurve curve = AnimationCurve::Linear(1.0f, 2.0f, 3.0f, 6.0f);
    ASSERT_EQ(curve.length(), 2);
    // The chord's slope is (6 - 2) / (3 - 1) = 2.
    EXPECT_FLOAT_EQ(curve.keys()[0].outTangent, 2.0f);
    EXPECT_FLOAT_EQ(curve.keys()[1].inTangent, 2.0f);
    for (const float t : {1.25f, 1.5f, 2.0f, 2.9f})
    {
        EXPECT_NEAR(curve.Evaluate(t), 2.0f + 2.0f * (t - 1.0f), 1e-5f) << t;
    }
}

TEST(AnimationCurve, LinearOverNoTimeIsOneKey)
{
    // A slope over zero time would divide by zero, so only the start key is made, with value 2.
    const AnimationCurve curve = AnimationCurve::Linear(1.0f, 2.0f, 1.0f, 6.0f);
    ASSERT_EQ(curve.length(), 1);
    EXPECT_EQ(curve.Evaluate(1.0f), 2.0f);
}

TEST(AnimationCurve, EaseInOutIsSmoothstep)
{
    // Zero tangents: 3s² - 2s³, so 0.15625 at s = 0.25, 0.5 at the middle, symmetric about it.
    const AnimationCurve curve = AnimationCurve::EaseInOut(0.0f, 1.0f, 2.0f, 3.0f);
    // s = 0.5 / 2 = 0.25 and the rise is 2, which gives 1.3125.
    EXPECT_NEAR(curve.Evaluate(0.5f), 1.0f + 2.0f * 0.15625f, 1e-6f);
    EXPECT_NEAR(curve.Evaluate(1.0f), 2.0f, 1e-6f);
    EXPECT_NEAR(curve.Evaluate(1.5f), 3.0f - 2.0f * 0.15625f, 1e-6f);
}

TEST(AnimationCurve, ConstantHoldsItsValue)
{
    const AnimationCurve curve = AnimationCurve::Constant(0.0f, 1.0f, 4.5f);
    ASSERT_EQ(curve.length(), 2);
    // Samples lie on both sides of the keys as well as between them.
    for (const float t : {-1.0f, 0.3f, 0.7f, 2.0f})
    {
        EXPECT_EQ(curve.Evaluate(t), 4.5f) << t;
    }
}
