/*
 * Offers one-call functions that build a timed routine and start it on the shared runner. Each
 * public function passes its arguments to a TimedRoutineUtils function, and the routine that comes
 * back goes straight into RunShared, which finds the runner and returns the handle. Nothing is
 * stored here between calls, so the state of a running effect belongs to the routine and the
 * runner. Arguments are not checked or adjusted on the way: a zero duration or a null target
 * reaches TimedRoutineUtils just as the caller gave it.
 */
#include "toolkit/AutoExtensions.h"

#include "toolkit/TimedRoutineRunner.h"

#include <utility>

using VQGameplay::TimedRoutineRunner;
using VQGameplay::TimedRoutineUtils;

namespace {

// Single route from a built routine to the runner, so the rule for a missing runner lives in one
// place. The routine is taken by value and belongs to this call, which either moves it on into Run
// or destroys it on return. Being an argument, it is already built by the time this body looks for
// the runner, so whatever building it does up front happens even when nothing can be started.
engine::RoutineHandle RunShared(engine::Routine routine)
{
    // Looked up afresh on each call and not cached, so a runner that has come or gone since the
    // last call is noticed. The pointer is not kept or deleted here; ownership stays elsewhere.
    TimedRoutineRunner* runner = TimedRoutineRunner::Instance();
    // Without a runner, Run is skipped and the caller gets a default-constructed handle. No
    // exception or error code is raised, so a caller that must know whether the effect started has
    // to look at the handle. The move hands the routine over without requiring that it be
    // copyable.
    return runner != nullptr ? runner->Run(std::move(routine)) : engine::RoutineHandle();
}

} // namespace

// Ease form, reached when the fifth argument is a VQEase::Type or is left out. AutoMoveTo(t, a, b,
// 2.0f) arrives here with the header's defaults filled in and calls MoveTo with duration 2,
// LINEAR, two empty callbacks, clamp true and unscaledTime false.
engine::RoutineHandle AutoExtensions::AutoMoveTo(engine::Transform* transform, const engine::Vector3& origin,
                                                 const engine::Vector3& target, float duration,
                                                 VQGameplay::VQEase::Type type, VectorCallback onValueChanged,
                                                 Callback finishedCallback, bool clamp, bool unscaledTime)
{
    // The callbacks are by-value parameters used once, so moving them avoids copying what they
    // captured; they must not be read after this expression. If RunShared finds no runner, the
    // routine is dropped without being run and nothing here calls finishedCallback in its place.
    // Code that waits for that callback must therefore also consider the empty handle.
    return RunShared(TimedRoutineUtils::MoveTo(transform, origin, target, duration, type,
                                               std::move(onValueChanged), std::move(finishedCallback), clamp,
                                               unscaledTime));
}

// Curve form of the same move: an AnimationCurve as fifth argument selects it in place of a named
// ease. Everything but that argument is forwarded in the same order as in the ease form, so a
// change to one form normally needs the same change in the other.
engine::RoutineHandle AutoExtensions::AutoMoveTo(engine::Transform* transform, const engine::Vector3& origin,
                                                 const engine::Vector3& target, float duration,
                                                 const engine::AnimationCurve& curve,
                                                 VectorCallback onValueChanged, Callback finishedCallback,
                                                 bool clamp, bool unscaledTime)
{
    // The curve goes on by reference and this layer makes no copy of it, so how long it has to
    // outlive the call is settled by TimedRoutineUtils::MoveTo.
    return RunShared(TimedRoutineUtils::MoveTo(transform, origin, target, duration, curve,
                                               std::move(onValueChanged), std::move(finishedCallback), clamp,
                                               unscaledTime));
}

// The parameter list matches AutoMoveTo exactly, so only the function name picks the local
// variant. The compiler cannot flag a call that uses the wrong one of the two.
engine::RoutineHandle
AutoExtensions::AutoMoveToLocal(engine::Transform* transform, const engine::Vector3& origin,
                                const engine::Vector3& target, float duration, VQGameplay::VQEase::Type type,
                                VectorCallback onValueChanged, Callback finishedCallback, bool clamp,
                                bool unscaledTime)
{
    // Origin must stay ahead of target. Both are Vector3, so exchanging them would still compile
    // and would swap the two ends of the move.
    return RunShared(TimedRoutineUtils::MoveToLocal(transform, origin, target, duration, type,
                                                    std::move(onValueChanged), std::move(finishedCallback),
                                                    clamp, unscaledTime));
}

