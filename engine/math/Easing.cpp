/*
 * Maps a progress value x to an eased one, with a separate function for each curve and a table
 * that ties each Ease to its function and name. EvaluateEase goes through GetEaseCurve, which
 * resolves UNSET and unknown values so that there is always a function to call. The table is
 * indexed by the enum's number, so the two must change together. No curve clamps x; callers who
 * want the range 0 to 1 must pass x within it.
 */
#include "engine/math/Easing.h"
#include "engine/math/Mathf.h"

#include <cmath>
#include <iterator>

namespace engine {
namespace easing {

namespace {

constexpr float PI = 3.14159265f;

// Float in, float out, the same bits on every platform.
float Pow(float base, float exponent)
{
    return Mathf::Pow(base, exponent);
}

} // namespace

float Linear(float x)
{
    return x;
}

float InSine(float x)
{
    return 1.0f - Mathf::Cos(x * PI / 2.0f);
}

float OutSine(float x)
{
    return Mathf::Sin(x * PI / 2.0f);
}

float InOutSine(float x)
{
    return -(Mathf::Cos(PI * x) - 1.0f) / 2.0f;
}

// At x = 1 this is BACK_C3 - BACK_C1, so the curve ends on 1 only while BACK_C3 equals BACK_C1 +
// 1. OutBack needs the same relation to start at 0.
float InBack(float x)
{
    return BACK_C3 * x * x * x - BACK_C1 * x * x;
}

float OutBack(float x)
{
    return 1.0f + BACK_C3 * Pow(x - 1.0f, 3.0f) + BACK_C1 * Pow(x - 1.0f, 2.0f);
}

// Both halves give 0.5 at x = 0.5 whatever BACK_C2 is, because the constant cancels there.
float InOutBack(float x)
{
    if (x < 0.5f)
    {
        return Pow(2.0f * x, 2.0f) * ((BACK_C2 + 1.0f) * 2.0f * x - BACK_C2) / 2.0f;
    }
    return (Pow(2.0f * x - 2.0f, 2.0f) * ((BACK_C2 + 1.0f) * (x * 2.0f - 2.0f) + BACK_C2) + 2.0f) / 2.0f;
}

float InQuad(float x)
{
    return x * x;
}

float OutQuad(float x)
{
    return 1.0f - (1.0f - x) * (1.0f - x);
}

float InOutQuad(float x)
{
    return x < 0.5f ? 2.0f * x * x : 1.0f - Pow(-2.0f * x + 2.0f, 2.0f) / 2.0f;
}

float InCubic(float x)
{
    return x * x * x;
}

float OutCubic(float x)
{
    return 1.0f - Pow(1.0f - x, 3.0f);
}

float InOutCubic(float x)
{
    return x < 0.5f ? 4.0f * x * x * x : 1.0f - Pow(-2.0f * x + 2.0f, 3.0f) / 2.0f;
}

float InQuart(float x)
{
    return x * x * x * x;
}

float OutQuart(float x)
{
    return 1.0f - Pow(1.0f - x, 4.0f);
}

float InOutQuart(float x)
{
    return x < 0.5f ? 8.0f * x * x * x * x : 1.0f - Pow(-2.0f * x + 2.0f, 4.0f) / 2.0f;
}

float InQuint(float x)
{
    return x * x * x * x * x;
}

float OutQuint(float x)
{
    return 1.0f - Pow(1.0f - x, 5.0f);
}

float InOutQuint(float x)
{
    return x < 0.5f ? 16.0f * x * x * x * x * x : 1.0f - Pow(-2.0f * x + 2.0f, 5.0f) / 2.0f;
}

// The exact tests for 0 and 1 pin the ends: the exponential alone would miss them by 2^-10.
float InExpo(float x)
{
    return x == 0.0f ? 0.0f : Pow(2.0f, 10.0f * x - 10.0f);
}

float OutExpo(float x)
{
    return x == 1.0f ? 1.0f : 1.0f - Pow(2.0f, -10.0f * x);
}

float InOutExpo(float x)
{
    if (x == 0.0f)
    {
        return 0.0f;
    }
    if (x == 1.0f)
    {
        return 1.0f;
    }
    return x < 0.5f ? Pow(2.0f, 20.0f * x - 10.0f) / 2.0f : (2.0f - Pow(2.0f, -20.0f * x + 10.0f)) / 2.0f;
}

// x must stay within -1 to 1; beyond that the root's argument is negative and the result is NaN.
float InCirc(float x)
{
    return 1.0f - std::sqrt(1.0f - Pow(x, 2.0f));
}

float OutCirc(float x)
{
    return std::sqrt(1.0f - Pow(x - 1.0f, 2.0f));
}

float InOutCirc(float x)
{
    return x < 0.5f ? (1.0f - std::sqrt(1.0f - Pow(2.0f * x, 2.0f))) / 2.0f
                    : (std::sqrt(1.0f - Pow(-2.0f * x + 2.0f, 2.0f)) + 1.0f) / 2.0f;
}

// The power is the size of the swing, growing from 2^-10 near the start to 1 at the end.
// OutElastic uses the reverse, starting wide and settling towards 1.
float InElastic(float x)
{
    if (x == 0.0f)
    {
        return 0.0f;
    }
    if (x == 1.0f)
    {
        return 1.0f;
    }
    return -Pow(2.0f, 10.0f * x - 10.0f) * Mathf::Sin((x * 10.0f - 10.75f) * ELASTIC_C4);
}

float OutElastic(float x)
{
    if (x == 0.0f)
    {
        return 0.0f;
    }
    if (x == 1.0f)
    {
        return 1.0f;
    }
    return Pow(2.0f, -10.0f * x) * Mathf::Sin((x * 10.0f - 0.75f) * ELASTIC_C4) + 1.0f;
}

// At x = 0.5 both powers are 1, so the halves meet only if the sine of 1.125 * ELASTIC_C5 is 1.
// This ties the offset 11.125 to that constant.
float InOutElastic(float x)
{
    if (x == 0.0f)
    {
        return 0.0f;
    }
    if (x == 1.0f)
    {
        return 1.0f;
    }
    if (x < 0.5f)
    {
        return -(Pow(2.0f, 20.0f * x - 10.0f) * Mathf::Sin((20.0f * x - 11.125f) * ELASTIC_C5)) / 2.0f;
    }
    return Pow(2.0f, -20.0f * x + 10.0f) * Mathf::Sin((20.0f * x - 11.125f) * ELASTIC_C5) / 2.0f + 1.0f;
}

// OutBounce turned by half a circle about (0.5, 0.5), so the small bounces come first.
float InBounce(float x)
{
    return 1.0f - OutBounce(1.0f - x);
}

// Four parabolas of height BOUNCE_N1 / BOUNCE_D1² = 1 above their floors 0, 0.75, 0.9375 and
// 0.984375, so every joint lands exactly on 1.
float OutBounce(float x)
{
    constexpr float N = BOUNCE_N1;
    constexpr float D = BOUNCE_D1;
    if (x < 1.0f / D)
    {
        return N * x * x;
    }
    if (x < 2.0f / D)
    {
        // The offset 1.5 / D is the middle of this piece, where the parabola touches its floor.
        // With D = 2.75, x = 0.5 gives u of about -0.045 and a result of about 0.766.
        const float u = x - 1.5f / D;
        return N * u * u + 0.75f;
    }
    // The third joint is compared in double precision. For D = 2.75 no float lies between the two
    // roundings of 2.5 / D, so the branch taken is the same either way; the comparison keeps it so
    // if the constants change.
    if (static_cast<double>(x) < 2.5 / static_cast<double>(D))
    {
        const float u = x - 2.25f / D;
        return N * u * u + 0.9375f;
    }
    const float u = x - 2.625f / D;
    return N * u * u + 0.984375f;
}

// Each half squeezes a whole bounce curve into half the width and height: x = 0.25 uses
// OutBounce(0.5) and gives about 0.117.
float InOutBounce(float x)
{
    return x < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * x)) / 2.0f : (1.0f + OutBounce(2.0f * x - 1.0f)) / 2.0f;
}

} // namespace easing

