/*
 * Frames content by moving a camera along its own view direction, leaving its rotation alone. Both
 * PositionCamera overloads gather their input into one box and hand it to
 * MoveToPositionToRenderBounds, which asks FitDistance how far back to stand.
 */
#include "toolkit/cameras/CameraUtils.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace VQGameplay {

bool CameraUtils::PlayingOnLargeDevice()
{
    // The casts avoid integer division. A 1080 by 2340 screen gives 2.17 and passes; 1080 by 1920
    // gives 1.78 and does not.
    return static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width()) >
           STANDARD_ASPECT;
}

void CameraUtils::PositionCamera(engine::Camera* camera, const std::vector<engine::GameObject*>& sceneObjects,
                                 const engine::Vector3& origin, float paddingValue)
{
    // The box starts as a point, so origin stays part of the framed area even when the list is
    // empty.
    engine::Bounds bounds(origin, engine::Vector3::zero());
    for (const engine::GameObject* object : sceneObjects)
    {
        if (object != nullptr)
            bounds.Encapsulate(object->transform()->position());
    }
    MoveToPositionToRenderBounds(camera, paddingValue, bounds);
}

void CameraUtils::PositionCamera(engine::Camera* camera, const std::vector<engine::Bounds>& bounds,
                                 const engine::Vector3& origin, float paddingValue)
{
    engine::Bounds all(origin, engine::Vector3::zero());
    for (const engine::Bounds& box : bounds)
        all.Encapsulate(box);
    MoveToPositionToRenderBounds(camera, paddingValue, all);
}

float CameraUtils::FitDistance(float fieldOfView, float aspect, float paddingValue,
                               const engine::Bounds& bounds)
{
    const float halfVertical = fieldOfView * engine::Mathf::Deg2Rad / 2.0f;
    const engine::Vector3 size = bounds.size();
    const float vertical = (2.0f * paddingValue + size.y) / 2.0f / engine::Mathf::Tan(halfVertical);
    // The true horizontal half angle: tan(h / 2) = tan(v / 2) x aspect.
    const float horizontal =
        (2.0f * paddingValue + size.x) / 2.0f / (engine::Mathf::Tan(halfVertical) * aspect);
    // The larger distance satisfies both axes. With a 60 degree field of view, aspect 0.5, padding
    // 1 and an 8 by 8 box, vertical is 5 / 0.577 = 8.66 and horizontal 5 / 0.289 = 17.3, so 17.3
    // is returned.
    return std::max(vertical, horizontal);
}

float CameraUtils::MoveToPositionToRenderBounds(engine::Camera* camera, float paddingValue,
                                                const engine::Bounds& bounds)
{
    if (camera == nullptr)
        return 0.0f;
    const float distance = FitDistance(camera->fieldOfView(), camera->aspect(), paddingValue, bounds);
    engine::Transform* t = camera->transform();
    t->SetPosition(bounds.center - distance * t->forward());
    return distance;
}

} // namespace VQGameplay
