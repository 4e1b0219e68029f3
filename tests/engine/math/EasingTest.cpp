/*
 * Checks the easing curves and the lookups that tie an Ease value to its function and its name.
 * REFERENCES holds hand-worked samples for the numeric check, while CURVES links enum value, name
 * and function and drives the tests of exact ends, lookup and name parsing. The other tests pin
 * the shape of particular families: how far the back curves overshoot, the range of the bounce and
 * where the circular curves stop being defined. A new curve is covered by the table-driven tests
 * only once it has rows in these tables.
 */
#include "engine/math/Easing.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// The bounce changes parabola at 1/D, 2/D and 2.5/D and touches the low point of each later one at
// 1.5/D, 2.25/D and 2.625/D. Writing the sample points as fractions of D keeps them on those
// places.
constexpr float D = easing::BOUNCE_D1;

// One sample: f called with x must return expected. The curve text only labels a failure, so it
// has to be kept in step with f by hand.
struct Reference
{
    const char* curve = nullptr;
    EaseCurve f = nullptr;
    float x = 0.0f;
    float expected = 0.0f;
};

// Values worked out by hand from the formulas (c1 = 1.70158, c2 = 2.5949094, c3 = 2.70158).
const Reference REFERENCES[] = {
    {"Linear", &easing::Linear, 0.25f, 0.25f},
    {"Linear", &easing::Linear, -0.5f, -0.5f},             // not clamped
    {"InSine", &easing::InSine, 0.5f, 0.29289322f},        // 1 - cos(π/4)
    {"OutSine", &easing::OutSine, 0.5f, 0.70710678f},      // sin(π/4)
    {"InOutSine", &easing::InOutSine, 0.25f, 0.14644661f}, // (1 - cos(π/4)) / 2
    {"InOutSine", &easing::InOutSine, 0.5f, 0.5f},
    {"InBack", &easing::InBack, 0.5f, -0.0876975f},        // c3/8 - c1/4
    {"OutBack", &easing::OutBack, 0.5f, 1.0876975f},       // 1 - c3/8 + c1/4
    {"InOutBack", &easing::InOutBack, 0.25f, -0.0996818f}, // 0.25 * ((c2 + 1) * 0.5 - c2) / 2
    {"InOutBack", &easing::InOutBack, 0.5f, 0.5f},
    {"InOutBack", &easing::InOutBack, 0.75f, 1.0996818f}, // mirror of x = 0.25
    {"InQuad", &easing::InQuad, 0.5f, 0.25f},
    {"InQuad", &easing::InQuad, 2.0f, 4.0f}, // not clamped
    {"OutQuad", &easing::OutQuad, 0.5f, 0.75f},
    {"OutQuad", &easing::OutQuad, 2.0f, 0.0f},        // 1 - (1 - 2)²
    {"InOutQuad", &easing::InOutQuad, 0.25f, 0.125f}, // 2 * 0.25²
    {"InOutQuad", &easing::InOutQuad, 0.75f, 0.875f}, // 1 - 0.5² / 2
    {"InCubic", &easing::InCubic, 0.5f, 0.125f},
    {"InCubic", &easing::InCubic, -1.0f, -1.0f},
    {"OutCubic", &easing::OutCubic, 0.5f, 0.875f},
    {"InOutCubic", &easing::InOutCubic, 0.25f, 0.0625f}, // 4 * 0.25³
    {"InOutCubic", &easing::InOutCubic, 0.5f, 0.5f},     // second half: 1 - 1³ / 2
    {"InOutCubic", &easing::InOutCubic, 0.75f, 0.9375f}, // 1 - 0.5³ / 2
    {"InQuart", &easing::InQuart, 0.5f, 0.0625f},
    {"OutQuart", &easing::OutQuart, 0.5f, 0.9375f},
    {"InOutQuart", &easing::InOutQuart, 0.25f, 0.03125f}, // 8 * 0.25⁴
    {"InOutQuart", &easing::InOutQuart, 0.75f, 0.96875f}, // 1 - 0.5⁴ / 2
    {"InQuint", &easing::InQuint, 0.5f, 0.03125f},
    {"OutQuint", &easing::OutQuint, 0.5f, 0.96875f},
    {"InOutQuint", &easing::InOutQuint, 0.25f, 0.015625f}, // 16 * 0.25⁵
    {"InOutQuint", &easing::InOutQuint, 0.75f, 0.984375f}, // 1 - 0.5⁵ / 2
    {"InExpo", &easing::InExpo, 0.5f, 0.03125f},           // 2^-5
    {"InExpo", &easing::InExpo, 2.0f, 1024.0f},            // 2^10, not clamped
    {"OutExpo", &easing::OutExpo, 0.1f, 0.5f},             // 1 - 2^-1
    {"OutExpo", &easing::OutExpo, 0.5f, 0.96875f},         // 1 - 2^-5
    {"InOutExpo", &easing::InOutExpo, 0.25f, 0.015625f},   // 2^-5 / 2
    {"InOutExpo", &easing::InOutExpo, 0.5f, 0.5f},
    {"InOutExpo", &easing::InOutExpo, 0.75f, 0.984375f},   // (2 - 2^-5) / 2
    {"InCirc", &easing::InCirc, 0.5f, 0.13397460f},        // 1 - √0.75
    {"InCirc", &easing::InCirc, -1.0f, 1.0f},              // edge of the domain
    {"OutCirc", &easing::OutCirc, 0.5f, 0.86602540f},      // √0.75
    {"OutCirc", &easing::OutCirc, 2.0f, 0.0f},             // edge of the domain
    {"InOutCirc", &easing::InOutCirc, 0.25f, 0.06698730f}, // (1 - √0.75) / 2
    {"InOutCirc", &easing::InOutCirc, 0.5f, 0.5f},
    {"InOutCirc", &easing::InOutCirc, 0.75f, 0.93301270f}, // (√0.75 + 1) / 2
    // (10x - 10.75) * 2π/3 at x = 0.5 is -23π/6, whose sine is sin(π/6) = 0.5: -2^-5 * 0.5.
    {"InElastic", &easing::InElastic, 0.5f, -0.015625f},
    // At x = 0.85 the angle is -3π/2 (sine 1): the deepest swing, -2^-1.5.
    {"InElastic", &easing::InElastic, 0.85f, -0.35355339f},
    // At x = 0.1 the angle is π/6: 2^-1 * 0.5 + 1.
    {"OutElastic", &easing::OutElastic, 0.1f, 1.25f},
    // At x = 0.15 the angle is π/2: the overshoot peak, 1 + 2^-1.5.
    {"OutElastic", &easing::OutElastic, 0.15f, 1.35355339f},
    // At x = 0.3875 the angle (20x - 11.125) * 2π/4.5 is -3π/2: -2^-2.25 / 2.
    {"InOutElastic", &easing::InOutElastic, 0.3875f, -0.10511205f},
    {"InOutElastic", &easing::InOutElastic, 0.5f, 0.5f},
    {"InOutElastic", &easing::InOutElastic, 0.6125f, 1.10511205f}, // mirror of x = 0.3875
    // N = D², so each parabola rises by exactly 1 - floor from its vertex to its joints.
    {"OutBounce", &easing::OutBounce, 1.0f / D, 1.0f},
    {"OutBounce", &easing::OutBounce, 1.5f / D, 0.75f},
    {"OutBounce", &easing::OutBounce, 2.0f / D, 1.0f},
    {"OutBounce", &easing::OutBounce, 2.25f / D, 0.9375f},
    {"OutBounce", &easing::OutBounce, 2.5f / D, 1.0f},
    {"OutBounce", &easing::OutBounce, 2.625f / D, 0.984375f},
    {"OutBounce", &easing::OutBounce, 0.5f, 0.765625f},       // N * (0.125 / D)² + 0.75
    {"InBounce", &easing::InBounce, 0.5f, 0.234375f},         // 1 - OutBounce(0.5)
    {"InOutBounce", &easing::InOutBounce, 0.25f, 0.1171875f}, // (1 - OutBounce(0.5)) / 2
    {"InOutBounce", &easing::InOutBounce, 0.5f, 0.5f},
    {"InOutBounce", &easing::InOutBounce, 0.75f, 0.8828125f}, // (1 + OutBounce(0.5)) / 2
};