// Shares its name with the ease form above; the type of the fifth argument alone decides between
// them, since the other parameters are the same.
engine::RoutineHandle
AutoExtensions::AutoMoveToLocal(engine::Transform* transform, const engine::Vector3& origin,
                                const engine::Vector3& target, float duration,
                                const engine::AnimationCurve& curve, VectorCallback onValueChanged,
                                Callback finishedCallback, bool clamp, bool unscaledTime)
{
    // clamp and unscaledTime are neighbouring bools, so their order here has to follow the
    // routine's own parameter order; a swap would compile and quietly change both settings.
    return RunShared(TimedRoutineUtils::MoveToLocal(transform, origin, target, duration, curve,
                                                    std::move(onValueChanged), std::move(finishedCallback),
                                                    clamp, unscaledTime));
}

// Both ends of the scaling are given by the caller, and the transform's current scale is not read
// here. To start from the current scale, the caller passes it as startScale.
engine::RoutineHandle AutoExtensions::AutoScaleTo(engine::Transform* transform,
                                                  const engine::Vector3& startScale,
                                                  const engine::Vector3& endScale, float duration,
                                                  VQGameplay::VQEase::Type type,
                                                  VectorCallback onValueChanged, Callback finishedCallback,
                                                  bool clamp, bool unscaledTime)
{
    // ScaleTo takes the same argument types as MoveTo in this call, so the name of the forwarded
    // function is what makes this a scale and not a move. Check it first when copying one wrapper
    // to make another.
    return RunShared(TimedRoutineUtils::ScaleTo(transform, startScale, endScale, duration, type,
                                                std::move(onValueChanged), std::move(finishedCallback), clamp,
                                                unscaledTime));
}

// Takes the curve without a default, unlike the ease form's type. That keeps a call with just four
// arguments unambiguous: it can match only the ease form.
engine::RoutineHandle AutoExtensions::AutoScaleTo(engine::Transform* transform,
                                                  const engine::Vector3& startScale,
                                                  const engine::Vector3& endScale, float duration,
                                                  const engine::AnimationCurve& curve,
                                                  VectorCallback onValueChanged, Callback finishedCallback,
                                                  bool clamp, bool unscaledTime)
{
    // Building the routine and starting it are one expression, so no caller sees the routine
    // itself. The handle is all that remains for controlling it afterwards.
    return RunShared(TimedRoutineUtils::ScaleTo(transform, startScale, endScale, duration, curve,
                                                std::move(onValueChanged), std::move(finishedCallback), clamp,
                                                unscaledTime));
}

// Driven by a speed, not a duration: the float in third place is rotationSpeed. AutoRotate(t, r,
// 90.0f) passes 90 on as a speed, while AutoRotateTo(t, r, 90.0f) passes the same 90 as a
// duration, and both compile.
engine::RoutineHandle AutoExtensions::AutoRotate(engine::Transform* transform,
                                                 const engine::Vector3& targetRot, float rotationSpeed,
                                                 VQGameplay::VQEase::Type type, VectorCallback onValueChanged,
                                                 Callback finishedCallback, bool unscaledTime)
{
    // Rotate is given no clamp flag, so the argument after the callbacks is unscaledTime. In the
    // RotateTo calls below, that same place holds clamp.
    return RunShared(TimedRoutineUtils::Rotate(transform, targetRot, rotationSpeed, type,
                                               std::move(onValueChanged), std::move(finishedCallback),
                                               unscaledTime));
}

// Curve form of the speed-driven rotation. As in the ease form, there is no clamp parameter, so a
// caller that switches here from AutoRotateTo has to drop that argument or it will be taken as
// unscaledTime.
engine::RoutineHandle AutoExtensions::AutoRotate(engine::Transform* transform,
                                                 const engine::Vector3& targetRot, float rotationSpeed,
                                                 const engine::AnimationCurve& curve,
                                                 VectorCallback onValueChanged, Callback finishedCallback,
                                                 bool unscaledTime)
{
    // Exactly seven arguments go on, one fewer than for RotateTo. Adding clamp here for symmetry
    // would not match the argument list that the ease form uses either.
    return RunShared(TimedRoutineUtils::Rotate(transform, targetRot, rotationSpeed, curve,
                                               std::move(onValueChanged), std::move(finishedCallback),
                                               unscaledTime));
}

