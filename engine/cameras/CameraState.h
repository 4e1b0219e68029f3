#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// What a camera shows: a world pose and a vertical field of view.
struct CameraState
{
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
    // Vertical, in degrees.
    float fieldOfView = 60.0f;

    // Position and field of view lerped, rotation slerped; t is not clamped,
    // so overshooting eases overshoot the pose too.
    static CameraState Lerp(const CameraState& from, const CameraState& to, float t);
};

} // namespace engine
