#pragma once

#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routines/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "toolkit/VQEase.h"

#include <functional>
#include <memory>

namespace VQGameplay {

// Frame-stepped routines: wait, then call back; or move, scale, rotate,
// recolour or fade something over a duration, reporting every value applied.
//
// Each operation only creates the routine; it runs nothing until the caller
// starts it on a behaviour of its choice:
//
//     host->StartRoutine(TimedRoutineUtils::MoveTo(transform(), from, to, 0.5f, VQEase::OUT_QUAD));
//
// Once started, a routine takes its first step at once and one more per
// frame. Stopping it, or deactivating its host's object, ends it without the
// finished call. A target (transform, renderer, graphic, canvas group) that
// is destroyed meanwhile, or is null, ends it the same way at its next step.
//
// Duration-driven routines (MoveTo, MoveToLocal, ScaleTo, every Lerp...):
// each step adds the frame time (unscaled with unscaledTime) to the elapsed
// time, eases elapsed / duration and applies start + (end - start) * eased.
// With clamp, progress and eased progress stay in [0, 1]. The first applied
// value already holds one frame of progress. The step after elapsed has
// passed the duration ends the routine: the positional routines then set the
// exact end value, the Lerp... routines only call back. A duration of 0
// applies one step at full progress and ends in the next frame, even while
// the frame time is 0; a negative duration ends at once.
//
// Every animating operation exists with an easing Type and with an
// AnimationCurve (an empty curve eases linearly); the easing is resolved when
// the routine first runs. Callbacks may be empty unless said otherwise.
class TimedRoutineUtils
{
public:
    using Callback = std::function<void()>;
    using FloatCallback = std::function<void(float)>;
    using VectorCallback = std::function<void(engine::Vector3)>;
    using ColourCallback = std::function<void(engine::Color)>;

    TimedRoutineUtils() = delete;

    // Waits delayInSeconds of scaled game time (at least one frame; never
    // ends at time scale 0), then calls back.
    static engine::Routine Delay(float delayInSeconds, Callback finishedCallback);
    // Waits delayInSeconds of unscaled real time (at least one frame).
    static engine::Routine DelayRealtime(float delayInSeconds, Callback finishedCallback);
    // Calls back that many frames after the start; at once when frames <= 0.
    static engine::Routine WaitFrames(int frames, Callback finishedCallback);
    // Calls back once the current frame has been drawn.
    static engine::Routine WaitForEndOfFrame(Callback finishedCallback);

    // World position from origin to target; onValueChanged gets each position.
    static engine::Routine MoveTo(engine::Transform* transform, const engine::Vector3& origin,
                                  const engine::Vector3& target, float duration,
                                  VQEase::Type type = VQEase::LINEAR, VectorCallback onValueChanged = {},
                                  Callback finishedCallback = {}, bool clamp = true,
                                  bool unscaledTime = false);
    static engine::Routine MoveTo(engine::Transform* transform, const engine::Vector3& origin,
                                  const engine::Vector3& target, float duration,
                                  const engine::AnimationCurve& curve, VectorCallback onValueChanged = {},
                                  Callback finishedCallback = {}, bool clamp = true,
                                  bool unscaledTime = false);
    // Local position, otherwise as MoveTo.
    static engine::Routine MoveToLocal(engine::Transform* transform, const engine::Vector3& origin,
                                       const engine::Vector3& target, float duration,
                                       VQEase::Type type = VQEase::LINEAR, VectorCallback onValueChanged = {},
                                       Callback finishedCallback = {}, bool clamp = true,
                                       bool unscaledTime = false);
    static engine::Routine MoveToLocal(engine::Transform* transform, const engine::Vector3& origin,
                                       const engine::Vector3& target, float duration,
                                       const engine::AnimationCurve& curve,
                                       VectorCallback onValueChanged = {}, Callback finishedCallback = {},
                                       bool clamp = true, bool unscaledTime = false);
    // Local scale from startScale to endScale.
    static engine::Routine ScaleTo(engine::Transform* transform, const engine::Vector3& startScale,
                                   const engine::Vector3& endScale, float duration,
                                   VQEase::Type type = VQEase::LINEAR, VectorCallback onValueChanged = {},
                                   Callback finishedCallback = {}, bool clamp = true,
                                   bool unscaledTime = false);
    static engine::Routine ScaleTo(engine::Transform* transform, const engine::Vector3& startScale,
                                   const engine::Vector3& endScale, float duration,
                                   const engine::AnimationCurve& curve, VectorCallback onValueChanged = {},
                                   Callback finishedCallback = {}, bool clamp = true,
                                   bool unscaledTime = false);

