/*
 * Builds coroutines that wait, or that carry a value, transform, colour or alpha from start to end
 * over successive frames, with optional callbacks. The easing overloads are thin: they take an
 * easing type or a curve, fold it into one EaseSource and pass it to a shared helper. Interpolate
 * does the stepping for positions, scales, colours, alphas and bare values, writing through an
 * Apply function that says whether its target still exists; rotations have two loops of their own.
 * Nothing here starts a routine: the caller gives the returned Routine to a host such as
 * TimedRoutineRunner.
 */
#include "toolkit/TimedRoutineUtils.h"

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

#include <utility>
#include <variant>

namespace VQGameplay {

namespace {

using engine::AnimationCurve;
using engine::CanvasGroup;
using engine::Color;
using engine::Graphic;
using engine::Material;
using engine::Quaternion;
using engine::Ref;
using engine::Renderer;
using engine::Routine;
using engine::SpriteRenderer;
using engine::Transform;
using engine::Vector3;
using Callback = TimedRoutineUtils::Callback;
using ColourCallback = TimedRoutineUtils::ColourCallback;
using FloatCallback = TimedRoutineUtils::FloatCallback;
using VectorCallback = TimedRoutineUtils::VectorCallback;

// The type and curve forms differ only in where the easing comes from.
using EaseSource = std::variant<VQEase::Type, AnimationCurve>;

// Turns either form of easing into one callable, so the loops below need not know which one the
// caller chose.
VQEase::EaseFunction Resolve(const EaseSource& source)
{
    if (const auto* curve = std::get_if<AnimationCurve>(&source))
        return VQEase::GetEase(*curve);
    // The variant has just two alternatives, so once the curve is ruled out this std::get finds
    // the type. A third alternative would need its own branch, or this line would throw.
    return VQEase::GetEase(std::get<VQEase::Type>(source));
}

// Called anew on every step, so a change of time scale in the middle of a routine affects the
// frames that follow unless unscaledTime is set.
float FrameTime(bool unscaledTime)
{
    return unscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
}

// A duration of 0 or less is complete from the start: elapsed / duration
// would be 0 / 0 = NaN while the frame time is 0 (time scale 0).
float Progress(float elapsed, float duration, bool clamp)
{
    if (duration <= 0.0f)
        return 1.0f;
    // The duration is above zero from here on, so the division is defined. With elapsed 0.5 and
    // duration 2 the ratio is 0.25.
    const float ratio = elapsed / duration;
    // Without clamp the ratio may pass 1 on the last step: elapsed 1.2 of duration 1 gives 1.2,
    // and the ease function then has to extrapolate.
    return clamp ? engine::Mathf::Clamp01(ratio) : ratio;
}

// Any alpha already in rgb is dropped; only the three colour channels are kept.
Color WithAlpha(const Color& rgb, float alpha)
{
    return {rgb.r, rgb.g, rgb.b, alpha};
}

// The colour forms of LerpAlpha report the whole colour.
FloatCallback ReportWithAlpha(const Color& color, ColourCallback report)
{
    // An empty callback stays empty. Wrapped in the lambda it would look callable to Interpolate,
    // and calling it would throw std::bad_function_call.
    if (!report)
        return {};
    // The base colour is captured by value, so the caller's Color need not outlive the call that
    // creates the routine.
    return [color, report = std::move(report)](float alpha) { report(WithAlpha(color, alpha)); };
}

// Writes one value to a routine's target; false once the target is gone,
// which ends the routine without the finished call.
template <typename T> using Apply = std::function<bool(const T&)>;

// Builds the writer for engine objects. It adds the lifetime check around `write`, so the small
// lambdas passed in can take a live reference and leave out null checks.
template <typename Target, typename T, typename Write> Apply<T> OnTarget(Target* target, Write write)
{
    // A weak Ref is stored instead of the raw pointer because the object may be destroyed between
    // two frames. A target that is null from the start takes the same path: the first write
    // returns false and the routine ends.
    return [ref = Ref<Target>(target), write](const T& value) {
        Target* live = ref.Get();
        if (live == nullptr)
            return false;
        write(*live, value);
        return true;
    };
}

// Materials are held by shared_ptr rather than Ref, so the routine is a co-owner and keeps the
// material alive until the routine itself is destroyed. Only a null material makes the writer
// return false.
Apply<Color> OnMaterialColour(std::shared_ptr<Material> material)
{
    return [material = std::move(material)](const Color& colour) {
        if (!material)
            return false;
        material->SetColor(colour);
        return true;
    };
}

// The shared duration-driven step. `apply` may be empty (values only go to
// `report`); with setEndValue the exact end value is applied when the
// routine ends.
template <typename T>
Routine Interpolate(T start, T end, float duration, EaseSource easing, Apply<T> apply, bool setEndValue,
                    std::function<void(T)> report, Callback finished, bool clamp, bool unscaledTime)
{
    // `easing` is a by-value parameter and so lives in the coroutine frame. A curve held in it
    // therefore exists for as long as the ease function made from it is used.
    const VQEase::EaseFunction ease = Resolve(easing);
    // All parameters of this coroutine are taken by value for the same reason: the body goes on
    // running in later frames, long after the caller's arguments are gone.
    float elapsed = 0.0f;
    bool stepped = false;
    // The end is tested before each step with a strict comparison. With duration 1 and frames of
    // 0.5, steps happen at elapsed 0.5, 1.0 and 1.5, and the fourth pass ends the routine. The
    // finished call thus comes one frame after the last step.
    for (;;)
    {
        // A zero duration must end after its one step even if the clock stands still.
        if (elapsed > duration || (stepped && duration <= 0.0f))
        {
            // The snap to `end` is not sent to `report`, whose last value is that of the final
            // step. If the target has died since then, the routine ends here and `finished` is
            // skipped.
            if (setEndValue && apply && !apply(end))
                co_return;
            // Runs after the last write, so the callback sees the target in its final state and
            // may change it without being overwritten by this routine.
            if (finished)
                finished();
            co_return;
        }
        // Time is added before the value is computed, so the first value is already one frame
        // along. Going from 0 to 10 over 1 second with linear easing and a frame of 0.25, the
        // first value is 2.5, not 0.
        elapsed += FrameTime(unscaledTime);
        float eased = ease(Progress(elapsed, duration, clamp));
        // Progress has limited the input of the ease function; this limits its output. An easing
        // that overshoots to 1.1 would take a move from 0 to 10 up to 11, while with clamp it
        // stops at 10. Pass clamp as false to keep such overshoot.
        if (clamp)
            eased = engine::Mathf::Clamp01(eased);
        // T needs only addition, subtraction and multiplication by a float, which is how floats,
        // vectors and colours share this one loop.
        const T value = start + (end - start) * eased;
        // The target is written before `report` runs, so a callback that looks at the target finds
        // the value it was just given. A failed write ends the routine before the callback is
        // reached.
        if (apply && !apply(value))
            co_return;
        if (report)
            report(value);
        // Matters for a duration of exactly 0: the first pass fails the strict test (0 > 0), makes
        // one step at full progress, and the next pass ends even if elapsed is still 0. A negative
        // duration passes the test straight away and makes no step at all.
        stepped = true;
        // No raw target pointer is held across this wait; `apply` looks the target up again on the
        // next pass.
        co_await engine::Wait::NextFrame();
    }
}

using VectorSetter = void (Transform::*)(const Vector3&);

// Shared by moves and scales, which differ only in the Transform setter they pass. This is a plain
// function, not a coroutine: its reference arguments are copied into Interpolate's parameters
// before it returns. Made into a coroutine itself, it would keep references to arguments that may
// be gone by the next frame.
Routine Positional(Transform* transform, VectorSetter set, const Vector3& start, const Vector3& end,
                   float duration, EaseSource easing, VectorCallback report, Callback finished, bool clamp,
                   bool unscaledTime)
{
    auto write = [set](Transform& t, const Vector3& value) { (t.*set)(value); };
    // setEndValue is true here, so a transform finishes exactly on `end` even when the last
    // unclamped step went past it.
    return Interpolate<Vector3>(start, end, duration, std::move(easing),
                                OnTarget<Transform, Vector3>(transform, write), true, std::move(report),
                                std::move(finished), clamp, unscaledTime);
}

// Passes setEndValue as false: the target keeps the colour of the last step. With clamp that is
// the colour at ease(1); without it, the colour at a ratio that may be somewhat above 1.
Routine Colour(Apply<Color> apply, const Color& start, const Color& end, float duration, EaseSource easing,
               ColourCallback report, Callback finished, bool clamp, bool unscaledTime)
{
    return Interpolate<Color>(start, end, duration, std::move(easing), std::move(apply), false,
                              std::move(report), std::move(finished), clamp, unscaledTime);
}

// Used for alphas and bare floats, also without a final write of the end value. Going from 0 to 10
// in 1 second with linear easing, clamp and frames of 0.4, the values are 4, 8 and 10, since the
// third ratio of 1.2 is cut to 1.
Routine Scalar(Apply<float> apply, float start, float end, float duration, EaseSource easing,
               FloatCallback report, Callback finished, bool clamp, bool unscaledTime)
{
    return Interpolate<float>(start, end, duration, std::move(easing), std::move(apply), false,
                              std::move(report), std::move(finished), clamp, unscaledTime);
}

Apply<Color> OnGraphicColour(Graphic* graphic)
{
    return OnTarget<Graphic, Color>(graphic, [](Graphic& g, const Color& c) { g.SetColor(c); });
}

Apply<Color> OnSpriteColour(SpriteRenderer* sprite)
{
    return OnTarget<SpriteRenderer, Color>(sprite, [](SpriteRenderer& s, const Color& c) { s.SetColor(c); });
}

// A living renderer without a material is not treated as a lost target: the write is skipped,
// OnTarget still returns true, and the routine runs on to its finished call.
Apply<Color> OnRendererColour(Renderer* renderer)
{
    return OnTarget<Renderer, Color>(renderer, [](Renderer& r, const Color& c) {
        // The material is asked for on each write instead of being captured once, so if the
        // renderer is given another material midway, later steps go to the new one.
        if (const std::shared_ptr<Material>& material = r.material())
            material->SetColor(c);
    });
}

// Red, green and blue are read now, when the routine is created.
Apply<float> OnGraphicAlpha(Graphic* graphic)
{
    // White only fills in for a null graphic and is not written anywhere, since OnTarget refuses
    // the write. For a live graphic, colour changes made elsewhere during the fade are overwritten
    // by these captured channels on the next step.
    const Color rgb = graphic != nullptr ? graphic->color() : Color::white();
    return OnTarget<Graphic, float>(graphic, [rgb](Graphic& g, float a) { g.SetColor(WithAlpha(rgb, a)); });
}

Apply<float> OnMaterialAlpha(std::shared_ptr<Material> material)
{
    // The colour has to be read before the next statement moves `material` into the lambda;
    // afterwards the parameter is null.
    const Color rgb = material ? material->color() : Color::white();
    return [material = std::move(material), rgb](const float& a) {
        if (!material)
            return false;
        material->SetColor(WithAlpha(rgb, a));
        return true;
    };
}

Apply<float> OnRendererAlpha(Renderer* renderer)
{
    // Used only to read the starting colour. The pointer is not captured, so this function does
    // not keep the material alive past its own return.
    const std::shared_ptr<Material> instance = renderer != nullptr ? renderer->material() : nullptr;
    // If the renderer has no material yet but gets one while the routine runs, that material is
    // written with white and the current alpha, because the channels were fixed here.
    const Color rgb = instance ? instance->color() : Color::white();
    return OnTarget<Renderer, float>(renderer, [rgb](Renderer& r, float a) {
        if (const std::shared_ptr<Material>& material = r.material())
            material->SetColor(WithAlpha(rgb, a));
    });
}

Apply<float> OnCanvasGroupAlpha(CanvasGroup* group)
{
    return OnTarget<CanvasGroup, float>(group, [](CanvasGroup& g, float a) { g.SetAlpha(a); });
}

// Keeps the choice between parent-relative and world rotation in one place. RotateLinear must pass
// the same `local` that it used to read the start, or the blend would mix two spaces.
void SetRotation(Transform& transform, const Quaternion& rotation, bool local)
{
    if (local)
        transform.SetLocalRotation(rotation);
    else
        transform.SetRotation(rotation);
}

// Duration-driven, linear quaternion blend; the ratio is not clamped, only
// the blend (with clamp).
Routine RotateLinear(Ref<Transform> target, Vector3 targetRot, float duration, EaseSource easing,
                     VectorCallback report, Callback finished, bool clamp, bool unscaledTime, bool local)
{
    // Unlike Interpolate, this loop reads its start from the target itself, so the caller supplies
    // only the angles to reach.
    const VQEase::EaseFunction ease = Resolve(easing);
    // The angles become an orientation here, so full turns are lost: 370 degrees about an axis
    // ends in the same pose as 10.
    const Quaternion end = Quaternion::Euler(targetRot);
    Quaternion start;
    // A target that is already null or destroyed ends the routine before any step, without the
    // finished call.
    if (const Transform* transform = target.Get())
        start = local ? transform->localRotation() : transform->rotation();
    else
        co_return;
    float time = 0.0f;
    for (;;)
    {
        {
            // The pointer is looked up again on each pass, and the inner block keeps it from
            // living across the wait below, during which the transform may be destroyed.
            Transform* transform = target.Get();
            if (transform == nullptr)
                co_return;
            // With >= a time equal to the duration ends at once, where Interpolate would make one
            // more step. A duration of 0 or less therefore sets the end pose and calls `finished`
            // in the first pass, before any wait or report, and the division below is not reached.
            if (time >= duration)
            {
                // Sets the exact end pose, since the last step may have stopped at an eased value
                // other than 1. This write is not reported.
                SetRotation(*transform, end, local);
                if (finished)
                    finished();
                co_return;
            }
            time += FrameTime(unscaledTime);
            // The ratio can pass 1: with duration 1 and frames of 0.6 the second step asks for
            // ease(1.2). With clamp set, Quaternion::Lerp limits the blend, not this input.
            const float eased = ease(time / duration);
            const Quaternion rotation =
                clamp ? Quaternion::Lerp(start, end, eased) : Quaternion::LerpUnclamped(start, end, eased);
            SetRotation(*transform, rotation, local);
            // Reports angles taken from the blended rotation, in the same space as the write. They
            // may be a different set of angles for the pose than the ones the caller passed as
            // target.
            if (report)
                report(rotation.eulerAngles());
        }
        co_await engine::Wait::NextFrame();
    }
}

// Speed-driven, spherical; the start pose (at ease(0)) is applied at once.
Routine RotateSpherical(Ref<Transform> target, Vector3 targetRot, float rotationSpeed, EaseSource easing,
                        VectorCallback report, Callback finished, bool unscaledTime)
{
    // World rotation only; there is no local form of this loop and no clamp setting.
    const VQEase::EaseFunction ease = Resolve(easing);
    const Quaternion end = Quaternion::Euler(targetRot);
    Quaternion start;
    if (Transform* transform = target.Get())
    {
        start = transform->rotation();
        // The first pose is written before any wait, so an easing whose value at 0 is not 0 shows
        // from the start.
        transform->SetRotation(Quaternion::Slerp(start, end, ease(0.0f)));
        if (report)
            report(transform->eulerAngles());
    }
    else
    {
        co_return;
    }
    // Progress from 0 to 1, not seconds.
    float t = 0.0f;
    for (;;)
    {
        // Waiting comes first in this loop because the pose for the current frame was set above.
        // The target is then fetched again, as it may have been destroyed meanwhile.
        co_await engine::Wait::NextFrame();
        Transform* transform = target.Get();
        if (transform == nullptr)
            co_return;
        // The speed is the share of the turn covered per second, whatever the angle: speed 2 takes
        // half a second for 10 degrees and for 170. With frames of 0.125, t runs 0.25, 0.5, 0.75
        // and ends on the fourth frame. At speed 0, t stays at 0 and the loop runs until it is
        // stopped or the target goes.
        t += FrameTime(unscaledTime) * rotationSpeed;
        if (t >= 1.0f)
        {
            // Replaces the eased step of this frame, so ease is called only with t below 1 here.
            // The end pose is not reported; `finished` marks it.
            transform->SetRotation(end);
            if (finished)
                finished();
            co_return;
        }
        transform->SetRotation(Quaternion::Slerp(start, end, ease(t)));
        if (report)
            report(transform->eulerAngles());
    }
}

} // namespace

// ---------------------------------------------------------------- waits

Routine TimedRoutineUtils::Delay(float delayInSeconds, Callback finishedCallback)
{
    // The callback is a by-value parameter kept in the coroutine frame, so it is still there when
    // the wait is over. If the routine is stopped during the wait, it is not called.
    co_await engine::Wait::Seconds(delayInSeconds);
    if (finishedCallback)
        finishedCallback();
}

Routine TimedRoutineUtils::DelayRealtime(float delayInSeconds, Callback finishedCallback)
{
    // Differs from Delay only in waiting on SecondsRealtime.
    co_await engine::Wait::SecondsRealtime(delayInSeconds);
    if (finishedCallback)
        finishedCallback();
}

Routine TimedRoutineUtils::WaitFrames(int frames, Callback finishedCallback)
{
    // For a count of 0 or less the loop is skipped and the callback runs without any wait.
    for (int i = 0; i < frames; ++i)
        co_await engine::Wait::NextFrame();
    if (finishedCallback)
        finishedCallback();
}

Routine TimedRoutineUtils::WaitForEndOfFrame(Callback finishedCallback)
{
    co_await engine::Wait::EndOfFrame();
    if (finishedCallback)
        finishedCallback();
}

// ---------------------------------------------------------------- transforms

Routine TimedRoutineUtils::MoveTo(Transform* transform, const Vector3& origin, const Vector3& target,
                                  float duration, VQEase::Type type, VectorCallback onValueChanged,
                                  Callback finishedCallback, bool clamp, bool unscaledTime)
{
    // `origin` is used as given; the transform's current position is not read. If it stands
    // elsewhere, the first step makes it jump onto the path.
    return Positional(transform, &Transform::SetPosition, origin, target, duration, type,
                      std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

Routine TimedRoutineUtils::MoveTo(Transform* transform, const Vector3& origin, const Vector3& target,
                                  float duration, const AnimationCurve& curve, VectorCallback onValueChanged,
                                  Callback finishedCallback, bool clamp, bool unscaledTime)
{
    // The curve is copied into an EaseSource for this call, so the caller's object may go out of
    // scope while the routine runs.
    return Positional(transform, &Transform::SetPosition, origin, target, duration, curve,
                      std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

Routine TimedRoutineUtils::MoveToLocal(Transform* transform, const Vector3& origin, const Vector3& target,
                                       float duration, VQEase::Type type, VectorCallback onValueChanged,
                                       Callback finishedCallback, bool clamp, bool unscaledTime)
{
    // Same path as MoveTo, but through SetLocalPosition, so both end points are relative to the
    // parent.
    return Positional(transform, &Transform::SetLocalPosition, origin, target, duration, type,
                      std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

Routine TimedRoutineUtils::MoveToLocal(Transform* transform, const Vector3& origin, const Vector3& target,
                                       float duration, const AnimationCurve& curve,
                                       VectorCallback onValueChanged, Callback finishedCallback, bool clamp,
                                       bool unscaledTime)
{
    return Positional(transform, &Transform::SetLocalPosition, origin, target, duration, curve,
                      std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

Routine TimedRoutineUtils::ScaleTo(Transform* transform, const Vector3& startScale, const Vector3& endScale,
                                   float duration, VQEase::Type type, VectorCallback onValueChanged,
                                   Callback finishedCallback, bool clamp, bool unscaledTime)
{
    // Scales go through the same vector loop as positions. An overshooting easing needs clamp off
    // here as well, for instance to grow past endScale before settling.
    return Positional(transform, &Transform::SetLocalScale, startScale, endScale, duration, type,
                      std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

Routine TimedRoutineUtils::ScaleTo(Transform* transform, const Vector3& startScale, const Vector3& endScale,
                                   float duration, const AnimationCurve& curve, VectorCallback onValueChanged,
                                   Callback finishedCallback, bool clamp, bool unscaledTime)
{
    return Positional(transform, &Transform::SetLocalScale, startScale, endScale, duration, curve,
                      std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

Routine TimedRoutineUtils::Rotate(Transform* transform, const Vector3& targetRot, float rotationSpeed,
                                  VQEase::Type type, VectorCallback onValueChanged, Callback finishedCallback,
                                  bool unscaledTime)
{
    // The raw pointer becomes a weak Ref before the coroutine is created, because the coroutine
    // keeps its parameters across frames. The third argument is a speed, not a duration as in
    // RotateTo.
    return RotateSpherical(Ref<Transform>(transform), targetRot, rotationSpeed, type,
                           std::move(onValueChanged), std::move(finishedCallback), unscaledTime);
}

Routine TimedRoutineUtils::Rotate(Transform* transform, const Vector3& targetRot, float rotationSpeed,
                                  const AnimationCurve& curve, VectorCallback onValueChanged,
                                  Callback finishedCallback, bool unscaledTime)
{
    return RotateSpherical(Ref<Transform>(transform), targetRot, rotationSpeed, curve,
                           std::move(onValueChanged), std::move(finishedCallback), unscaledTime);
}

Routine TimedRoutineUtils::RotateTo(Transform* transform, const Vector3& targetRot, float duration,
                                    VQEase::Type type, VectorCallback onValueChanged,
                                    Callback finishedCallback, bool clamp, bool unscaledTime)
{
    // The final false selects world rotation, for both reading the start and writing each step.
    return RotateLinear(Ref<Transform>(transform), targetRot, duration, type, std::move(onValueChanged),
                        std::move(finishedCallback), clamp, unscaledTime, false);
}

Routine TimedRoutineUtils::RotateTo(Transform* transform, const Vector3& targetRot, float duration,
                                    const AnimationCurve& curve, VectorCallback onValueChanged,
                                    Callback finishedCallback, bool clamp, bool unscaledTime)
{
    return RotateLinear(Ref<Transform>(transform), targetRot, duration, curve, std::move(onValueChanged),
                        std::move(finishedCallback), clamp, unscaledTime, false);
}

Routine TimedRoutineUtils::RotateToLocal(Transform* transform, const Vector3& targetRot, float duration,
                                         VQEase::Type type, VectorCallback onValueChanged,
                                         Callback finishedCallback, bool clamp, bool unscaledTime)
{
    // The final true makes the start, the steps and the reported angles relative to the parent.
    return RotateLinear(Ref<Transform>(transform), targetRot, duration, type, std::move(onValueChanged),
                        std::move(finishedCallback), clamp, unscaledTime, true);
}

Routine TimedRoutineUtils::RotateToLocal(Transform* transform, const Vector3& targetRot, float duration,
                                         const AnimationCurve& curve, VectorCallback onValueChanged,
                                         Callback finishedCallback, bool clamp, bool unscaledTime)
{
    return RotateLinear(Ref<Transform>(transform), targetRot, duration, curve, std::move(onValueChanged),
                        std::move(finishedCallback), clamp, unscaledTime, true);
}

// ---------------------------------------------------------------- values

Routine TimedRoutineUtils::LerpFloat(float startValue, float endValue, float duration,
                                     FloatCallback valueChangedCallback, Callback finishedCallback,
                                     VQEase::Type type, bool clamp, bool unscaledTime)
{
    // The empty Apply means there is no target to lose: the routine runs its full length and each
    // value goes only to the callback.
    return Scalar({}, startValue, endValue, duration, type, std::move(valueChangedCallback),
                  std::move(finishedCallback), clamp, unscaledTime);
}

Routine TimedRoutineUtils::LerpFloat(float startValue, float endValue, float duration,
                                     FloatCallback valueChangedCallback, Callback finishedCallback,
                                     const AnimationCurve& curve, bool clamp, bool unscaledTime)
{
    return Scalar({}, startValue, endValue, duration, curve, std::move(valueChangedCallback),
                  std::move(finishedCallback), clamp, unscaledTime);
}

Routine TimedRoutineUtils::LerpVector(const Vector3& startValue, const Vector3& endValue, float duration,
                                      VectorCallback valueChangedCallback, VQEase::Type type,
                                      Callback finishedCallback, bool clamp, bool unscaledTime)
{
    // Calls Interpolate directly, since Positional would require a transform. With setEndValue
    // false and no Apply, the callback alone receives the values, and the last one is that of the
    // final step.
    return Interpolate<Vector3>(startValue, endValue, duration, type, {}, false,
                                std::move(valueChangedCallback), std::move(finishedCallback), clamp,
                                unscaledTime);
}

Routine TimedRoutineUtils::LerpVector(const Vector3& startValue, const Vector3& endValue, float duration,
                                      VectorCallback valueChangedCallback, const AnimationCurve& curve,
                                      Callback finishedCallback, bool clamp, bool unscaledTime)
{
    return Interpolate<Vector3>(startValue, endValue, duration, curve, {}, false,
                                std::move(valueChangedCallback), std::move(finishedCallback), clamp,
                                unscaledTime);
}

Routine TimedRoutineUtils::LerpColour(const Color& startColour, const Color& endColour, float duration,
                                      ColourCallback valueChangedCallback, VQEase::Type type,
                                      Callback finishedCallback, bool clamp, bool unscaledTime)
{
    // An empty Apply again, for callers that put the colour somewhere themselves.
    return Colour({}, startColour, endColour, duration, type, std::move(valueChangedCallback),
                  std::move(finishedCallback), clamp, unscaledTime);
}

Routine TimedRoutineUtils::LerpColour(const Color& startColour, const Color& endColour, float duration,
                                      ColourCallback valueChangedCallback, const AnimationCurve& curve,
                                      Callback finishedCallback, bool clamp, bool unscaledTime)
{
    return Colour({}, startColour, endColour, duration, curve, std::move(valueChangedCallback),
                  std::move(finishedCallback), clamp, unscaledTime);
}

// ---------------------------------------------------------------- colours

Routine TimedRoutineUtils::LerpGraphicColour(Graphic* graphic, const Color& startColour,
                                             const Color& endColour, float duration, VQEase::Type type,
                                             ColourCallback onValueChanged, Callback finishedCallback,
                                             bool clamp, bool unscaledTime)
{
    // OnGraphicColour takes its weak hold on the graphic now, during this call, not when the
    // routine first runs. All four channels are written, so alpha follows the two colours too.
    return Colour(OnGraphicColour(graphic), startColour, endColour, duration, type, std::move(onValueChanged),
                  std::move(finishedCallback), clamp, unscaledTime);
}

Routine TimedRoutineUtils::LerpGraphicColour(Graphic* graphic, const Color& startColour,
                                             const Color& endColour, float duration,
                                             const AnimationCurve& curve, ColourCallback onValueChanged,
                                             Callback finishedCallback, bool clamp, bool unscaledTime)
{
    return Colour(OnGraphicColour(graphic), startColour, endColour, duration, curve,
                  std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

Routine TimedRoutineUtils::LerpSpriteColour(SpriteRenderer* sprite, const Color& startColour,
                                            const Color& endColour, float duration, VQEase::Type type,
                                            ColourCallback onValueChanged, Callback finishedCallback,
                                            bool clamp, bool unscaledTime)
{
    // Kept apart from the graphic form because SpriteRenderer is given its own setter lambda; the
    // timing is the same.
    return Colour(OnSpriteColour(sprite), startColour, endColour, duration, type, std::move(onValueChanged),
                  std::move(finishedCallback), clamp, unscaledTime);
}

Routine TimedRoutineUtils::LerpSpriteColour(SpriteRenderer* sprite, const Color& startColour,
                                            const Color& endColour, float duration,
                                            const AnimationCurve& curve, ColourCallback onValueChanged,
                                            Callback finishedCallback, bool clamp, bool unscaledTime)
{
    return Colour(OnSpriteColour(sprite), startColour, endColour, duration, curve, std::move(onValueChanged),
                  std::move(finishedCallback), clamp, unscaledTime);
}

Routine TimedRoutineUtils::LerpMaterialColour(std::shared_ptr<Material> material, const Color& startColour,
                                              const Color& endColour, float duration, VQEase::Type type,
                                              ColourCallback onValueChanged, Callback finishedCallback,
                                              bool clamp, bool unscaledTime)
{
    // The material is moved along into the writer, so no extra owner is left behind here. The
    // colour is set on the shared object, so other holders of the same material see it change.
    return Colour(OnMaterialColour(std::move(material)), startColour, endColour, duration, type,
                  std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

Routine TimedRoutineUtils::LerpMaterialColour(std::shared_ptr<Material> material, const Color& startColour,
                                              const Color& endColour, float duration,
                                              const AnimationCurve& curve, ColourCallback onValueChanged,
                                              Callback finishedCallback, bool clamp, bool unscaledTime)
{
    return Colour(OnMaterialColour(std::move(material)), startColour, endColour, duration, curve,
                  std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

Routine TimedRoutineUtils::LerpRendererColour(Renderer* renderer, const Color& startColour,
                                              const Color& endColour, float duration,
                                              const AnimationCurve& curve, ColourCallback onValueChanged,
                                              Callback finishedCallback, bool clamp, bool unscaledTime)
{
    // Goes through the renderer on each step rather than a fixed material, so this routine also
    // ends early when the renderer is destroyed.
    return Colour(OnRendererColour(renderer), startColour, endColour, duration, curve,
                  std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

Routine TimedRoutineUtils::LerpRendererColour(Renderer* renderer, const Color& startColour,
                                              const Color& endColour, float duration, VQEase::Type type,
                                              ColourCallback onValueChanged, Callback finishedCallback,
                                              bool clamp, bool unscaledTime)
{
    return Colour(OnRendererColour(renderer), startColour, endColour, duration, type,
                  std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

// ---------------------------------------------------------------- alpha

Routine TimedRoutineUtils::LerpAlpha(const Color& color, float startAlpha, float endAlpha, float duration,
                                     ColourCallback valueChangedCallback, const AnimationCurve& curve,
                                     Callback finishedCallback, bool clamp, bool unscaledTime)
{
    // Only the alpha is interpolated; ReportWithAlpha joins it to the fixed colour before the
    // callback sees it. The alpha in `color` is ignored in favour of startAlpha and endAlpha.
    return Scalar({}, startAlpha, endAlpha, duration, curve,
                  ReportWithAlpha(color, std::move(valueChangedCallback)), std::move(finishedCallback), clamp,
                  unscaledTime);
}

Routine TimedRoutineUtils::LerpAlpha(const Color& color, float startAlpha, float endAlpha, float duration,
                                     ColourCallback valueChangedCallback, VQEase::Type type,
                                     Callback finishedCallback, bool clamp, bool unscaledTime)
{
    return Scalar({}, startAlpha, endAlpha, duration, type,
                  ReportWithAlpha(color, std::move(valueChangedCallback)), std::move(finishedCallback), clamp,
                  unscaledTime);
}

Routine TimedRoutineUtils::LerpAlpha(Graphic* graphic, float startAlpha, float endAlpha, float duration,
                                     VQEase::Type type, FloatCallback onValueChanged,
                                     Callback finishedCallback, bool clamp, bool unscaledTime)
{
    // The graphic's colour is sampled during this call, so set its red, green and blue before
    // creating the routine. A bare nullptr would not compile here, as it fits several pointer
    // overloads; a null Graphic* does and ends at the first write.
    return Scalar(OnGraphicAlpha(graphic), startAlpha, endAlpha, duration, type, std::move(onValueChanged),
                  std::move(finishedCallback), clamp, unscaledTime);
}

Routine TimedRoutineUtils::LerpAlpha(Graphic* graphic, float startAlpha, float endAlpha, float duration,
                                     const AnimationCurve& curve, FloatCallback onValueChanged,
                                     Callback finishedCallback, bool clamp, bool unscaledTime)
{
    return Scalar(OnGraphicAlpha(graphic), startAlpha, endAlpha, duration, curve, std::move(onValueChanged),
                  std::move(finishedCallback), clamp, unscaledTime);
}

Routine TimedRoutineUtils::LerpAlpha(std::shared_ptr<Material> material, float startAlpha, float endAlpha,
                                     float duration, VQEase::Type type, FloatCallback onValueChanged,
                                     Callback finishedCallback, bool clamp, bool unscaledTime)
{
    // The callback receives the bare alpha, unlike the Color overloads above, which report the
    // whole colour.
    return Scalar(OnMaterialAlpha(std::move(material)), startAlpha, endAlpha, duration, type,
                  std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

Routine TimedRoutineUtils::LerpAlpha(std::shared_ptr<Material> material, float startAlpha, float endAlpha,
                                     float duration, const AnimationCurve& curve,
                                     FloatCallback onValueChanged, Callback finishedCallback, bool clamp,
                                     bool unscaledTime)
{
    return Scalar(OnMaterialAlpha(std::move(material)), startAlpha, endAlpha, duration, curve,
                  std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

Routine TimedRoutineUtils::LerpAlpha(Renderer* renderer, float startAlpha, float endAlpha, float duration,
                                     VQEase::Type type, FloatCallback onValueChanged,
                                     Callback finishedCallback, bool clamp, bool unscaledTime)
{
    // The channels are sampled from the renderer's material at this call, while the material to
    // write is looked up at each step.
    return Scalar(OnRendererAlpha(renderer), startAlpha, endAlpha, duration, type, std::move(onValueChanged),
                  std::move(finishedCallback), clamp, unscaledTime);
}

Routine TimedRoutineUtils::LerpAlpha(Renderer* renderer, float startAlpha, float endAlpha, float duration,
                                     const AnimationCurve& curve, FloatCallback onValueChanged,
                                     Callback finishedCallback, bool clamp, bool unscaledTime)
{
    return Scalar(OnRendererAlpha(renderer), startAlpha, endAlpha, duration, curve, std::move(onValueChanged),
                  std::move(finishedCallback), clamp, unscaledTime);
}

Routine TimedRoutineUtils::LerpAlpha(CanvasGroup* canvasGroup, float startAlpha, float endAlpha,
                                     float duration, VQEase::Type type, FloatCallback onValueChanged,
                                     Callback finishedCallback, bool clamp, bool unscaledTime)
{
    // A CanvasGroup has its alpha set directly, so no colour is captured and colours changed
    // elsewhere during the fade are left alone.
    return Scalar(OnCanvasGroupAlpha(canvasGroup), startAlpha, endAlpha, duration, type,
                  std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

Routine TimedRoutineUtils::LerpAlpha(CanvasGroup* canvasGroup, float startAlpha, float endAlpha,
                                     float duration, const AnimationCurve& curve,
                                     FloatCallback onValueChanged, Callback finishedCallback, bool clamp,
                                     bool unscaledTime)
{
    // Like the other alpha forms this does not write endAlpha separately at the end. A curve whose
    // value at 1 is 0.9 takes a clamped fade from 0 to 1 to rest at 0.9.
    return Scalar(OnCanvasGroupAlpha(canvasGroup), startAlpha, endAlpha, duration, curve,
                  std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

} // namespace VQGameplay
