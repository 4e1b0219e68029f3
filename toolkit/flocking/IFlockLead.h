#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

// The leader's movement source, as a flock sees it.
class IFlockLead
{
public:
    virtual ~IFlockLead() = default;
    // World units per second.
    virtual engine::Vector3 GetVelocity() = 0;
    virtual engine::Transform* GetTransform() = 0;
};