    // Turns the world rotation from where it is at the first step to
    // targetRot (Euler degrees) along the spherical path, rotationSpeed passes
    // per second (2 takes half a second; 0 or less never arrives). The
    // rotation at ease(0) is applied at once. onValueChanged gets the
    // transform's Euler angles, each in [0, 360).
    static engine::Routine Rotate(engine::Transform* transform, const engine::Vector3& targetRot,
                                  float rotationSpeed, VQEase::Type type = VQEase::LINEAR,
                                  VectorCallback onValueChanged = {}, Callback finishedCallback = {},
                                  bool unscaledTime = false);
    static engine::Routine Rotate(engine::Transform* transform, const engine::Vector3& targetRot,
                                  float rotationSpeed, const engine::AnimationCurve& curve,
                                  VectorCallback onValueChanged = {}, Callback finishedCallback = {},
                                  bool unscaledTime = false);
    // Turns the world rotation from where it is at the first step to
    // targetRot (Euler degrees) over duration, blending the quaternions
    // linearly (unclamped without clamp, so curves may overshoot), then sets
    // targetRot exactly. A duration of 0 or less sets it at once.
    // onValueChanged gets each rotation's Euler angles, each in [0, 360).
    static engine::Routine RotateTo(engine::Transform* transform, const engine::Vector3& targetRot,
                                    float duration, VQEase::Type type = VQEase::LINEAR,
                                    VectorCallback onValueChanged = {}, Callback finishedCallback = {},
                                    bool clamp = true, bool unscaledTime = false);
    static engine::Routine RotateTo(engine::Transform* transform, const engine::Vector3& targetRot,
                                    float duration, const engine::AnimationCurve& curve,
                                    VectorCallback onValueChanged = {}, Callback finishedCallback = {},
                                    bool clamp = true, bool unscaledTime = false);
    // Local rotation, otherwise as RotateTo.
    static engine::Routine RotateToLocal(engine::Transform* transform, const engine::Vector3& targetRot,
                                         float duration, VQEase::Type type = VQEase::LINEAR,
                                         VectorCallback onValueChanged = {}, Callback finishedCallback = {},
                                         bool clamp = true, bool unscaledTime = false);
    static engine::Routine RotateToLocal(engine::Transform* transform, const engine::Vector3& targetRot,
                                         float duration, const engine::AnimationCurve& curve,
                                         VectorCallback onValueChanged = {}, Callback finishedCallback = {},
                                         bool clamp = true, bool unscaledTime = false);

