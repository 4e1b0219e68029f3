#pragma once

#include <string_view>

namespace engine {

// The easing curves of the whole code base. Content and tuning assets spell them by name (EaseName,
// TryParseEase), never by number.
enum class Ease : int
{
    UNSET,
    LINEAR,
    IN_SINE,
    OUT_SINE,
    IN_OUT_SINE,
    IN_QUAD,
    OUT_QUAD,
    IN_OUT_QUAD,
    IN_CUBIC,
    OUT_CUBIC,
    IN_OUT_CUBIC,
    IN_QUART,
    OUT_QUART,
    IN_OUT_QUART,
    IN_QUINT,
    OUT_QUINT,
    IN_OUT_QUINT,
    IN_EXPO,
    OUT_EXPO,
    IN_OUT_EXPO,
    IN_CIRC,
    OUT_CIRC,
    IN_OUT_CIRC,
    IN_BACK,
    OUT_BACK,
    IN_OUT_BACK,
    IN_ELASTIC,
    OUT_ELASTIC,
    IN_OUT_ELASTIC,
    IN_BOUNCE,
    OUT_BOUNCE,
    IN_OUT_BOUNCE,
};

// What UNSET means: the ease of a tween that was given none.
constexpr Ease DEFAULT_EASE = Ease::OUT_QUAD;

// Maps progress x (normally 0..1) to eased progress.
using EaseCurve = float (*)(float);

// The curve of an ease. UNSET gives the curve of DEFAULT_EASE; a value outside the enum gives Linear.
EaseCurve GetEaseCurve(Ease ease);
float EvaluateEase(Ease ease, float x);

// The standard name: "Unset", "Linear", "InSine", ..., "InOutBounce"; "Unknown" outside the enum.
const char* EaseName(Ease ease);
// Accepts exactly the names EaseName gives (case-sensitive, "Unset" included). On failure returns
// false and leaves `ease` unchanged.
bool TryParseEase(std::string_view name, Ease& ease);

// The curve formulas, in single precision. Inputs are not clamped: outside 0..1 each formula extends
// as written, and the circular curves give NaN where their square root turns negative. The in-out
// curves take their second half from x = 0.5 on.
namespace easing {

constexpr float BACK_C1 = 1.70158f;      // overshoot of 10% for in back and out back
constexpr float BACK_C3 = 2.70158f;      // BACK_C1 + 1
constexpr float BACK_C2 = 2.5949094f;    // BACK_C1 * 1.525: 10% overshoot for in-out back
constexpr float ELASTIC_C4 = 2.0943952f; // 2π / 3
constexpr float ELASTIC_C5 = 1.3962635f; // 2π / 4.5
constexpr float BOUNCE_N1 = 7.5625f;     // BOUNCE_D1², so every bounce touches 1
constexpr float BOUNCE_D1 = 2.75f;

float Linear(float x);
float InSine(float x);
float OutSine(float x);
float InOutSine(float x);
float InBack(float x);
float OutBack(float x);
float InOutBack(float x);
float InQuad(float x);
float OutQuad(float x);
float InOutQuad(float x);
float InCubic(float x);
float OutCubic(float x);
float InOutCubic(float x);
float InQuart(float x);
float OutQuart(float x);
float InOutQuart(float x);
float InQuint(float x);
float OutQuint(float x);
float InOutQuint(float x);
float InExpo(float x);
float OutExpo(float x);
float InOutExpo(float x);
float InCirc(float x);
float OutCirc(float x);
float InOutCirc(float x);
float InElastic(float x);
float OutElastic(float x);
float InOutElastic(float x);
float InBounce(float x);
float OutBounce(float x);
float InOutBounce(float x);

} // namespace easing
} // namespace engine