// Duration-driven rotation towards targetRot. Unlike the move and scale functions it takes no
// starting value, so the caller names only the end and the routine has just the transform and the
// target to work from.
engine::RoutineHandle AutoExtensions::AutoRotateTo(engine::Transform* transform,
                                                   const engine::Vector3& targetRot, float duration,
                                                   VQGameplay::VQEase::Type type,
                                                   VectorCallback onValueChanged, Callback finishedCallback,
                                                   bool clamp, bool unscaledTime)
{
    // Each call builds and starts a separate routine. This layer does not look for or stop an
    // earlier one on the same transform, so a caller that wants to replace a running rotation must
    // end it through the handle it kept.
    return RunShared(TimedRoutineUtils::RotateTo(transform, targetRot, duration, type,
                                                 std::move(onValueChanged), std::move(finishedCallback),
                                                 clamp, unscaledTime));
}

// Selected by a curve in fourth place, one place earlier than in the move and scale functions,
// because no starting rotation comes before it.
engine::RoutineHandle AutoExtensions::AutoRotateTo(engine::Transform* transform,
                                                   const engine::Vector3& targetRot, float duration,
                                                   const engine::AnimationCurve& curve,
                                                   VectorCallback onValueChanged, Callback finishedCallback,
                                                   bool clamp, bool unscaledTime)
{
    // targetRot is handed on as the Vector3 the caller supplied; no conversion or wrapping of
    // angles takes place at this level.
    return RunShared(TimedRoutineUtils::RotateTo(transform, targetRot, duration, curve,
                                                 std::move(onValueChanged), std::move(finishedCallback),
                                                 clamp, unscaledTime));
}

// Same parameters as AutoRotateTo, so the two can be exchanged at a call site without a compile
// error; the name alone says which routine is built.
engine::RoutineHandle AutoExtensions::AutoRotateToLocal(engine::Transform* transform,
                                                        const engine::Vector3& targetRot, float duration,
                                                        VQGameplay::VQEase::Type type,
                                                        VectorCallback onValueChanged,
                                                        Callback finishedCallback, bool clamp,
                                                        bool unscaledTime)
{
    // Must go to RotateToLocal. Forwarding to RotateTo would compile just as well, and the Local
    // in the public name would then no longer hold.
    return RunShared(TimedRoutineUtils::RotateToLocal(transform, targetRot, duration, type,
                                                      std::move(onValueChanged), std::move(finishedCallback),
                                                      clamp, unscaledTime));
}

// Curve counterpart of the local rotation, with the same rule for a missing runner, since it too
// returns whatever RunShared gives back.
engine::RoutineHandle AutoExtensions::AutoRotateToLocal(engine::Transform* transform,
                                                        const engine::Vector3& targetRot, float duration,
                                                        const engine::AnimationCurve& curve,
                                                        VectorCallback onValueChanged,
                                                        Callback finishedCallback, bool clamp,
                                                        bool unscaledTime)
{
    // The curve passes through by reference, as the vector does, while the callbacks are moved
    // because this function owns its own copies of them.
    return RunShared(TimedRoutineUtils::RotateToLocal(transform, targetRot, duration, curve,
                                                      std::move(onValueChanged), std::move(finishedCallback),
                                                      clamp, unscaledTime));
}

// First of the AutoLerpColourTo overloads. They share one name, and the static type of the first
// argument chooses the target kind: graphic, sprite, material or renderer. A bare nullptr fits
// several pointer overloads and so does not compile; a null has to carry its type.
engine::RoutineHandle
AutoExtensions::AutoLerpColourTo(engine::Graphic* graphic, const engine::Color& startColour,
                                 const engine::Color& endColour, float duration,
                                 VQGameplay::VQEase::Type type, ColourCallback onValueChanged,
                                 Callback finishedCallback, bool clamp, bool unscaledTime)
{
    // The colour routines have a separate name for each target kind, so this is where the overload
    // is mapped to LerpGraphicColour. The pairing of pointer type and routine name has to be kept
    // by hand.
    return RunShared(TimedRoutineUtils::LerpGraphicColour(graphic, startColour, endColour, duration, type,
                                                          std::move(onValueChanged),
                                                          std::move(finishedCallback), clamp, unscaledTime));
}

