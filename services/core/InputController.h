#pragma once

namespace VQCore {

// Touch queries for the toolkit's controls. Stand-in until the touch controls arrive: it blocks
// no press.
class InputController
{
public:
    void Initialise() {}
    bool IsInputBlocked() const { return false; }
};

} // namespace VQCore
