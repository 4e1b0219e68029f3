#pragma once

namespace engine {
class Input;
}

// The operator's finger as the capture components read it: the primary
// pointer (the first touch, or the mouse) going down or up this frame.
class CPIPress
{
public:
    enum class Phase
    {
        NONE,
        DOWN,
        UP,
    };

    static Phase ThisFrame();
};