namespace {

struct EaseEntry
{
    const char* name = nullptr;
    EaseCurve curve = nullptr;
};

// Indexed by Ease; UNSET has no curve of its own.
constexpr EaseEntry EASES[] = {
    {"Unset", nullptr},
    {"Linear", &easing::Linear},
    {"InSine", &easing::InSine},
    {"OutSine", &easing::OutSine},
    {"InOutSine", &easing::InOutSine},
    {"InQuad", &easing::InQuad},
    {"OutQuad", &easing::OutQuad},
    {"InOutQuad", &easing::InOutQuad},
    {"InCubic", &easing::InCubic},
    {"OutCubic", &easing::OutCubic},
    {"InOutCubic", &easing::InOutCubic},
    {"InQuart", &easing::InQuart},
    {"OutQuart", &easing::OutQuart},
    {"InOutQuart", &easing::InOutQuart},
    {"InQuint", &easing::InQuint},
    {"OutQuint", &easing::OutQuint},
    {"InOutQuint", &easing::InOutQuint},
    {"InExpo", &easing::InExpo},
    {"OutExpo", &easing::OutExpo},
    {"InOutExpo", &easing::InOutExpo},
    {"InCirc", &easing::InCirc},
    {"OutCirc", &easing::OutCirc},
    {"InOutCirc", &easing::InOutCirc},
    {"InBack", &easing::InBack},
    {"OutBack", &easing::OutBack},
    {"InOutBack", &easing::InOutBack},
    {"InElastic", &easing::InElastic},
    {"OutElastic", &easing::OutElastic},
    {"InOutElastic", &easing::InOutElastic},
    {"InBounce", &easing::InBounce},
    {"OutBounce", &easing::OutBounce},
    {"InOutBounce", &easing::InOutBounce},
};

constexpr int EASE_COUNT = static_cast<int>(std::size(EASES));
// Only the number of entries is checked here; their order has to be kept by hand when an Ease is
// added or moved.
static_assert(EASE_COUNT == static_cast<int>(Ease::IN_OUT_BOUNCE) + 1, "one entry per Ease, in enum order");
// UNSET has a null curve, so having it as the default would make EvaluateEase call a null pointer.
static_assert(DEFAULT_EASE != Ease::UNSET);

// Guards the table against numbers cast to Ease from outside the enum. UNSET counts as known
// because it has an entry.
bool IsKnown(Ease ease)
{
    const int index = static_cast<int>(ease);
    return index >= 0 && index < EASE_COUNT;
}

} // namespace

// UNSET is replaced before the lookup because its own entry holds no function. Values outside the
// table fall back to Linear, so the result is never null.
EaseCurve GetEaseCurve(Ease ease)
{
    if (ease == Ease::UNSET)
    {
        ease = DEFAULT_EASE;
    }
    return IsKnown(ease) ? EASES[static_cast<int>(ease)].curve : &easing::Linear;
}

float EvaluateEase(Ease ease, float x)
{
    return GetEaseCurve(ease)(x);
}

// UNSET reports its own name, not that of the default curve it evaluates as.
const char* EaseName(Ease ease)
{
    return IsKnown(ease) ? EASES[static_cast<int>(ease)].name : "Unknown";
}

// The match is exact, including case, and "Unset" is accepted too. ease is written only on
// success, so a caller can preset a fallback. The "Unknown" from EaseName does not parse back.
bool TryParseEase(std::string_view name, Ease& ease)
{
    for (int i = 0; i < EASE_COUNT; ++i)
    {
        if (name == EASES[i].name)
        {
            ease = static_cast<Ease>(i);
            return true;
        }
    }
    return false;
}

} // namespace engine