// Two choices are made by type here: the first argument picks the graphic and the fifth picks the
// curve.
engine::RoutineHandle
AutoExtensions::AutoLerpColourTo(engine::Graphic* graphic, const engine::Color& startColour,
                                 const engine::Color& endColour, float duration,
                                 const engine::AnimationCurve& curve, ColourCallback onValueChanged,
                                 Callback finishedCallback, bool clamp, bool unscaledTime)
{
    // Start and end colour are forwarded in that order. Calling again with the two exchanged asks
    // for the reverse fade.
    return RunShared(TimedRoutineUtils::LerpGraphicColour(graphic, startColour, endColour, duration, curve,
                                                          std::move(onValueChanged),
                                                          std::move(finishedCallback), clamp, unscaledTime));
}

// Taken when the pointer's static type is SpriteRenderer*. The same object held through an
// engine::Renderer* would go to the renderer overload, because overloads are chosen at compile
// time and not from the object.
engine::RoutineHandle
AutoExtensions::AutoLerpColourTo(engine::SpriteRenderer* sprite, const engine::Color& startColour,
                                 const engine::Color& endColour, float duration,
                                 VQGameplay::VQEase::Type type, ColourCallback onValueChanged,
                                 Callback finishedCallback, bool clamp, bool unscaledTime)
{
    // Goes to the sprite routine and not the renderer one, which is what keeps the two overloads
    // distinct for callers.
    return RunShared(TimedRoutineUtils::LerpSpriteColour(sprite, startColour, endColour, duration, type,
                                                         std::move(onValueChanged),
                                                         std::move(finishedCallback), clamp, unscaledTime));
}

// Curve form for sprites; a change to which routine sprites use has to be made here and in the
// ease form together.
engine::RoutineHandle
AutoExtensions::AutoLerpColourTo(engine::SpriteRenderer* sprite, const engine::Color& startColour,
                                 const engine::Color& endColour, float duration,
                                 const engine::AnimationCurve& curve, ColourCallback onValueChanged,
                                 Callback finishedCallback, bool clamp, bool unscaledTime)
{
    // The sprite pointer is passed on plainly and carries no ownership, in contrast to the shared
    // material in the next overloads.
    return RunShared(TimedRoutineUtils::LerpSpriteColour(sprite, startColour, endColour, duration, curve,
                                                         std::move(onValueChanged),
                                                         std::move(finishedCallback), clamp, unscaledTime));
}

// The material arrives as a shared_ptr by value, so this call holds its own reference. A caller
// that passes a named pointer keeps its reference as well; one that passes with std::move gives
// its reference up.
engine::RoutineHandle
AutoExtensions::AutoLerpColourTo(std::shared_ptr<engine::Material> material, const engine::Color& startColour,
                                 const engine::Color& endColour, float duration,
                                 VQGameplay::VQEase::Type type, ColourCallback onValueChanged,
                                 Callback finishedCallback, bool clamp, bool unscaledTime)
{
    // Moving offers this call's reference to the routine instead of having it add another. The
    // parameter must not be used after this point, as it may be empty.
    return RunShared(TimedRoutineUtils::LerpMaterialColour(std::move(material), startColour, endColour,
                                                           duration, type, std::move(onValueChanged),
                                                           std::move(finishedCallback), clamp, unscaledTime));
}

// Holds the material by shared ownership but the curve only by reference, so the two follow
// different lifetime rules within one call.
engine::RoutineHandle
AutoExtensions::AutoLerpColourTo(std::shared_ptr<engine::Material> material, const engine::Color& startColour,
                                 const engine::Color& endColour, float duration,
                                 const engine::AnimationCurve& curve, ColourCallback onValueChanged,
                                 Callback finishedCallback, bool clamp, bool unscaledTime)
{
    // material, onValueChanged and finishedCallback are three different objects, each moved once,
    // so the order in which the compiler evaluates the arguments does not matter.
    return RunShared(TimedRoutineUtils::LerpMaterialColour(std::move(material), startColour, endColour,
                                                           duration, curve, std::move(onValueChanged),
                                                           std::move(finishedCallback), clamp, unscaledTime));
}

