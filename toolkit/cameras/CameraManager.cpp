/*
 * Keeps views by name and switches between them by priority alone: the chosen view is raised, the
 * rest are lowered, and the camera brain does the blending. GameCamera objects add and remove
 * themselves, and entries are weak enough that a lookup can come back null. A caller's callback is
 * carried by a routine that polls the brain until its blend is over.
 */
#include "toolkit/cameras/CameraManager.h"

#include "engine/cameras/CameraBrain.h"
#include "engine/content/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/routines/RoutineScheduler.h"
#include "toolkit/cameras/GameCamera.h"

namespace VQGameplay {

CameraManager::CameraManager() = default;
CameraManager::~CameraManager() = default;

void CameraManager::Reflect(engine::TypeBuilder<CameraManager>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_brain", &CameraManager::m_brain);
    type.Field("m_cameraIds", &CameraManager::m_cameraIds);
}

// Passes the reflected brain through SetBrain so that m_brainCamera is filled from it.
void CameraManager::Init()
{
    // The registry starts empty with the component; views that came alive
    // before it have registered already and stay.
    SetBrain(m_brain.Get());
}

void CameraManager::SetBrain(engine::CameraBrain* brain)
{
    m_brain = brain;
    m_brainCamera = brain != nullptr ? brain->GetComponent<engine::Camera>() : nullptr;
}

void CameraManager::RegisterCamera(const std::string& cameraId, GameCamera* cam)
{
    auto found = m_cameraDictionary.find(cameraId);
    // A name whose view is gone counts as free and is overwritten below; a live holder keeps it.
    if (found != m_cameraDictionary.end() && found->second.Get() != nullptr)
        return;
    m_cameraDictionary[cameraId] = cam;
}

void CameraManager::UnregisterCamera(const std::string& cameraId)
{
    // Erases whoever holds the name, so GameCamera checks that it is the holder before calling.
    m_cameraDictionary.erase(cameraId);
}

GameCamera* CameraManager::TryGetCamera(const std::string& cameraId) const
{
    auto found = m_cameraDictionary.find(cameraId);
    return found != m_cameraDictionary.end() ? found->second.Get() : nullptr;
}

void CameraManager::ActivateCamera(const std::string& cameraId, Callback onFinishedBlend)
{
    GameCamera* chosen = TryGetCamera(cameraId);
    if (chosen == nullptr)
        return;
    for (const auto& [id, view] : m_cameraDictionary)
    {
        if (GameCamera* camera = view.Get())
            camera->SetMinPriority();
    }
    // Must follow the loop, which lowers the chosen view along with the others.
    chosen->SetMaxPriority();
    if (onFinishedBlend)
        StartRoutine(WaitForBlend(std::move(onFinishedBlend)));
}

engine::Routine CameraManager::WaitForBlend(Callback onFinishedBlend)
{
    // The brain picks the new view in the camera phase: two frames on, its
    // blend, if any, is under way.
    co_await engine::Wait::NextFrame();
    co_await engine::Wait::NextFrame();
    // The brain is looked up again each frame, so losing it during the wait ends the loop and the
    // callback still runs.
    while (m_brain.Get() != nullptr && m_brain->isBlending())
        co_await engine::Wait::NextFrame();
    onFinishedBlend();
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::CameraManager);
