#include "engine/pointer/ColliderPointer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {

// Every event system sends presses that miss the UI to the collider under the pointer.
const bool s_installed = [] {
    EventSystem::SetDefaultPointerFallback(&ColliderPointer::ObjectUnderPointer);
    return true;
}();

} // namespace

GameObject* ColliderPointer::ObjectUnderPointer(const Vector2& screenPoint)
{
    World* world = World::TryCurrent();
    // No physics yet means no collider: do not make one from inside the
    // input phase.
    if (world == nullptr || world->FindSystem<PhysicsWorld>() == nullptr)
        return nullptr;
    const Camera* camera = Camera::main();
    if (camera == nullptr || !camera->pixelRect().Contains(screenPoint))
        return nullptr;
    const Ray ray = camera->ScreenPointToRay(screenPoint);
    // From the near plane to the far plane, measured along this ray.
    float reach = camera->farClipPlane() - camera->nearClipPlane();
    if (!camera->orthographic())
    {
        const float along = Vector3::Dot(ray.direction, camera->transform()->forward());
        if (along <= 0.0f)
            return nullptr;
        reach /= along;
    }
    if (!(reach > 0.0f))
        return nullptr;
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit, reach, static_cast<int>(camera->cullingMask())))
        return nullptr;
    return hit.collider != nullptr ? hit.collider->gameObject() : nullptr;
}

std::optional<Vector2> ColliderPointer::LocateObject(const std::string& name)
{
    const GameObject* object = GameObject::Find(name);
    const Camera* camera = Camera::main();
    if (object == nullptr || camera == nullptr)
        return std::nullopt;
    // The middle of the object's own collider, where a press lands on it; its origin may sit at
    // its feet.
    Vector3 aim = object->transform()->position();
    const Collider* collider = object->GetComponent<Collider>();
    if (collider != nullptr && collider->enabled())
        aim = collider->bounds().center;
    const Vector3 point = camera->WorldToScreenPoint(aim);
    if (!(point.z > 0.0f))
        return std::nullopt;
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    if (!(point.x >= 0.0f && point.x <= width && point.y >= 0.0f && point.y <= height))
        return std::nullopt;
    return Vector2(point.x, point.y);
}

std::optional<Vector2> ColliderPointer::LocateTapTarget(const std::string& name)
{
    if (std::optional<Vector2> element = EventSystem::LocateElement(name))
        return element;
    return LocateObject(name);
}

} // namespace engine
