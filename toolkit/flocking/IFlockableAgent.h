#pragma once

#include "engine/math/Vector3.h"

// Whatever moves a flock agent: it is handed the agent's steering velocity
// once per frame.
class IFlockableAgent
{
public:
    virtual ~IFlockableAgent() = default;
    // World units per second.
    virtual void SetVelocity(const engine::Vector3& velocity) = 0;
    virtual engine::Vector3 GetCurrentVelocity() = 0;
};
