#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class Canvas;
}

namespace VQGameplay {

// Screen and viewport points as local positions under a canvas: relative to
// the canvas centre, in canvas units (so they hold under any canvas scale).
// A canvas child with centred anchors placed at the result sits over the
// point.
class CanvasPositioningExtensions
{
public:
    CanvasPositioningExtensions() = delete;

    // Screen pixels (origin bottom-left) to the viewport, then as below.
    static engine::Vector3 ScreenToCanvasPosition(const engine::Canvas* canvas,
                                                  const engine::Vector3& screenPosition);
    // ((vx - 0.5) * canvas width, (vy - 0.5) * canvas height, 0), the size
    // being that of the canvas's own rectangle. Zero without a canvas.
    static engine::Vector3 ViewportToCanvasPosition(const engine::Canvas* canvas,
                                                    const engine::Vector3& viewportPosition);
};

} // namespace VQGameplay
