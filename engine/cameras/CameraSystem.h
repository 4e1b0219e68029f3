#pragma once

#include "engine/core/Ref.h"
#include "engine/core/World.h"

#include <cstdint>
#include <vector>

namespace engine {

class CameraBrain;
class VirtualCamera;

// The camera phase (after LateUpdate, before render): advances the noise
// stages of the enabled virtual cameras by the scaled frame time, then runs
// every enabled brain in the order they were enabled. Virtual cameras and
// brains join while enabled on an active object.
class CameraSystem : public WorldSystem
{
public:
    explicit CameraSystem(World& world);

    void Add(VirtualCamera* camera);
    void Remove(VirtualCamera* camera);
    void Add(CameraBrain* brain);
    void Remove(CameraBrain* brain);

    // The enabled virtual camera of highest priority (ties: the one enabled
    // last), or null when none is enabled.
    VirtualCamera* HighestPriority() const;

    void OnCameras() override;
    void OnWorldShutdown() override;

private:
    World& m_world;
    std::vector<VirtualCamera*> m_cameras;
    std::vector<CameraBrain*> m_brains;
    uint64_t m_activations = 0;
    // Reused every frame: blend notifications may enable, disable or
    // destroy cameras and brains while the phase runs.
    std::vector<Ref<VirtualCamera>> m_cameraSnapshot;
    std::vector<Ref<CameraBrain>> m_brainSnapshot;
};

} // namespace engine