// Ties an enum value to the name it prints as and parses from, and to the function it must select.
struct Named
{
    Ease ease = Ease::UNSET;
    const char* name = nullptr;
    EaseCurve f = nullptr;
};

// Row order is free, since each row carries its own enum value. UNSET is left out because it has
// no curve of its own: it borrows OutQuad, and separate tests cover its value and its name.
const Named CURVES[] = {
    {Ease::LINEAR, "Linear", &easing::Linear},
    {Ease::IN_SINE, "InSine", &easing::InSine},
    {Ease::OUT_SINE, "OutSine", &easing::OutSine},
    {Ease::IN_OUT_SINE, "InOutSine", &easing::InOutSine},
    {Ease::IN_QUAD, "InQuad", &easing::InQuad},
    {Ease::OUT_QUAD, "OutQuad", &easing::OutQuad},
    {Ease::IN_OUT_QUAD, "InOutQuad", &easing::InOutQuad},
    {Ease::IN_CUBIC, "InCubic", &easing::InCubic},
    {Ease::OUT_CUBIC, "OutCubic", &easing::OutCubic},
    {Ease::IN_OUT_CUBIC, "InOutCubic", &easing::InOutCubic},
    {Ease::IN_QUART, "InQuart", &easing::InQuart},
    {Ease::OUT_QUART, "OutQuart", &easing::OutQuart},
    {Ease::IN_OUT_QUART, "InOutQuart", &easing::InOutQuart},
    {Ease::IN_QUINT, "InQuint", &easing::InQuint},
    {Ease::OUT_QUINT, "OutQuint", &easing::OutQuint},
    {Ease::IN_OUT_QUINT, "InOutQuint", &easing::InOutQuint},
    {Ease::IN_EXPO, "InExpo", &easing::InExpo},
    {Ease::OUT_EXPO, "OutExpo", &easing::OutExpo},
    {Ease::IN_OUT_EXPO, "InOutExpo", &easing::InOutExpo},
    {Ease::IN_CIRC, "InCirc", &easing::InCirc},
    {Ease::OUT_CIRC, "OutCirc", &easing::OutCirc},
    {Ease::IN_OUT_CIRC, "InOutCirc", &easing::InOutCirc},
    {Ease::IN_BACK, "InBack", &easing::InBack},
    {Ease::OUT_BACK, "OutBack", &easing::OutBack},
    {Ease::IN_OUT_BACK, "InOutBack", &easing::InOutBack},
    {Ease::IN_ELASTIC, "InElastic", &easing::InElastic},
    {Ease::OUT_ELASTIC, "OutElastic", &easing::OutElastic},
    {Ease::IN_OUT_ELASTIC, "InOutElastic", &easing::InOutElastic},
    {Ease::IN_BOUNCE, "InBounce", &easing::InBounce},
    {Ease::OUT_BOUNCE, "OutBounce", &easing::OutBounce},
    {Ease::IN_OUT_BOUNCE, "InOutBounce", &easing::InOutBounce},
};

} // namespace

