#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscriptions.h"
#include "engine/tween/Sequence.h"

#include <memory>

struct CameraData;
class ConfigParams;

namespace engine {
class CameraNoise;
class VirtualCamera;
} // namespace engine

namespace Grondal::Gameplay {

// On the camera rig: blends the virtual camera's noise gains between the
// idle and the walking pair as the aiming input rests or turns the view,
// and shakes the rig (and so the camera below it) on every explosion.
// Gains blend over CameraData.LerpDuration, shakes last ShakeDuration, both
// in scaled time.
class CameraController : public engine::Behaviour
{
public:
    // The explosion shake, as the tuning fixes only its duration.
    static constexpr float SHAKE_STRENGTH = 1.0f;
    static constexpr int SHAKE_VIBRATO = 10;
    static constexpr float SHAKE_RANDOMNESS = 90.0f;

    CameraController();
    ~CameraController() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnExplode();
    void OnCameraMove();
    void OnCameraIdle();

    // Blends from the gains as they are now to the idle or walking pair,
    // replacing a blend that is still running (it stops where it is).
    void SetCameraNoise(bool isIdle);
    // Starts a new shake of the rig's local position; overlapping shakes add
    // up and the rig comes back to rest when the last one ends.
    void ShakeCamera();
    void StopNoise() {}

    engine::VirtualCamera* virtualCamera() const;
    void SetVirtualCamera(engine::VirtualCamera* camera);
    engine::CameraNoise* cameraPerlin() const;
    // The running (or last) blend of the gains.
    const engine::Sequence& noiseSequence() const { return m_noiseSeq; }

    static void Reflect(engine::TypeBuilder<CameraController>& type);

private:
    engine::Ref<engine::VirtualCamera> m_cineVirCam;
    engine::Ref<engine::CameraNoise> m_cameraPerlin;
    // Kept alive with the asset it belongs to.
    std::shared_ptr<ConfigParams> m_configParams;
    const CameraData* m_config = nullptr;
    engine::Sequence m_noiseSeq;
    engine::Subscriptions m_subs;
};

} // namespace Grondal::Gameplay