// Takes a renderer and leaves the choice of its material to LerpRendererColour. To fade a
// particular material, call the shared_ptr overload instead.
engine::RoutineHandle
AutoExtensions::AutoLerpColourTo(engine::Renderer* renderer, const engine::Color& startColour,
                                 const engine::Color& endColour, float duration,
                                 VQGameplay::VQEase::Type type, ColourCallback onValueChanged,
                                 Callback finishedCallback, bool clamp, bool unscaledTime)
{
    // No material is fetched at this level, so there is nothing to release here if the runner
    // turns out to be missing.
    return RunShared(TimedRoutineUtils::LerpRendererColour(renderer, startColour, endColour, duration, type,
                                                           std::move(onValueChanged),
                                                           std::move(finishedCallback), clamp, unscaledTime));
}

// Last of the colour overloads, and the curve partner of the renderer form above.
engine::RoutineHandle
AutoExtensions::AutoLerpColourTo(engine::Renderer* renderer, const engine::Color& startColour,
                                 const engine::Color& endColour, float duration,
                                 const engine::AnimationCurve& curve, ColourCallback onValueChanged,
                                 Callback finishedCallback, bool clamp, bool unscaledTime)
{
    // Only the easing argument differs from the ease form; renderer, colours, callbacks and flags
    // keep their places.
    return RunShared(TimedRoutineUtils::LerpRendererColour(renderer, startColour, endColour, duration, curve,
                                                           std::move(onValueChanged),
                                                           std::move(finishedCallback), clamp, unscaledTime));
}

// Alpha fades report through FloatCallback where the colour fades use ColourCallback.
// AutoLerpAlphaTo(graphic, 0.0f, 1.0f, 0.5f) passes start 0, end 1 and duration 0.5, the order
// being the only thing that tells the three floats apart.
engine::RoutineHandle AutoExtensions::AutoLerpAlphaTo(engine::Graphic* graphic, float startAlpha,
                                                      float endAlpha, float duration,
                                                      VQGameplay::VQEase::Type type,
                                                      FloatCallback onValueChanged, Callback finishedCallback,
                                                      bool clamp, bool unscaledTime)
{
    // The alpha routines share one name, so the type of graphic picks the LerpAlpha overload here,
    // unlike the colour functions, which name the routine for each target.
    return RunShared(TimedRoutineUtils::LerpAlpha(graphic, startAlpha, endAlpha, duration, type,
                                                  std::move(onValueChanged), std::move(finishedCallback),
                                                  clamp, unscaledTime));
}

// With a curve in fifth place the call below resolves on two types at once, the target and the
// curve.
engine::RoutineHandle AutoExtensions::AutoLerpAlphaTo(engine::Graphic* graphic, float startAlpha,
                                                      float endAlpha, float duration,
                                                      const engine::AnimationCurve& curve,
                                                      FloatCallback onValueChanged, Callback finishedCallback,
                                                      bool clamp, bool unscaledTime)
{
    return RunShared(TimedRoutineUtils::LerpAlpha(graphic, startAlpha, endAlpha, duration, curve,
                                                  std::move(onValueChanged), std::move(finishedCallback),
                                                  clamp, unscaledTime));
}

// Shared ownership works as in the material colour functions: the by-value pointer is this call's
// own reference to the material.
engine::RoutineHandle AutoExtensions::AutoLerpAlphaTo(std::shared_ptr<engine::Material> material,
                                                      float startAlpha, float endAlpha, float duration,
                                                      VQGameplay::VQEase::Type type,
                                                      FloatCallback onValueChanged, Callback finishedCallback,
                                                      bool clamp, bool unscaledTime)
{
    // std::move keeps the argument a shared_ptr, so the material overload of LerpAlpha is still
    // the one chosen; passing material.get() would ask for a different signature.
    return RunShared(TimedRoutineUtils::LerpAlpha(std::move(material), startAlpha, endAlpha, duration, type,
                                                  std::move(onValueChanged), std::move(finishedCallback),
                                                  clamp, unscaledTime));
}

