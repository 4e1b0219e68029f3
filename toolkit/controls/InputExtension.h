#pragma once

#include "engine/math/Vector2.h"

namespace VQGameplay {

class InputExtension
{
public:
    InputExtension() = delete;

    // The pointer in screen widths: (x / width, y / width). Both axes use the
    // width, so a distance reads the same along x and y.
    static engine::Vector2 unescaledMousePosition();
};

} // namespace VQGameplay
