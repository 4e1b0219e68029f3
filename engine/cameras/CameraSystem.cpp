/*
 * Keeps lists of the enabled virtual cameras and brains, and in the camera phase advances noise
 * before the brains run, so a brain that samples a camera gets this frame's offsets. The lists
 * hold plain pointers and own nothing; cameras and brains have to remove themselves before they
 * die.
 */
#include "engine/cameras/CameraSystem.h"

#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/CameraNoise.h"
#include "engine/cameras/VirtualCamera.h"

#include <algorithm>

namespace engine {

namespace {

template <typename T> void RemoveItem(std::vector<T*>& list, T* item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

} // namespace

CameraSystem::CameraSystem(World& world) : m_world(world) {}

void CameraSystem::Add(VirtualCamera* camera)
{
    // Stamped before the duplicate check, so adding a listed camera again still moves it ahead in
    // ties.
    camera->m_activationOrder = ++m_activations;
    if (std::find(m_cameras.begin(), m_cameras.end(), camera) == m_cameras.end())
        m_cameras.push_back(camera);
}

void CameraSystem::Remove(VirtualCamera* camera)
{
    RemoveItem(m_cameras, camera);
}

void CameraSystem::Add(CameraBrain* brain)
{
    if (std::find(m_brains.begin(), m_brains.end(), brain) == m_brains.end())
        m_brains.push_back(brain);
}

void CameraSystem::Remove(CameraBrain* brain)
{
    RemoveItem(m_brains, brain);
}

VirtualCamera* CameraSystem::HighestPriority() const
{
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : m_cameras)
    {
        if (!camera->isActiveAndEnabled())
            continue;
        // Priorities 10, 20, 20 with orders 3, 1, 2 pick the third camera: 20 beats 10, then order
        // 2 beats 1.
        if (best == nullptr || camera->priority() > best->priority() ||
            (camera->priority() == best->priority() && camera->activationOrder() > best->activationOrder()))
            best = camera;
    }
    return best;
}

void CameraSystem::OnCameras()
{
    const TimeState& time = m_world.time();

    m_cameraSnapshot.assign(m_cameras.begin(), m_cameras.end());
    for (const Ref<VirtualCamera>& ref : m_cameraSnapshot)
    {
        VirtualCamera* camera = ref.Get();
        if (camera == nullptr || !camera->isActiveAndEnabled())
            continue;
        if (CameraNoise* noise = camera->noise(); noise != nullptr && noise->isActiveAndEnabled())
            noise->Advance(time.deltaTime);
    }
    m_cameraSnapshot.clear();

    m_brainSnapshot.assign(m_brains.begin(), m_brains.end());
    for (const Ref<CameraBrain>& ref : m_brainSnapshot)
    {
        // The winner is looked up again for each brain, so a camera enabled or disabled during one
        // brain's update already counts for the next.
        if (CameraBrain* brain = ref.Get(); brain != nullptr && brain->isActiveAndEnabled())
            brain->UpdateCamera(HighestPriority(), time.deltaTime, time.unscaledDeltaTime);
    }
    m_brainSnapshot.clear();
}

void CameraSystem::OnWorldShutdown()
{
    m_cameras.clear();
    m_brains.clear();
}

} // namespace engine