// Curve form for a material's alpha.
engine::RoutineHandle AutoExtensions::AutoLerpAlphaTo(std::shared_ptr<engine::Material> material,
                                                      float startAlpha, float endAlpha, float duration,
                                                      const engine::AnimationCurve& curve,
                                                      FloatCallback onValueChanged, Callback finishedCallback,
                                                      bool clamp, bool unscaledTime)
{
    return RunShared(TimedRoutineUtils::LerpAlpha(std::move(material), startAlpha, endAlpha, duration, curve,
                                                  std::move(onValueChanged), std::move(finishedCallback),
                                                  clamp, unscaledTime));
}

// Alpha has no overload of its own for SpriteRenderer, although colour does.
engine::RoutineHandle AutoExtensions::AutoLerpAlphaTo(engine::Renderer* renderer, float startAlpha,
                                                      float endAlpha, float duration,
                                                      VQGameplay::VQEase::Type type,
                                                      FloatCallback onValueChanged, Callback finishedCallback,
                                                      bool clamp, bool unscaledTime)
{
    return RunShared(TimedRoutineUtils::LerpAlpha(renderer, startAlpha, endAlpha, duration, type,
                                                  std::move(onValueChanged), std::move(finishedCallback),
                                                  clamp, unscaledTime));
}

// Curve form for a renderer's alpha; the pointer is forwarded as it is, without taking ownership.
engine::RoutineHandle AutoExtensions::AutoLerpAlphaTo(engine::Renderer* renderer, float startAlpha,
                                                      float endAlpha, float duration,
                                                      const engine::AnimationCurve& curve,
                                                      FloatCallback onValueChanged, Callback finishedCallback,
                                                      bool clamp, bool unscaledTime)
{
    return RunShared(TimedRoutineUtils::LerpAlpha(renderer, startAlpha, endAlpha, duration, curve,
                                                  std::move(onValueChanged), std::move(finishedCallback),
                                                  clamp, unscaledTime));
}

// CanvasGroup is a target for alpha only; AutoLerpColourTo has no matching overload.
engine::RoutineHandle AutoExtensions::AutoLerpAlphaTo(engine::CanvasGroup* canvasGroup, float startAlpha,
                                                      float endAlpha, float duration,
                                                      VQGameplay::VQEase::Type type,
                                                      FloatCallback onValueChanged, Callback finishedCallback,
                                                      bool clamp, bool unscaledTime)
{
    return RunShared(TimedRoutineUtils::LerpAlpha(canvasGroup, startAlpha, endAlpha, duration, type,
                                                  std::move(onValueChanged), std::move(finishedCallback),
                                                  clamp, unscaledTime));
}

// Curve form for a canvas group.
engine::RoutineHandle AutoExtensions::AutoLerpAlphaTo(engine::CanvasGroup* canvasGroup, float startAlpha,
                                                      float endAlpha, float duration,
                                                      const engine::AnimationCurve& curve,
                                                      FloatCallback onValueChanged, Callback finishedCallback,
                                                      bool clamp, bool unscaledTime)
{
    return RunShared(TimedRoutineUtils::LerpAlpha(canvasGroup, startAlpha, endAlpha, duration, curve,
                                                  std::move(onValueChanged), std::move(finishedCallback),
                                                  clamp, unscaledTime));
}

// Animates a bare number with no target object, so valueChangedCallback is the caller's way to
// receive the values. The callbacks come before type here, the reverse of the functions above.
engine::RoutineHandle AutoExtensions::AutoLerpTo(float startValue, float endValue, float duration,
                                                 FloatCallback valueChangedCallback,
                                                 Callback finishedCallback, VQGameplay::VQEase::Type type,
                                                 bool clamp)
{
    // The final false is unscaledTime, fixed because this function has no such parameter.
    // AutoLerpTo(0.0f, 10.0f, 2.0f, cb) becomes LerpFloat with 0, 10, 2, cb, an empty finished
    // callback, LINEAR, clamp true and false.
    return RunShared(TimedRoutineUtils::LerpFloat(startValue, endValue, duration,
                                                  std::move(valueChangedCallback),
                                                  std::move(finishedCallback), type, clamp, false));
}
