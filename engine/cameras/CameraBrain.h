#pragma once

#include "engine/cameras/CameraState.h"
#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/math/Easing.h"

namespace engine {

class VirtualCamera;

// Drives the object it sits on (the main camera) from the virtual cameras
// (component type "engine::CameraBrain"; fields "m_defaultBlendTime",
// "m_blendEase", "m_ignoreTimeScale"). In the camera phase, after
// LateUpdate, it makes the enabled virtual camera of highest priority live
// and writes that camera's state (pose plus noise) to its own transform and
// the field of view to the Camera on its object, when there is one.
//
// When the live camera changes, it blends position, rotation and field of
// view from what the previous camera shows (still followed while that one
// stays enabled; frozen when it is gone, or when a running blend is cut
// short) over m_defaultBlendTime seconds, eased by m_blendEase. A blend time
// of 0 cuts. The first live camera is taken by a cut. With no enabled
// virtual camera the brain leaves its transform where it is.
//
// Blends run in scaled time unless m_ignoreTimeScale is set. Disabling the
// brain drops its live camera and any blend: once enabled again it cuts to
// the highest priority.
class CameraBrain : public Behaviour
{
public:
    static constexpr float DEFAULT_BLEND_TIME = 2.0f;
    static constexpr Ease DEFAULT_BLEND_EASE = Ease::IN_OUT_SINE;

    CameraBrain();
    ~CameraBrain() override;

    // Seconds; applies to blends that start after the change. Negative
    // values read as 0, NaN is ignored.
    float defaultBlendTime() const { return m_defaultBlendTime; }
    void SetDefaultBlendTime(float seconds);
    Ease blendEase() const { return m_blendEase; }
    void SetBlendEase(Ease ease) { m_blendEase = ease; }
    bool ignoreTimeScale() const { return m_ignoreTimeScale; }
    void SetIgnoreTimeScale(bool ignore) { m_ignoreTimeScale = ignore; }

    // The camera the brain shows or blends to; null before the first camera
    // update that found one, and while none is enabled.
    VirtualCamera* activeVirtualCamera() const { return m_live.Get(); }
    bool isBlending() const { return m_blending; }
    // What the brain wrote last (valid once activeVirtualCamera was set).
    const CameraState& state() const { return m_state; }
    // The field of view of the last state written; vertical, degrees.
    float fieldOfView() const { return m_state.fieldOfView; }

    // Raised once per change of the live camera, with that camera, when the
    // main camera has reached it: at the end of its blend, or in the same
    // camera update for a cut. A blend cut short by another change raises
    // nothing for the camera it was heading to.
    Delegate<VirtualCamera*> blendFinished;

    void OnEnable() override;
    void OnDisable() override;

    // The brain's step in the camera phase: `target` is the camera that
    // should be live now (null for none).
    void UpdateCamera(VirtualCamera* target, float deltaTime, float unscaledDeltaTime);

    static void Reflect(TypeBuilder<CameraBrain>& type);

private:
    void BeginBlend(VirtualCamera* previous);
    void Write(const CameraState& state);

    float m_defaultBlendTime = DEFAULT_BLEND_TIME;
    Ease m_blendEase = DEFAULT_BLEND_EASE;
    bool m_ignoreTimeScale = false;

    Ref<VirtualCamera> m_live;
    // Whether the last camera update had a live camera (it may since have
    // been destroyed, which leaves m_live null).
    bool m_hasLive = false;
    CameraState m_state;

    bool m_blending = false;
    float m_blendElapsed = 0.0f;
    float m_blendDuration = 0.0f;
    // The blend's start: followed while the camera stays enabled, else the
    // state it had last.
    Ref<VirtualCamera> m_blendFrom;
    CameraState m_blendFromState;
};

} // namespace engine
