/*
 * Declares a set of static functions that each build one timed effect and start it in the same
 * call, handing back a handle. Apart from the plain float function, they come in pairs: one takes
 * a named ease that defaults to LINEAR, the other takes an animation curve that must be given.
 * Overloads are told apart by the type of the target and by that easing argument. The defaults
 * live only in these declarations, so changing one affects callers when they are recompiled, not
 * the definitions.
 */
#pragma once

#include "engine/routines/RoutineScheduler.h"
#include "toolkit/TimedRoutineUtils.h"

// Starts the routines of VQGameplay::TimedRoutineUtils at once on the shared
// VQGameplay::TimedRoutineRunner, for callers without a behaviour of their
// own. Parameters are those of the routine of the same shape. The returned
// handle ends the routine through TimedRoutineRunner::Instance()->Stop; it is
// empty when no world is running.
class AutoExtensions
{
public:
    using Callback = VQGameplay::TimedRoutineUtils::Callback;
    using FloatCallback = VQGameplay::TimedRoutineUtils::FloatCallback;
    using VectorCallback = VQGameplay::TimedRoutineUtils::VectorCallback;
    using ColourCallback = VQGameplay::TimedRoutineUtils::ColourCallback;

    // Deleted because the class holds no instance data and is used only as a scope for static
    // functions; trying to create an object is a compile error.
    AutoExtensions() = delete;

