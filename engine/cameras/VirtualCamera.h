#pragma once

#include "engine/cameras/CameraState.h"
#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"

#include <cstdint>

namespace engine {

class CameraNoise;

// A view the main camera can take (component type "engine::VirtualCamera";
// fields "m_priority", "m_fieldOfView"). Its pose is its own transform's
// world pose, so moving the object, or any parent of it (a shaken rig),
// moves the view. The brain on the main camera makes the live, enabled
// virtual camera of highest priority its view; on a tie the one enabled
// most recently wins.
class VirtualCamera : public Behaviour
{
public:
    static constexpr int DEFAULT_PRIORITY = 10;
    static constexpr float MIN_FIELD_OF_VIEW = 1.0f;
    static constexpr float MAX_FIELD_OF_VIEW = 179.0f;

    VirtualCamera();
    ~VirtualCamera() override;

    // Read by the brain at each camera update; a change may start a blend.
    int priority() const { return m_priority; }
    void SetPriority(int priority) { m_priority = priority; }
    // Vertical, in degrees; clamped to [MIN_FIELD_OF_VIEW, MAX_FIELD_OF_VIEW],
    // NaN ignored.
    float fieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees);

    // The Perlin noise stage on the same object, or null.
    CameraNoise* noise() const;

    // What this camera shows now: its transform's world pose with its noise
    // stage's offsets on top (when that stage is enabled).
    CameraState State() const;

    // Grows each time the camera is enabled; breaks priority ties.
    uint64_t activationOrder() const { return m_activationOrder; }

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<VirtualCamera>& type);

private:
    friend class CameraSystem;

    int32_t m_priority = DEFAULT_PRIORITY;
    float m_fieldOfView = 60.0f;

    uint64_t m_activationOrder = 0;
};

} // namespace engine
