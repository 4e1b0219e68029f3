/*
 * Ties a virtual camera to a name in the CameraManager for as long as the component lives. Awake
 * registers the view and sets its first priority; later changes come from the manager through the
 * two priority setters.
 */
#include "toolkit/cameras/GameCamera.h"

#include "engine/cameras/VirtualCamera.h"
#include "engine/content/TypeRegistry.h"
#include "toolkit/cameras/CameraManager.h"

namespace VQGameplay {

GameCamera::GameCamera() = default;
GameCamera::~GameCamera() = default;

void GameCamera::Reflect(engine::TypeBuilder<GameCamera>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_cameraId", &GameCamera::m_cameraId);
    type.Field("m_startCamera", &GameCamera::m_startCamera);
}

const std::vector<std::string>& GameCamera::ArrayValues()
{
    static const std::vector<std::string> values = {MAINCAMERA};
    return values;
}

void GameCamera::Awake()
{
    // Fetched first because the priority setters below act through this reference and do nothing
    // while it is null.
    m_virtualCamera = GetComponent<engine::VirtualCamera>();
    // The name must be set by now, since it is the registry key and OnDestroy looks it up again.
    // Without a manager the view still gets its priority.
    if (CameraManager* manager = CameraManager::Instance())
        manager->RegisterCamera(m_cameraId, this);
    if (m_startCamera)
        SetMaxPriority();
    else
        SetMinPriority();
}

void GameCamera::OnDestroy()
{
    // With no manager there is no registry entry to remove.
    if (!CameraManager::Exist())
        return;
    CameraManager* manager = CameraManager::Instance();
    // Another view may hold the name (the first registration wins).
    if (manager->TryGetCamera(m_cameraId) == this)
        manager->UnregisterCamera(m_cameraId);
}

void GameCamera::SetMaxPriority()
{
    if (engine::VirtualCamera* camera = m_virtualCamera.Get())
        camera->SetPriority(MAX_PRIORITY);
}

void GameCamera::SetMinPriority()
{
    if (engine::VirtualCamera* camera = m_virtualCamera.Get())
        camera->SetPriority(MIN_PRIORITY);
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::GameCamera);
