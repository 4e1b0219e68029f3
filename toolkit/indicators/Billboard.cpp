/*
 * Turns an object towards the main camera late in the frame and, if asked, rescales it so that its
 * size on screen stays the same at varying depths. The size comes from measuring how many pixels
 * one world unit covers at the object's depth. Without a main camera the object keeps its last
 * rotation and scale.
 */
#include "toolkit/indicators/Billboard.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace VQGameplay {

namespace {

constexpr float NO_CAMERA_HANDLE_SIZE = 20.0f;

} // namespace

void Billboard::Reflect(engine::TypeBuilder<Billboard>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_flipForward", &Billboard::m_flipForward);
    type.Field("m_faceToCameraPlane", &Billboard::m_faceToCameraPlane);
    type.Field("m_useHandleSize", &Billboard::m_useHandleSize);
    type.Field("m_handleSizeScale", &Billboard::m_handleSizeScale);
}

void Billboard::LateUpdate()
{
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr)
        return;
    const engine::Transform* view = camera->transform();
    const engine::Vector3 cameraPosition = view->position();
    engine::Transform* self = transform();
    if (m_faceToCameraPlane)
    {
        // The sideways part of the camera-to-object vector. With the camera at the origin looking
        // along z and the object at (3, 0, 10), the object looks at (3, 0, 0), straight back along
        // the view axis.
        const engine::Vector3 offset =
            engine::Vector3::ProjectOnPlane(self->position() - cameraPosition, view->forward());
        self->LookAt(cameraPosition + offset);
    }
    else
    {
        self->LookAt(cameraPosition);
    }
    // Must come after LookAt, which sets the rotation anew each frame and would undo the flip.
    if (m_flipForward)
        self->SetForward(-self->forward());
    if (m_useHandleSize)
        self->SetLocalScale(engine::Vector3::one() * (GetHandleSize(self->position()) * m_handleSizeScale));
}

float Billboard::GetHandleSize(const engine::Vector3& position)
{
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr)
        return NO_CAMERA_HANDLE_SIZE;
    const engine::Transform* view = camera->transform();
    return GetHandleSize(position, camera, view->position(), view->forward(), view);
}

float Billboard::GetHandleSize(const engine::Vector3& position, const engine::Camera* camera,
                               const engine::Vector3& cameraPosition, const engine::Vector3& cameraZDirection,
                               const engine::Transform* cameraTransform)
{
    if (camera == nullptr || cameraTransform == nullptr)
        return NO_CAMERA_HANDLE_SIZE;
    const float z = engine::Vector3::Dot(position - cameraPosition, cameraZDirection);
    // Measured on the view axis at the object's depth, so an object's sideways position does not
    // alter its size.
    const engine::Vector3 onAxis = cameraPosition + cameraZDirection * z;
    const engine::Vector3 a = camera->WorldToScreenPoint(onAxis);
    const engine::Vector3 b = camera->WorldToScreenPoint(onAxis + cameraTransform->right());
    const float pixels = engine::Vector2::Distance(engine::Vector2(a.x, a.y), engine::Vector2(b.x, b.y));
    // If one unit to the right covers 40 pixels, the result is 80 / 40 = 2 units. The floor keeps
    // a vanishing pixel span from dividing by zero.
    return HANDLE_PIXELS / std::max(pixels, 0.0001f);
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::Billboard);