TEST(Easing, CurvesMatchReferenceValues)
{
    for (const Reference& r : REFERENCES)
    {
        SCOPED_TRACE(testing::Message() << r.curve << "(" << r.x << ")");
        // The tolerance is absolute, so it is tight for large results: floats next to 1024 lie at
        // least 6e-5 apart, which means InExpo(2) has to be matched exactly.
        EXPECT_NEAR(r.f(r.x), r.expected, 1e-6f);
    }
}

TEST(Easing, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne)
{
    for (const Named& c : CURVES)
    {
        SCOPED_TRACE(c.name);
        // Exact equality on purpose: a result that is one rounding step away from 0 or 1 fails
        // here, though it would pass the tolerance of the reference test.
        EXPECT_EQ(c.f(0.0f), 0.0f);
        EXPECT_EQ(c.f(1.0f), 1.0f);
    }
}

// Without their exact tests these would miss the ends by about 2^-10 (InExpo(0) = 2^-10).
TEST(Easing, ExpoAndElasticEndsAreExactBeyondRounding)
{
    // Only the ends where the power of two does not cancel out are listed. OutExpo(1) would give 1
    // - 2^-10 ≈ 0.99902 from its formula, whereas OutExpo(0) is 1 - 2^0 = 0 without special
    // treatment.
    EXPECT_EQ(easing::InExpo(0.0f), 0.0f);
    EXPECT_EQ(easing::OutExpo(1.0f), 1.0f);
    EXPECT_EQ(easing::InOutExpo(0.0f), 0.0f);
    EXPECT_EQ(easing::InOutExpo(1.0f), 1.0f);
    EXPECT_EQ(easing::InElastic(0.0f), 0.0f);
    EXPECT_EQ(easing::OutElastic(1.0f), 1.0f);
    EXPECT_EQ(easing::InOutElastic(0.0f), 0.0f);
    EXPECT_EQ(easing::InOutElastic(1.0f), 1.0f);
}

