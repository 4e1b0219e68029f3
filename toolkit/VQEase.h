#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Easing.h"

#include <cstdint>
#include <functional>

namespace VQGameplay {

// The toolkit's easing curves, chosen by Type in scenes and turned into functions with GetEase. The
// formulas are engine::easing's; every curve here forwards to it, so tweens and toolkit ease alike.
class VQEase
{
public:
    // Stored in scenes as numbers: the values are fixed.
    enum Type : int32_t
    {
        LINEAR = 0,
        IN_SINE = 1,
        OUT_SINE = 2,
        IN_OUT_SINE = 3,
        IN_BACK = 4,
        OUT_BACK = 5,
        IN_OUT_BACK = 6,
        IN_QUAD = 7,
        OUT_QUAD = 8,
        IN_OUT_QUAD = 9,
        IN_CUBIC = 10,
        OUT_CUBIC = 11,
        IN_OUT_CUBIC = 12,
        IN_QUART = 13,
        OUT_QUART = 14,
        IN_OUT_QUART = 15,
        IN_QUINT = 16,
        OUT_QUINT = 17,
        IN_OUT_QUINT = 18,
        IN_EXPO = 19,
        OUT_EXPO = 20,
        IN_OUT_EXPO = 21,
        IN_CIRC = 22,
        OUT_CIRC = 23,
        IN_OUT_CIRC = 24,
        IN_ELASTIC = 25,
        OUT_ELASTIC = 26,
        IN_OUT_ELASTIC = 27,
        IN_BOUNCE = 28,
        OUT_BOUNCE = 29,
        IN_OUT_BOUNCE = 30,
        NONE = 31,
    };

    // Maps progress x (normally 0..1) to eased progress.
    using EaseFunction = std::function<float(float)>;

    static constexpr float IN_BACK_C1 = engine::easing::BACK_C1;
    static constexpr float IN_BACK_C3 = engine::easing::BACK_C3;
    static constexpr float OUT_BACK_C1 = engine::easing::BACK_C1;
    static constexpr float OUT_BACK_C3 = engine::easing::BACK_C3;
    static constexpr float IN_OUT_BACK_C1 = engine::easing::BACK_C1;
    static constexpr float IN_OUT_BACK_C2 = engine::easing::BACK_C2;
    static constexpr float OUT_BOUNCE_N1 = engine::easing::BOUNCE_N1;
    static constexpr float OUT_BOUNCE_D1 = engine::easing::BOUNCE_D1;

    VQEase() = delete;

    // The curve of that name (IN_SINE gives EaseInSine). NONE and values outside 0..30 give Linear.
    static EaseFunction GetEase(Type type);
    // Evaluates a copy of the curve, so later edits of `curve` do not reach the function. An empty
    // curve gives GetEase(LINEAR).
    static EaseFunction GetEase(const engine::AnimationCurve& curve);
    // The engine's ease of the same curve; NONE and values outside 0..30 give LINEAR.
    static engine::Ease ToEngineEase(Type type);

    // Not clamped: outside 0..1 the formulas extend (circ curves give NaN where undefined).
    static float Linear(float x);
    static float EaseInSine(float x);
    static float EaseOutSine(float x);
    static float EaseInOutSine(float x);
    static float EaseInBack(float x);
    static float EaseOutBack(float x);
    static float EaseInOutBack(float x);
    static float EaseInQuad(float x);
    static float EaseOutQuad(float x);
    static float EaseInOutQuad(float x);
    static float EaseInCubic(float x);
    static float EaseOutCubic(float x);
    static float EaseInOutCubic(float x);
    static float EaseInQuart(float x);
    static float EaseOutQuart(float x);
    static float EaseInOutQuart(float x);
    static float EaseInQuint(float x);
    static float EaseOutQuint(float x);
    static float EaseInOutQuint(float x);
    static float EaseInExpo(float x);
    static float EaseOutExpo(float x);
    static float EaseInOutExpo(float x);
    static float EaseInCirc(float x);
    static float EaseOutCirc(float x);
    static float EaseInOutCirc(float x);
    static float EaseInElastic(float x);
    static float EaseOutElastic(float x);
    static float EaseInOutElastic(float x);
    static float EaseInBounce(float x);
    static float EaseOutBounce(float x);
    static float EaseInOutBounce(float x);
};

} // namespace VQGameplay
