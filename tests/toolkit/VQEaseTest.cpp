/*
 * Pins down the easing library from three sides: the number stored in scenes, the static function
 * and the name of the matching engine ease. One table drives the check that all three agree for
 * each listed type. The other tests cover the linear fallback for NONE, unknown values and empty
 * curves, a few exact points of the formulas, the relations between their constants, and the copy
 * taken of an animation curve.
 */
#include "toolkit/VQEase.h"

#include <gtest/gtest.h>

#include <cmath>

using VQGameplay::VQEase;

namespace {

// Ties one stored number to the function GetEase must behave like and to the name the engine gives
// the converted type.
struct Row
{
    int value = 0; // as stored in scenes
    float (*f)(float) = nullptr;
    const char* engineName = nullptr;
};

// The values are plain numbers instead of enumerators because scenes store them: reordering the
// enum would change the meaning of saved data, and the table then fails.
const Row ROWS[] = {
    {0, &VQEase::Linear, "Linear"},
    {1, &VQEase::EaseInSine, "InSine"},
    {2, &VQEase::EaseOutSine, "OutSine"},
    {3, &VQEase::EaseInOutSine, "InOutSine"},
    {4, &VQEase::EaseInBack, "InBack"},
    {5, &VQEase::EaseOutBack, "OutBack"},
    {6, &VQEase::EaseInOutBack, "InOutBack"},
    {7, &VQEase::EaseInQuad, "InQuad"},
    {8, &VQEase::EaseOutQuad, "OutQuad"},
    {9, &VQEase::EaseInOutQuad, "InOutQuad"},
    {10, &VQEase::EaseInCubic, "InCubic"},
    {11, &VQEase::EaseOutCubic, "OutCubic"},
    {12, &VQEase::EaseInOutCubic, "InOutCubic"},
    {13, &VQEase::EaseInQuart, "InQuart"},
    {14, &VQEase::EaseOutQuart, "OutQuart"},
    {15, &VQEase::EaseInOutQuart, "InOutQuart"},
    {16, &VQEase::EaseInQuint, "InQuint"},
    {17, &VQEase::EaseOutQuint, "OutQuint"},
    {18, &VQEase::EaseInOutQuint, "InOutQuint"},
    {19, &VQEase::EaseInExpo, "InExpo"},
    {20, &VQEase::EaseOutExpo, "OutExpo"},
    {21, &VQEase::EaseInOutExpo, "InOutExpo"},
    {22, &VQEase::EaseInCirc, "InCirc"},
    {23, &VQEase::EaseOutCirc, "OutCirc"},
    {24, &VQEase::EaseInOutCirc, "InOutCirc"},
    {25, &VQEase::EaseInElastic, "InElastic"},
    {26, &VQEase::EaseOutElastic, "OutElastic"},
    {27, &VQEase::EaseInOutElastic, "InOutElastic"},
    {28, &VQEase::EaseInBounce, "InBounce"},
    {29, &VQEase::EaseOutBounce, "OutBounce"},
    {30, &VQEase::EaseInOutBounce, "InOutBounce"},
};

} // namespace

TEST(VQEase, EveryTypeGivesTheCurveOfItsName)
{
    for (const Row& row : ROWS)
    {
        const auto type = static_cast<VQEase::Type>(row.value);
        SCOPED_TRACE(row.engineName);
        EXPECT_STREQ(engine::EaseName(VQEase::ToEngineEase(type)), row.engineName);
        const VQEase::EaseFunction ease = VQEase::GetEase(type);
        // The loop below calls the function, so the test stops here if none came back.
        ASSERT_TRUE(ease);
        // Two points lie in the first half and one in the second, so both branches of the in-out
        // curves are run. Exact equality is fair because both sides should do the same arithmetic
        // on the same input.
        for (const float x : {0.2f, 0.45f, 0.8f})
        {
            EXPECT_EQ(ease(x), row.f(x)) << x;
        }
    }
}

