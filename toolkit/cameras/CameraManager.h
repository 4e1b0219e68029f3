#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "services/MonoSingleton.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Camera;
class CameraBrain;
} // namespace engine

namespace VQGameplay {

class GameCamera;

// The registry of named views. Activating a view gives it priority 10 and
// every other view 0, so the brain on the main camera blends to it; a
// callback hears when the blend has finished.
class CameraManager : public MonoSingleton<CameraManager>
{
public:
    using Callback = std::function<void()>;

    CameraManager();
    ~CameraManager() override;

    static void Reflect(engine::TypeBuilder<CameraManager>& type);

    // The first registration of a name wins.
    void RegisterCamera(const std::string& cameraId, GameCamera* cam);
    void UnregisterCamera(const std::string& cameraId);
    GameCamera* TryGetCamera(const std::string& cameraId) const;
    // Nothing for a name that is not registered. The callback comes on the
    // first frame, two frames after the call at the earliest, on which the
    // brain is not blending (without a brain there is no blend to wait for).
    void ActivateCamera(const std::string& cameraId, Callback onFinishedBlend = nullptr);

    engine::Camera* BrainCamera() const { return m_brainCamera.Get(); }
    void SetBrain(engine::CameraBrain* brain);

protected:
    void Init() override;

private:
    engine::Routine WaitForBlend(Callback onFinishedBlend);

    engine::Ref<engine::CameraBrain> m_brain;
    std::vector<std::string> m_cameraIds;
    std::map<std::string, engine::Ref<GameCamera>> m_cameraDictionary;
    engine::Ref<engine::Camera> m_brainCamera;
};

} // namespace VQGameplay
