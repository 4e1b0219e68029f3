/*
 * Turns an easing choice into something callable. A Type is looked up in a fixed table to get the
 * engine's ease, and the engine's curve for that ease is wrapped in an EaseFunction; a keyed
 * AnimationCurve is wrapped in the same kind of function, so callers need not know which source
 * was used. The named functions further down skip the table and call engine::easing directly.
 * Nothing here keeps state between calls.
 */
#include "toolkit/VQEase.h"

#include <iterator>

namespace VQGameplay {

namespace {

using engine::Ease;

// Indexed by VQEase::Type, five to a row (0-4, 5-9, ...). The order differs from engine::Ease: back
// follows sine here.
constexpr Ease ENGINE_EASES[] = {
    Ease::LINEAR,        Ease::IN_SINE,     Ease::OUT_SINE,       Ease::IN_OUT_SINE,  Ease::IN_BACK,
    Ease::OUT_BACK,      Ease::IN_OUT_BACK, Ease::IN_QUAD,        Ease::OUT_QUAD,     Ease::IN_OUT_QUAD,
    Ease::IN_CUBIC,      Ease::OUT_CUBIC,   Ease::IN_OUT_CUBIC,   Ease::IN_QUART,     Ease::OUT_QUART,
    Ease::IN_OUT_QUART,  Ease::IN_QUINT,    Ease::OUT_QUINT,      Ease::IN_OUT_QUINT, Ease::IN_EXPO,
    Ease::OUT_EXPO,      Ease::IN_OUT_EXPO, Ease::IN_CIRC,        Ease::OUT_CIRC,     Ease::IN_OUT_CIRC,
    Ease::IN_ELASTIC,    Ease::OUT_ELASTIC, Ease::IN_OUT_ELASTIC, Ease::IN_BOUNCE,    Ease::OUT_BOUNCE,
    Ease::IN_OUT_BOUNCE,
};

// Type is the index, so the table needs 31 entries, 0 to 30. The check compares counts alone: two
// entries swapped by mistake would still compile, so the order has to be kept by hand when a Type
// is added before NONE.
static_assert(static_cast<int>(std::size(ENGINE_EASES)) == VQEase::NONE,
              "one engine ease per Type before NONE");

} // namespace

engine::Ease VQEase::ToEngineEase(Type type)
{
    // Type is backed by int32_t and may come from scene data, so it can hold numbers with no
    // enumerator. The test keeps the index inside the table: -1 and 31 leave here with LINEAR,
    // while 4 goes on to read the fifth entry, IN_BACK.
    if (type < LINEAR || type >= NONE)
    {
        return Ease::LINEAR;
    }
    return ENGINE_EASES[type];
}

VQEase::EaseFunction VQEase::GetEase(Type type)
{
    // Going through ToEngineEase gives this overload its fallback for unknown types too.
    return EaseFunction(engine::GetEaseCurve(ToEngineEase(type)));
}

VQEase::EaseFunction VQEase::GetEase(const engine::AnimationCurve& curve)
{
    // With no keys there is nothing to evaluate, so a straight line stands in.
    if (curve.length() == 0)
    {
        return GetEase(LINEAR);
    }
    // The closure owns its curve, so the returned function may outlive the object passed in.
    // Copying the EaseFunction copies the curve with it.
    return [copy = curve](float x) { return copy.Evaluate(x); };
}

float VQEase::Linear(float x)
{
    return engine::easing::Linear(x);
}

float VQEase::EaseInSine(float x)
{
    return engine::easing::InSine(x);
}

float VQEase::EaseOutSine(float x)
{
    return engine::easing::OutSine(x);
}

float VQEase::EaseInOutSine(float x)
{
    return engine::easing::InOutSine(x);
}

float VQEase::EaseInBack(float x)
{
    return engine::easing::InBack(x);
}

float VQEase::EaseOutBack(float x)
{
    return engine::easing::OutBack(x);
}

float VQEase::EaseInOutBack(float x)
{
    return engine::easing::InOutBack(x);
}

float VQEase::EaseInQuad(float x)
{
    return engine::easing::InQuad(x);
}

float VQEase::EaseOutQuad(float x)
{
    return engine::easing::OutQuad(x);
}

float VQEase::EaseInOutQuad(float x)
{
    return engine::easing::InOutQuad(x);
}

float VQEase::EaseInCubic(float x)
{
    return engine::easing::InCubic(x);
}

float VQEase::EaseOutCubic(float x)
{
    return engine::easing::OutCubic(x);
}

float VQEase::EaseInOutCubic(float x)
{
    return engine::easing::InOutCubic(x);
}

float VQEase::EaseInQuart(float x)
{
    return engine::easing::InQuart(x);
}

float VQEase::EaseOutQuart(float x)
{
    return engine::easing::OutQuart(x);
}

float VQEase::EaseInOutQuart(float x)
{
    return engine::easing::InOutQuart(x);
}

float VQEase::EaseInQuint(float x)
{
    return engine::easing::InQuint(x);
}

float VQEase::EaseOutQuint(float x)
{
    return engine::easing::OutQuint(x);
}

float VQEase::EaseInOutQuint(float x)
{
    return engine::easing::InOutQuint(x);
}

float VQEase::EaseInExpo(float x)
{
    return engine::easing::InExpo(x);
}

float VQEase::EaseOutExpo(float x)
{
    return engine::easing::OutExpo(x);
}

float VQEase::EaseInOutExpo(float x)
{
    return engine::easing::InOutExpo(x);
}

float VQEase::EaseInCirc(float x)
{
    return engine::easing::InCirc(x);
}

float VQEase::EaseOutCirc(float x)
{
    return engine::easing::OutCirc(x);
}

float VQEase::EaseInOutCirc(float x)
{
    return engine::easing::InOutCirc(x);
}

float VQEase::EaseInElastic(float x)
{
    return engine::easing::InElastic(x);
}

float VQEase::EaseOutElastic(float x)
{
    return engine::easing::OutElastic(x);
}

float VQEase::EaseInOutElastic(float x)
{
    return engine::easing::InOutElastic(x);
}

float VQEase::EaseInBounce(float x)
{
    return engine::easing::InBounce(x);
}

float VQEase::EaseOutBounce(float x)
{
    return engine::easing::OutBounce(x);
}

float VQEase::EaseInOutBounce(float x)
{
    return engine::easing::InOutBounce(x);
}

} // namespace VQGameplay