    // Later arguments can be reached only by spelling out the ones before them. To run in unscaled
    // time with the other defaults, a caller writes AutoMoveTo(t, a, b, 2.0f,
    // VQGameplay::VQEase::LINEAR, {}, {}, true, true), where the first true is clamp and the
    // second is unscaledTime.
    static engine::RoutineHandle AutoMoveTo(engine::Transform* transform, const engine::Vector3& origin,
                                            const engine::Vector3& target, float duration,
                                            VQGameplay::VQEase::Type type = VQGameplay::VQEase::LINEAR,
                                            VectorCallback onValueChanged = {},
                                            Callback finishedCallback = {}, bool clamp = true,
                                            bool unscaledTime = false);
    // curve has no default on purpose of overloading: if it had one, a call with four arguments
    // would match both forms and fail to compile.
    static engine::RoutineHandle
    AutoMoveTo(engine::Transform* transform, const engine::Vector3& origin, const engine::Vector3& target,
               float duration, const engine::AnimationCurve& curve, VectorCallback onValueChanged = {},
               Callback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    // Interchangeable with AutoMoveTo as far as the compiler can tell, so check at the call site
    // that origin and target are meant for the local variant. Both points are required; neither is
    // filled in from the transform here.
    static engine::RoutineHandle AutoMoveToLocal(engine::Transform* transform, const engine::Vector3& origin,
                                                 const engine::Vector3& target, float duration,
                                                 VQGameplay::VQEase::Type type = VQGameplay::VQEase::LINEAR,
                                                 VectorCallback onValueChanged = {},
                                                 Callback finishedCallback = {}, bool clamp = true,
                                                 bool unscaledTime = false);
    // The curve is a const reference, so the caller keeps ownership and this class makes no copy.
    // Keep that in mind before passing a temporary.
    static engine::RoutineHandle AutoMoveToLocal(engine::Transform* transform, const engine::Vector3& origin,
                                                 const engine::Vector3& target, float duration,
                                                 const engine::AnimationCurve& curve,
                                                 VectorCallback onValueChanged = {},
                                                 Callback finishedCallback = {}, bool clamp = true,
                                                 bool unscaledTime = false);
    // startScale and endScale are full vectors, so a uniform scale has to be written out on all
    // three axes. The signature has the same shape as AutoMoveTo, with the scales in the places of
    // origin and target.
    static engine::RoutineHandle AutoScaleTo(engine::Transform* transform, const engine::Vector3& startScale,
                                             const engine::Vector3& endScale, float duration,
                                             VQGameplay::VQEase::Type type = VQGameplay::VQEase::LINEAR,
                                             VectorCallback onValueChanged = {},
                                             Callback finishedCallback = {}, bool clamp = true,
                                             bool unscaledTime = false);
    // Use this form for a scaling shape that the named eases do not offer; callbacks and flags
    // stay in the same places, so switching form changes one argument.
    static engine::RoutineHandle AutoScaleTo(engine::Transform* transform, const engine::Vector3& startScale,
                                             const engine::Vector3& endScale, float duration,
                                             const engine::AnimationCurve& curve,
                                             VectorCallback onValueChanged = {},
                                             Callback finishedCallback = {}, bool clamp = true,
                                             bool unscaledTime = false);
    // The third argument is a speed, and there is no clamp. With seven arguments the last one is
    // unscaledTime, whereas in AutoRotateTo the seventh is clamp, so AutoRotate(t, r, s, type, {},
    // {}, true) and the same call to AutoRotateTo set different flags.
    static engine::RoutineHandle AutoRotate(engine::Transform* transform, const engine::Vector3& targetRot,
                                            float rotationSpeed,
                                            VQGameplay::VQEase::Type type = VQGameplay::VQEase::LINEAR,
                                            VectorCallback onValueChanged = {},
                                            Callback finishedCallback = {}, bool unscaledTime = false);
    // Still speed-driven: choosing a curve does not turn rotationSpeed into a duration.
    static engine::RoutineHandle AutoRotate(engine::Transform* transform, const engine::Vector3& targetRot,
                                            float rotationSpeed, const engine::AnimationCurve& curve,
                                            VectorCallback onValueChanged = {},
                                            Callback finishedCallback = {}, bool unscaledTime = false);
    // Duration-driven, with both flags available. No starting rotation is accepted, unlike the
    // move and scale functions, which require both ends.
    static engine::RoutineHandle AutoRotateTo(engine::Transform* transform, const engine::Vector3& targetRot,
                                              float duration,
                                              VQGameplay::VQEase::Type type = VQGameplay::VQEase::LINEAR,
                                              VectorCallback onValueChanged = {},
                                              Callback finishedCallback = {}, bool clamp = true,
                                              bool unscaledTime = false);
    // The curve takes fourth place here, since only the transform, the target and the duration
    // come before it.
    static engine::RoutineHandle AutoRotateTo(engine::Transform* transform, const engine::Vector3& targetRot,
                                              float duration, const engine::AnimationCurve& curve,
                                              VectorCallback onValueChanged = {},
                                              Callback finishedCallback = {}, bool clamp = true,
                                              bool unscaledTime = false);
    // Differs from AutoRotateTo in name only, so changing a call from one to the other needs no
    // change to its arguments.
    static engine::RoutineHandle AutoRotateToLocal(engine::Transform* transform,
                                                   const engine::Vector3& targetRot, float duration,
                                                   VQGameplay::VQEase::Type type = VQGameplay::VQEase::LINEAR,
                                                   VectorCallback onValueChanged = {},
                                                   Callback finishedCallback = {}, bool clamp = true,
                                                   bool unscaledTime = false);
    // Keeping the parameter order equal to that of the other curve forms matters, because clamp
    // and unscaledTime are both bool and a mix-up would go unnoticed by the compiler.
    static engine::RoutineHandle
    AutoRotateToLocal(engine::Transform* transform, const engine::Vector3& targetRot, float duration,
                      const engine::AnimationCurve& curve, VectorCallback onValueChanged = {},
                      Callback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);

    // LerpGraphicColour.
    static engine::RoutineHandle AutoLerpColourTo(engine::Graphic* graphic, const engine::Color& startColour,
                                                  const engine::Color& endColour, float duration,
                                                  VQGameplay::VQEase::Type type = VQGameplay::VQEase::LINEAR,
                                                  ColourCallback onValueChanged = {},
                                                  Callback finishedCallback = {}, bool clamp = true,
                                                  bool unscaledTime = false);
    // Both colours are required, so a fade from the present colour needs the caller to read it and
    // pass it as startColour.
    static engine::RoutineHandle AutoLerpColourTo(engine::Graphic* graphic, const engine::Color& startColour,
                                                  const engine::Color& endColour, float duration,
                                                  const engine::AnimationCurve& curve,
                                                  ColourCallback onValueChanged = {},
                                                  Callback finishedCallback = {}, bool clamp = true,
                                                  bool unscaledTime = false);
    // LerpSpriteColour: the sprite's own tint, not its material.
    static engine::RoutineHandle AutoLerpColourTo(engine::SpriteRenderer* sprite,
                                                  const engine::Color& startColour,
                                                  const engine::Color& endColour, float duration,
                                                  VQGameplay::VQEase::Type type = VQGameplay::VQEase::LINEAR,
                                                  ColourCallback onValueChanged = {},
                                                  Callback finishedCallback = {}, bool clamp = true,
                                                  bool unscaledTime = false);
    // Chosen for a pointer whose declared type is SpriteRenderer*, together with a curve. The
    // choice is made at compile time, so a pointer declared as Renderer* leads to the renderer
    // overload even if it points at a sprite.
    static engine::RoutineHandle
    AutoLerpColourTo(engine::SpriteRenderer* sprite, const engine::Color& startColour,
                     const engine::Color& endColour, float duration, const engine::AnimationCurve& curve,
                     ColourCallback onValueChanged = {}, Callback finishedCallback = {}, bool clamp = true,
                     bool unscaledTime = false);
    // LerpMaterialColour.
    static engine::RoutineHandle AutoLerpColourTo(std::shared_ptr<engine::Material> material,
                                                  const engine::Color& startColour,
                                                  const engine::Color& endColour, float duration,
                                                  VQGameplay::VQEase::Type type = VQGameplay::VQEase::LINEAR,
                                                  ColourCallback onValueChanged = {},
                                                  Callback finishedCallback = {}, bool clamp = true,
                                                  bool unscaledTime = false);
    // Taking the shared_ptr by value gives the call its own reference for as long as it needs to
    // hand the material on. Passing with std::move saves a reference count change when the caller
    // has no further use for it.
    static engine::RoutineHandle
    AutoLerpColourTo(std::shared_ptr<engine::Material> material, const engine::Color& startColour,
                     const engine::Color& endColour, float duration, const engine::AnimationCurve& curve,
                     ColourCallback onValueChanged = {}, Callback finishedCallback = {}, bool clamp = true,
                     bool unscaledTime = false);
    // LerpRendererColour: the renderer's own material instance.
    static engine::RoutineHandle AutoLerpColourTo(engine::Renderer* renderer,
                                                  const engine::Color& startColour,
                                                  const engine::Color& endColour, float duration,
                                                  VQGameplay::VQEase::Type type = VQGameplay::VQEase::LINEAR,
                                                  ColourCallback onValueChanged = {},
                                                  Callback finishedCallback = {}, bool clamp = true,
                                                  bool unscaledTime = false);
    // Takes a plain pointer and no share in ownership, unlike the material overload. When the
    // caller already holds the material it means to fade, that overload states the target
    // directly.
    static engine::RoutineHandle
    AutoLerpColourTo(engine::Renderer* renderer, const engine::Color& startColour,
                     const engine::Color& endColour, float duration, const engine::AnimationCurve& curve,
                     ColourCallback onValueChanged = {}, Callback finishedCallback = {}, bool clamp = true,
                     bool unscaledTime = false);

    // LerpAlpha of the same target.
    static engine::RoutineHandle AutoLerpAlphaTo(engine::Graphic* graphic, float startAlpha, float endAlpha,
                                                 float duration,
                                                 VQGameplay::VQEase::Type type = VQGameplay::VQEase::LINEAR,
                                                 FloatCallback onValueChanged = {},
                                                 Callback finishedCallback = {}, bool clamp = true,
                                                 bool unscaledTime = false);
    // Three floats stand side by side: startAlpha, endAlpha, duration. AutoLerpAlphaTo(g, 1.0f,
    // 0.0f, 0.25f, curve) asks for a fade from 1 to 0 with duration 0.25; any other order compiles
    // too.
    static engine::RoutineHandle AutoLerpAlphaTo(engine::Graphic* graphic, float startAlpha, float endAlpha,
                                                 float duration, const engine::AnimationCurve& curve,
                                                 FloatCallback onValueChanged = {},
                                                 Callback finishedCallback = {}, bool clamp = true,
                                                 bool unscaledTime = false);
    // onValueChanged is a FloatCallback here and a ColourCallback in the colour functions, so a
    // callback written for one family does not necessarily fit the other.
    static engine::RoutineHandle AutoLerpAlphaTo(std::shared_ptr<engine::Material> material, float startAlpha,
                                                 float endAlpha, float duration,
                                                 VQGameplay::VQEase::Type type = VQGameplay::VQEase::LINEAR,
                                                 FloatCallback onValueChanged = {},
                                                 Callback finishedCallback = {}, bool clamp = true,
                                                 bool unscaledTime = false);
    // Shares ownership of the material but not of the curve, which is only referenced.
    static engine::RoutineHandle
    AutoLerpAlphaTo(std::shared_ptr<engine::Material> material, float startAlpha, float endAlpha,
                    float duration, const engine::AnimationCurve& curve, FloatCallback onValueChanged = {},
                    Callback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    // The target's static type selects this form. A bare nullptr would be ambiguous between the
    // pointer overloads.
    static engine::RoutineHandle AutoLerpAlphaTo(engine::Renderer* renderer, float startAlpha, float endAlpha,
                                                 float duration,
                                                 VQGameplay::VQEase::Type type = VQGameplay::VQEase::LINEAR,
                                                 FloatCallback onValueChanged = {},
                                                 Callback finishedCallback = {}, bool clamp = true,
                                                 bool unscaledTime = false);
    // Callbacks left at {} are still forwarded, as empty ones, so the routine receives the same
    // number of arguments either way.
    static engine::RoutineHandle AutoLerpAlphaTo(engine::Renderer* renderer, float startAlpha, float endAlpha,
                                                 float duration, const engine::AnimationCurve& curve,
                                                 FloatCallback onValueChanged = {},
                                                 Callback finishedCallback = {}, bool clamp = true,
                                                 bool unscaledTime = false);
    // Alpha is the only effect offered for a CanvasGroup; there is no colour overload taking one.
    static engine::RoutineHandle AutoLerpAlphaTo(engine::CanvasGroup* canvasGroup, float startAlpha,
                                                 float endAlpha, float duration,
                                                 VQGameplay::VQEase::Type type = VQGameplay::VQEase::LINEAR,
                                                 FloatCallback onValueChanged = {},
                                                 Callback finishedCallback = {}, bool clamp = true,
                                                 bool unscaledTime = false);
    // As with the other effects, each call starts a new routine and leaves earlier ones alone, so
    // keep the handle if a fade may have to be ended before the next one begins.
    static engine::RoutineHandle
    AutoLerpAlphaTo(engine::CanvasGroup* canvasGroup, float startAlpha, float endAlpha, float duration,
                    const engine::AnimationCurve& curve, FloatCallback onValueChanged = {},
                    Callback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);

    // LerpFloat in scaled game time.
    static engine::RoutineHandle AutoLerpTo(float startValue, float endValue, float duration,
                                            FloatCallback valueChangedCallback,
                                            Callback finishedCallback = {},
                                            VQGameplay::VQEase::Type type = VQGameplay::VQEase::LINEAR,
                                            bool clamp = true);
};
