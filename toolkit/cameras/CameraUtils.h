#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {
class Camera;
class GameObject;
} // namespace engine

namespace VQGameplay {

// Places a camera so that objects or boxes fit its view.
class CameraUtils
{
public:
    static constexpr float STANDARD_ASPECT = 1.8f;

    // Screens taller than 1.8 x their width.
    static bool PlayingOnLargeDevice();
    // Bounds from `origin` grown over every object's position, then fitted.
    static void PositionCamera(engine::Camera* camera, const std::vector<engine::GameObject*>& sceneObjects,
                               const engine::Vector3& origin, float paddingValue);
    static void PositionCamera(engine::Camera* camera, const std::vector<engine::Bounds>& bounds,
                               const engine::Vector3& origin, float paddingValue);
    // Moves the camera back along its forward from the bounds' centre until
    // the bounds with paddingValue on each side fit both vertically and
    // horizontally. Returns the distance.
    static float MoveToPositionToRenderBounds(engine::Camera* camera, float paddingValue,
                                              const engine::Bounds& bounds);
    // The distance alone, for a vertical field of view (degrees) and aspect.
    static float FitDistance(float fieldOfView, float aspect, float paddingValue,
                             const engine::Bounds& bounds);
};

} // namespace VQGameplay