// In back is x²(c3·x - c1): its derivative vanishes at x = 2·c1 / (3·c3) ≈ 0.41990, where the value is
// -x²·c1 / 3 ≈ -0.1000 (c1 is chosen for a 10% undershoot). Out back mirrors it: 1.1 at 1 - x.
TEST(Easing, BackUndershootsAndOvershootsByTenPercent)
{
    const float c1 = easing::BACK_C1;
    const float c3 = easing::BACK_C3;
    const float xMin = 2.0f * c1 / (3.0f * c3);
    EXPECT_NEAR(easing::InBack(xMin), -0.1000041f, 1e-6f);
    // Higher values a hundredth to either side show that xMin really is the low point, and not
    // just a place where the curve happens to have the expected value.
    EXPECT_GT(easing::InBack(xMin - 0.01f), easing::InBack(xMin));
    EXPECT_GT(easing::InBack(xMin + 0.01f), easing::InBack(xMin));
    // Out back at 1 - x is 1 minus in back at x, so the undershoot of -0.1000041 becomes a peak of
    // 1.1000041.
    EXPECT_NEAR(easing::OutBack(1.0f - xMin), 1.1000041f, 1e-6f);

    // First half of in-out back in u = 2x: u²((c2 + 1)u - c2) / 2, least at u = 2·c2 / (3(c2 + 1)),
    // x ≈ 0.24061, value -u²·c2 / 6 ≈ -0.10015.
    const float c2 = easing::BACK_C2;
    // The minimum is known in u = 2x, and halving it cancels the factor 2 in the numerator. The
    // result, about 0.2406, lies below 0.5, so it and its two neighbours at a distance of 0.01 all
    // use the first-half formula.
    const float xInOutMin = c2 / (3.0f * (c2 + 1.0f));
    EXPECT_NEAR(easing::InOutBack(xInOutMin), -0.1001514f, 1e-6f);
    EXPECT_GT(easing::InOutBack(xInOutMin - 0.01f), easing::InOutBack(xInOutMin));
    EXPECT_GT(easing::InOutBack(xInOutMin + 0.01f), easing::InOutBack(xInOutMin));
    // The second half is the first turned about (0.5, 0.5), which puts the peak as far above 1 as
    // the dip is below 0.
    EXPECT_NEAR(easing::InOutBack(1.0f - xInOutMin), 1.1001514f, 1e-6f);
}

TEST(Easing, BounceStaysWithinZeroAndOneAndMirrors)
{
    // Counting in integers reaches both ends exactly; adding 0.01 repeatedly would drift and could
    // miss x = 1.
    for (int i = 0; i <= 100; ++i)
    {
        const float x = static_cast<float>(i) / 100.0f;
        SCOPED_TRACE(x);
        EXPECT_GE(easing::OutBounce(x), 0.0f);
        // The curve touches 1 at each joint between parabolas, where rounding may land just above
        // it, hence the small slack.
        EXPECT_LE(easing::OutBounce(x), 1.0f + 1e-6f);
        // In bounce is out bounce turned round: at x = 0.5 this compares 0.234375 with 1 -
        // 0.765625.
        EXPECT_FLOAT_EQ(easing::InBounce(x), 1.0f - easing::OutBounce(1.0f - x));
    }
}

