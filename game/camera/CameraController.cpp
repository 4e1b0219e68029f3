/*
 * Blends a virtual camera's noise between an idle and a moving level and shakes this object on
 * explosions. Awake finds the config and the noise stage, and then CameraMove and CameraIdle
 * choose the gains through SetCameraNoise. The shake moves the transform and leaves the gains
 * alone, so both effects can run together. Without a config both do nothing.
 */
#include "game/camera/CameraController.h"

#include "engine/cameras/CameraNoise.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/ConfigParams.h"
#include "game/GameplayEvents.h"

namespace Grondal::Gameplay {

CameraController::CameraController() = default;

CameraController::~CameraController() = default;

void CameraController::Awake()
{
    m_configParams = ConfigParams::Instance();
    // Points into the object held by m_configParams, so it must not be used after that is released
    // or replaced.
    m_config = m_configParams ? &m_configParams->CameraData : nullptr;
    if (m_config == nullptr)
        engine::Log::Error("CameraController: no ConfigParams asset, the camera neither sways nor shakes",
                           this);
    engine::VirtualCamera* camera = m_cineVirCam.Get();
    m_cameraPerlin = camera != nullptr ? camera->noise() : nullptr;
    // Has to come after the config and the noise are set, since SetCameraNoise returns early if
    // either is missing.
    SetCameraNoise(true);
}

void CameraController::OnEnable()
{
    m_subs.Add(GameplayEvents::Explode, this, &CameraController::OnExplode);
    m_subs.Add(GameplayEvents::CameraMove, this, &CameraController::OnCameraMove);
    m_subs.Add(GameplayEvents::CameraIdle, this, &CameraController::OnCameraIdle);
}

void CameraController::OnDisable()
{
    m_subs.Clear();
}

void CameraController::OnExplode()
{
    ShakeCamera();
}

void CameraController::OnCameraMove()
{
    SetCameraNoise(false);
}

void CameraController::OnCameraIdle()
{
    SetCameraNoise(true);
}

void CameraController::SetCameraNoise(bool isIdle)
{
    engine::CameraNoise* noise = m_cameraPerlin.Get();
    if (noise == nullptr || m_config == nullptr)
        return;
    // The blend starts from the present gains, so one interrupted halfway from 1 to 0 continues
    // from its current value without a jump.
    const float a0 = noise->amplitudeGain();
    const float f0 = noise->frequencyGain();
    const float amplitude = isIdle ? m_config->IdleAmplitudeGain : m_config->WalkAmplitudeGain;
    const float frequency = isIdle ? m_config->IdleFrequencyGain : m_config->WalkFrequencyGain;

    // Two running blends would write the same gains. CameraIdle may arrive several times in a row,
    // and each one restarts the blend with the full LerpDuration.
    m_noiseSeq.Kill();
    // The tween can outlive the noise stage, so the setters hold a Ref and look it up on each call
    // instead of keeping the raw pointer.
    const engine::Ref<engine::CameraNoise> target = noise;
    engine::Tween amplitudeTween = engine::Tweens::To([a0] { return a0; },
                                                      [target](float value) {
                                                          if (engine::CameraNoise* stage = target.Get())
                                                              stage->SetAmplitudeGain(value);
                                                      },
                                                      amplitude, m_config->LerpDuration);
    engine::Tween frequencyTween = engine::Tweens::To([f0] { return f0; },
                                                      [target](float value) {
                                                          if (engine::CameraNoise* stage = target.Get())
                                                              stage->SetFrequencyGain(value);
                                                      },
                                                      frequency, m_config->LerpDuration);
    m_noiseSeq = engine::Tweens::NewSequence();
    // Join runs the frequency beside the amplitude, so both arrive after one LerpDuration rather
    // than two.
    m_noiseSeq.Append(amplitudeTween).Join(frequencyTween);
    m_noiseSeq.SetTarget(this);
}

void CameraController::ShakeCamera()
{
    if (m_config == nullptr)
        return;
    // Not part of m_noiseSeq, so a change between moving and idle does not cut a shake short.
    engine::Tweens::ShakePosition(transform(), m_config->ShakeDuration, SHAKE_STRENGTH, SHAKE_VIBRATO,
                                  SHAKE_RANDOMNESS, false, true);
}

engine::VirtualCamera* CameraController::virtualCamera() const
{
    return m_cineVirCam.Get();
}

void CameraController::SetVirtualCamera(engine::VirtualCamera* camera)
{
    m_cineVirCam = camera;
}

engine::CameraNoise* CameraController::cameraPerlin() const
{
    return m_cameraPerlin.Get();
}

void CameraController::Reflect(engine::TypeBuilder<CameraController>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_cineVirCam", &CameraController::m_cineVirCam);
}

} // namespace Grondal::Gameplay

ENGINE_REGISTER_COMPONENT(Grondal::Gameplay::CameraController);
