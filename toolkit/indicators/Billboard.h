#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Transform;
} // namespace engine

namespace VQGameplay {

// Turns its object to face the main camera after all other updates, or to lie
// parallel to the view plane, and can hold it at a constant size on screen.
class Billboard : public engine::Behaviour
{
public:
    // Pixels that a handle-sized object spans on screen.
    static constexpr float HANDLE_PIXELS = 80.0f;

    static void Reflect(engine::TypeBuilder<Billboard>& type);

    void LateUpdate() override;

    // The world size drawn 80 pixels long at that position; 20 without a
    // main camera.
    static float GetHandleSize(const engine::Vector3& position);
    static float GetHandleSize(const engine::Vector3& position, const engine::Camera* camera,
                               const engine::Vector3& cameraPosition, const engine::Vector3& cameraZDirection,
                               const engine::Transform* cameraTransform);

    void SetFlipForward(bool value) { m_flipForward = value; }
    void SetFaceToCameraPlane(bool value) { m_faceToCameraPlane = value; }
    void SetUseHandleSize(bool value, float scale = 1.0f)
    {
        m_useHandleSize = value;
        m_handleSizeScale = scale;
    }

private:
    bool m_flipForward = false;
    bool m_faceToCameraPlane = false;
    bool m_useHandleSize = false;
    float m_handleSizeScale = 1.0f;
};

} // namespace VQGameplay