TEST(VQEase, NoneAndValuesOutOfRangeGiveLinear)
{
    for (const int value : {static_cast<int>(VQEase::NONE), 32, -1})
    {
        SCOPED_TRACE(value);
        const auto type = static_cast<VQEase::Type>(value);
        EXPECT_EQ(VQEase::ToEngineEase(type), engine::Ease::LINEAR);
        const VQEase::EaseFunction ease = VQEase::GetEase(type);
        // Inputs outside 0 to 1 show that the fallback does not clamp: -0.5 stays -0.5 and 2 stays
        // 2.
        for (const float x : {-0.5f, 0.0f, 0.3f, 1.0f, 2.0f})
        {
            EXPECT_EQ(ease(x), x) << x;
        }
    }
}

TEST(VQEase, OutExpoIsHalfwayAtATenthAndExactlyOneAtTheEnd)
{
    const VQEase::EaseFunction ease = VQEase::GetEase(VQEase::OUT_EXPO);
    EXPECT_EQ(ease(0.1f), 0.5f); // 1 - 2^(-10 · 0.1)
    // The bare formula would give 1 - 2^-10, about 0.99902, so the end point needs a case of its
    // own to be exactly 1.
    EXPECT_EQ(ease(1.0f), 1.0f);
}

TEST(VQEase, CurvesAreTheStandardFormulas)
{
    EXPECT_EQ(VQEase::EaseInOutCubic(0.5f), 0.5f); // second half at 0.5: 1 - 1³ / 2
    EXPECT_EQ(VQEase::EaseOutBounce(1.0f), 1.0f);
    // In the standard formulas bounce-in is 1 - out(1 - x), so this zero depends on bounce-out
    // reaching exactly 1.
    EXPECT_EQ(VQEase::EaseInBounce(0.0f), 0.0f);
    EXPECT_NEAR(VQEase::EaseOutBounce(0.5f), 0.765625f, 1e-6f); // N · (0.125 / D)² + 0.75
    // The input is not clamped: 1 - 1.5² is -1.25, and its square root is not a number.
    EXPECT_TRUE(std::isnan(VQEase::EaseInCirc(1.5f)));
}

TEST(VQEase, BackAndBounceConstantsAreConsistent)
{
    // With C3 = C1 + 1, the curve C3 · x³ - C1 · x² comes to exactly 1 at x = 1.
    EXPECT_FLOAT_EQ(VQEase::IN_BACK_C3, VQEase::IN_BACK_C1 + 1.0f);
    EXPECT_FLOAT_EQ(VQEase::OUT_BACK_C3, VQEase::OUT_BACK_C1 + 1.0f);
    EXPECT_FLOAT_EQ(VQEase::IN_OUT_BACK_C2, VQEase::IN_OUT_BACK_C1 * 1.525f);
    // N = D² makes every bounce land on exactly 1.
    EXPECT_FLOAT_EQ(VQEase::OUT_BOUNCE_N1, VQEase::OUT_BOUNCE_D1 * VQEase::OUT_BOUNCE_D1);
}

TEST(VQEase, EmptyAnimationCurveGivesLinear)
{
    const VQEase::EaseFunction ease = VQEase::GetEase(engine::AnimationCurve());
    ASSERT_TRUE(ease);
    for (const float x : {-0.5f, 0.3f, 1.7f})
    {
        EXPECT_EQ(ease(x), x) << x;
    }
}

TEST(VQEase, AnimationCurveIsEvaluatedFromACopy)
{
    engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    const VQEase::EaseFunction ease = VQEase::GetEase(curve);
    // Added after GetEase, so the returned function must not see it; a key of height 10 at 0.5
    // would pull the value at 0.25 far from the smoothstep result.
    curve.AddKey(0.5f, 10.0f);

    EXPECT_NEAR(ease(0.25f), 0.15625f, 1e-6f); // smoothstep: 3 · 0.25² - 2 · 0.25³
    EXPECT_EQ(ease(2.0f), 1.0f);               // held at the last key
}