TEST(Easing, CircularCurvesAreNaNOutsideTheirDomain)
{
    // The formula takes the square root of 1 - x², which at 1.5 is 1 - 2.25 = -1.25. In circ
    // therefore needs x from -1 to 1, out circ from 0 to 2, and in-out circ from -0.5 to 1.5. The
    // NaN is passed on to the caller, not clamped away.
    EXPECT_TRUE(std::isnan(easing::InCirc(1.5f)));
    EXPECT_TRUE(std::isnan(easing::InCirc(-1.5f)));
    EXPECT_TRUE(std::isnan(easing::OutCirc(-0.5f))); // (x - 1)² = 2.25
    EXPECT_TRUE(std::isnan(easing::OutCirc(2.5f)));
    EXPECT_TRUE(std::isnan(easing::InOutCirc(-1.0f))); // (2x)² = 4
    EXPECT_TRUE(std::isnan(easing::InOutCirc(1.6f)));  // (2 - 2x)² = 1.44
}

TEST(Easing, EachEaseEvaluatesItsNamedCurve)
{
    for (const Named& c : CURVES)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetEaseCurve(c.ease), c.f);
        // Both routes must run the same function, so the results are compared exactly. The points
        // 0.3 and 0.7 lie on either side of 0.5 and so reach both halves of the in-out curves.
        EXPECT_EQ(EvaluateEase(c.ease, 0.3f), c.f(0.3f));
        EXPECT_EQ(EvaluateEase(c.ease, 0.7f), c.f(0.7f));
    }
}

TEST(Easing, UnsetEvaluatesAsTheDefaultOutQuad)
{
    EXPECT_EQ(DEFAULT_EASE, Ease::OUT_QUAD);
    EXPECT_EQ(GetEaseCurve(Ease::UNSET), &easing::OutQuad);
    // 1 - (1 - 0.5)² = 0.75. Linear would give 0.5, so this also tells the UNSET case from the
    // fallback for values outside the enum.
    EXPECT_EQ(EvaluateEase(Ease::UNSET, 0.5f), 0.75f);
}

TEST(Easing, ValuesOutsideTheEnumEvaluateAsLinear)
{
    // Invalid values fall back to Linear, not to the OutQuad default that UNSET uses, and their
    // name is a placeholder that TryParseEase refuses.
    for (const int value : {-1, 32, 1000})
    {
        SCOPED_TRACE(value);
        EXPECT_EQ(GetEaseCurve(static_cast<Ease>(value)), &easing::Linear);
        EXPECT_STREQ(EaseName(static_cast<Ease>(value)), "Unknown");
    }
}

TEST(Easing, EveryNameParsesBackToItsEase)
{
    for (const Named& c : CURVES)
    {
        EXPECT_STREQ(EaseName(c.ease), c.name);
        // No row of CURVES uses UNSET, so a parser that reported success without storing a result
        // would be caught.
        Ease parsed = Ease::UNSET;
        EXPECT_TRUE(TryParseEase(c.name, parsed)) << c.name;
        EXPECT_EQ(parsed, c.ease) << c.name;
    }
    EXPECT_STREQ(EaseName(Ease::UNSET), "Unset");
    // UNSET is the expected result this time, so the variable has to start as something else.
    Ease parsed = Ease::LINEAR;
    EXPECT_TRUE(TryParseEase("Unset", parsed));
    EXPECT_EQ(parsed, Ease::UNSET);
}

TEST(Easing, UnknownNamesAreRejectedAndLeaveTheEaseAlone)
{
    // Matching is exact in case, spacing and length: "InOutBounceX" begins with a valid name and
    // still fails.
    for (const char* name :
         {"", "outquad", "OUT_QUAD", "OutQuad ", " OutQuad", "Out Quad", "Unknown", "InOutBounceX"})
    {
        // None of the texts stands for IN_BACK, so finding it afterwards means that nothing was
        // written.
        Ease ease = Ease::IN_BACK;
        EXPECT_FALSE(TryParseEase(name, ease)) << '"' << name << '"';
        EXPECT_EQ(ease, Ease::IN_BACK) << '"' << name << '"';
    }
}
