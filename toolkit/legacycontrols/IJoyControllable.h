#pragma once

#include "engine/math/Vector2.h"

// The single listener of a VirtualJoystick.
class IJoyControllable
{
public:
    virtual ~IJoyControllable() = default;
    virtual void ControlChanged(const engine::Vector2& offset) = 0;
    virtual void ControlStop() = 0;
    virtual void ControlStart() = 0;
};
