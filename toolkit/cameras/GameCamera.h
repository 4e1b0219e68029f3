#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class VirtualCamera;
} // namespace engine

namespace VQGameplay {

// A named view: the virtual camera on the same object, registered with the
// CameraManager under m_cameraId while it lives.
class GameCamera : public engine::Behaviour
{
public:
    static constexpr const char* MAINCAMERA = "MainCamera";
    static constexpr int MAX_PRIORITY = 10;
    static constexpr int MIN_PRIORITY = 0;

    GameCamera();
    ~GameCamera() override;

    static void Reflect(engine::TypeBuilder<GameCamera>& type);

    // Names offered for m_cameraId when editing a scene.
    static const std::vector<std::string>& ArrayValues();

    // Registers, and takes priority 10 when it is the start view, else 0.
    void Awake() override;
    // Unregisters its name, when the name is still its own.
    void OnDestroy() override;

    void SetMaxPriority();
    void SetMinPriority();

    engine::VirtualCamera* VirtualCamera() const { return m_virtualCamera.Get(); }
    const std::string& cameraId() const { return m_cameraId; }
    void SetCameraId(std::string id) { m_cameraId = std::move(id); }
    void SetStartCamera(bool value) { m_startCamera = value; }

private:
    engine::Ref<engine::VirtualCamera> m_virtualCamera;
    std::string m_cameraId;
    bool m_startCamera = false;
};

} // namespace VQGameplay