    // Reports each value from startValue to endValue to valueChangedCallback
    // (required).
    static engine::Routine LerpFloat(float startValue, float endValue, float duration,
                                     FloatCallback valueChangedCallback, Callback finishedCallback = {},
                                     VQEase::Type type = VQEase::LINEAR, bool clamp = true,
                                     bool unscaledTime = false);
    static engine::Routine LerpFloat(float startValue, float endValue, float duration,
                                     FloatCallback valueChangedCallback, Callback finishedCallback,
                                     const engine::AnimationCurve& curve, bool clamp = true,
                                     bool unscaledTime = false);
    // Per component; valueChangedCallback is required.
    static engine::Routine LerpVector(const engine::Vector3& startValue, const engine::Vector3& endValue,
                                      float duration, VectorCallback valueChangedCallback,
                                      VQEase::Type type = VQEase::LINEAR, Callback finishedCallback = {},
                                      bool clamp = true, bool unscaledTime = false);
    static engine::Routine LerpVector(const engine::Vector3& startValue, const engine::Vector3& endValue,
                                      float duration, VectorCallback valueChangedCallback,
                                      const engine::AnimationCurve& curve, Callback finishedCallback = {},
                                      bool clamp = true, bool unscaledTime = false);
    // All four channels; valueChangedCallback is required.
    static engine::Routine LerpColour(const engine::Color& startColour, const engine::Color& endColour,
                                      float duration, ColourCallback valueChangedCallback,
                                      VQEase::Type type = VQEase::LINEAR, Callback finishedCallback = {},
                                      bool clamp = true, bool unscaledTime = false);
    static engine::Routine LerpColour(const engine::Color& startColour, const engine::Color& endColour,
                                      float duration, ColourCallback valueChangedCallback,
                                      const engine::AnimationCurve& curve, Callback finishedCallback = {},
                                      bool clamp = true, bool unscaledTime = false);

    // Recolours a UI graphic.
    static engine::Routine LerpGraphicColour(engine::Graphic* graphic, const engine::Color& startColour,
                                             const engine::Color& endColour, float duration,
                                             VQEase::Type type = VQEase::LINEAR,
                                             ColourCallback onValueChanged = {},
                                             Callback finishedCallback = {}, bool clamp = true,
                                             bool unscaledTime = false);
    static engine::Routine LerpGraphicColour(engine::Graphic* graphic, const engine::Color& startColour,
                                             const engine::Color& endColour, float duration,
                                             const engine::AnimationCurve& curve,
                                             ColourCallback onValueChanged = {},
                                             Callback finishedCallback = {}, bool clamp = true,
                                             bool unscaledTime = false);
    // Recolours a sprite renderer's own tint.
    static engine::Routine LerpSpriteColour(engine::SpriteRenderer* sprite, const engine::Color& startColour,
                                            const engine::Color& endColour, float duration,
                                            VQEase::Type type = VQEase::LINEAR,
                                            ColourCallback onValueChanged = {},
                                            Callback finishedCallback = {}, bool clamp = true,
                                            bool unscaledTime = false);
    static engine::Routine LerpSpriteColour(engine::SpriteRenderer* sprite, const engine::Color& startColour,
                                            const engine::Color& endColour, float duration,
                                            const engine::AnimationCurve& curve,
                                            ColourCallback onValueChanged = {},
                                            Callback finishedCallback = {}, bool clamp = true,
                                            bool unscaledTime = false);
    // Recolours the material's main colour, for every renderer sharing it.
    // The routine keeps the material alive until it ends.
    static engine::Routine
    LerpMaterialColour(std::shared_ptr<engine::Material> material, const engine::Color& startColour,
                       const engine::Color& endColour, float duration, VQEase::Type type = VQEase::LINEAR,
                       ColourCallback onValueChanged = {}, Callback finishedCallback = {}, bool clamp = true,
                       bool unscaledTime = false);
    static engine::Routine
    LerpMaterialColour(std::shared_ptr<engine::Material> material, const engine::Color& startColour,
                       const engine::Color& endColour, float duration, const engine::AnimationCurve& curve,
                       ColourCallback onValueChanged = {}, Callback finishedCallback = {}, bool clamp = true,
                       bool unscaledTime = false);
    // Recolours the main colour of the renderer's own material instance, so
    // other renderers sharing its material keep theirs.
    static engine::Routine LerpRendererColour(engine::Renderer* renderer, const engine::Color& startColour,
                                              const engine::Color& endColour, float duration,
                                              const engine::AnimationCurve& curve,
                                              ColourCallback onValueChanged = {},
                                              Callback finishedCallback = {}, bool clamp = true,
                                              bool unscaledTime = false);
    static engine::Routine LerpRendererColour(engine::Renderer* renderer, const engine::Color& startColour,
                                              const engine::Color& endColour, float duration,
                                              VQEase::Type type = VQEase::LINEAR,
                                              ColourCallback onValueChanged = {},
                                              Callback finishedCallback = {}, bool clamp = true,
                                              bool unscaledTime = false);

