#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Canvas;
} // namespace engine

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
    // The camera's viewport point of the world position, as above; the main
    // camera when none is given. Zero without any camera.
    static engine::Vector3 WorldToCanvasPosition(const engine::Canvas* canvas,
                                                 const engine::Vector3& worldPosition,
                                                 const engine::Camera* camera = nullptr);
    // The main camera's world point at a uniformly random viewport position
    // at depth 0 (for a perspective camera that is its own position), with z
    // replaced by zPos. (0, 0, zPos) without a main camera.
    static engine::Vector3 GetRandomVisableWorldPoint(float zPos);
};

} // namespace VQGameplay
