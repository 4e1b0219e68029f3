#pragma once

#include "engine/math/Vector2.h"

// A listener of a virtual control (VQGameplay::VQControlBase). A listener
// that is also an engine object (a component) is held by a weak handle: once
// destroyed it is skipped. Any other listener must deregister before it goes
// away.
class IVirtualControllable
{
public:
    virtual ~IVirtualControllable() = default;

    // The control's output changed.
    virtual void ControlChanged(const engine::Vector2& offset) = 0;
    // The press ended, or this listener was deregistered.
    virtual void ControlStop() = 0;
    // A press began, or this listener joined during a press.
    virtual void ControlStart() = 0;
};