    // Reports color with its alpha going from startAlpha to endAlpha and its
    // red, green and blue fixed; valueChangedCallback is required.
    static engine::Routine LerpAlpha(const engine::Color& color, float startAlpha, float endAlpha,
                                     float duration, ColourCallback valueChangedCallback,
                                     const engine::AnimationCurve& curve, Callback finishedCallback = {},
                                     bool clamp = true, bool unscaledTime = false);
    static engine::Routine LerpAlpha(const engine::Color& color, float startAlpha, float endAlpha,
                                     float duration, ColourCallback valueChangedCallback,
                                     VQEase::Type type = VQEase::LINEAR, Callback finishedCallback = {},
                                     bool clamp = true, bool unscaledTime = false);
    // Fades the target's colour. Red, green and blue stay those the target
    // had when the routine was created, even if they change meanwhile;
    // onValueChanged gets each alpha.
    static engine::Routine LerpAlpha(engine::Graphic* graphic, float startAlpha, float endAlpha,
                                     float duration, VQEase::Type type = VQEase::LINEAR,
                                     FloatCallback onValueChanged = {}, Callback finishedCallback = {},
                                     bool clamp = true, bool unscaledTime = false);
    static engine::Routine LerpAlpha(engine::Graphic* graphic, float startAlpha, float endAlpha,
                                     float duration, const engine::AnimationCurve& curve,
                                     FloatCallback onValueChanged = {}, Callback finishedCallback = {},
                                     bool clamp = true, bool unscaledTime = false);
    static engine::Routine LerpAlpha(std::shared_ptr<engine::Material> material, float startAlpha,
                                     float endAlpha, float duration, VQEase::Type type = VQEase::LINEAR,
                                     FloatCallback onValueChanged = {}, Callback finishedCallback = {},
                                     bool clamp = true, bool unscaledTime = false);
    static engine::Routine LerpAlpha(std::shared_ptr<engine::Material> material, float startAlpha,
                                     float endAlpha, float duration, const engine::AnimationCurve& curve,
                                     FloatCallback onValueChanged = {}, Callback finishedCallback = {},
                                     bool clamp = true, bool unscaledTime = false);
    // The renderer's own material instance (made at creation if needed).
    static engine::Routine LerpAlpha(engine::Renderer* renderer, float startAlpha, float endAlpha,
                                     float duration, VQEase::Type type = VQEase::LINEAR,
                                     FloatCallback onValueChanged = {}, Callback finishedCallback = {},
                                     bool clamp = true, bool unscaledTime = false);
    static engine::Routine LerpAlpha(engine::Renderer* renderer, float startAlpha, float endAlpha,
                                     float duration, const engine::AnimationCurve& curve,
                                     FloatCallback onValueChanged = {}, Callback finishedCallback = {},
                                     bool clamp = true, bool unscaledTime = false);
    // Fades the canvas group's alpha.
    static engine::Routine LerpAlpha(engine::CanvasGroup* canvasGroup, float startAlpha, float endAlpha,
                                     float duration, VQEase::Type type = VQEase::LINEAR,
                                     FloatCallback onValueChanged = {}, Callback finishedCallback = {},
                                     bool clamp = true, bool unscaledTime = false);
    static engine::Routine LerpAlpha(engine::CanvasGroup* canvasGroup, float startAlpha, float endAlpha,
                                     float duration, const engine::AnimationCurve& curve,
                                     FloatCallback onValueChanged = {}, Callback finishedCallback = {},
                                     bool clamp = true, bool unscaledTime = false);
};

} // namespace VQGameplay
