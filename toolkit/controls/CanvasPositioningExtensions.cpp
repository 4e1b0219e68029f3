/*
 * Converts points in a chain: world and screen positions are first brought to viewport
 * coordinates, and ViewportToCanvasPosition then does the canvas step for both. The random point
 * goes the other way, from viewport to world.
 */
#include "toolkit/controls/CanvasPositioningExtensions.h"

#include "engine/core/Screen.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace VQGameplay {

engine::Vector3 CanvasPositioningExtensions::ScreenToCanvasPosition(const engine::Canvas* canvas,
                                                                    const engine::Vector3& screenPosition)
{
    // Dividing by the screen size gives 0..1 across the screen: on a 1080 by 1920 screen, pixel
    // (270, 960) becomes (0.25, 0.5).
    const engine::Vector3 viewport(screenPosition.x / static_cast<float>(engine::Screen::width()),
                                   screenPosition.y / static_cast<float>(engine::Screen::height()), 0.0f);
    return ViewportToCanvasPosition(canvas, viewport);
}

engine::Vector3 CanvasPositioningExtensions::ViewportToCanvasPosition(const engine::Canvas* canvas,
                                                                      const engine::Vector3& viewportPosition)
{
    const engine::RectTransform* rect = canvas != nullptr ? canvas->rectTransform() : nullptr;
    if (rect == nullptr)
        return engine::Vector3::zero();
    const engine::Rect area = rect->rect();
    // Subtracting 0.5 moves the origin from the corner to the centre. On a canvas 800 wide, a
    // viewport x of 0.25 gives -200 and 0.5 gives 0.
    return {(viewportPosition.x - 0.5f) * area.width, (viewportPosition.y - 0.5f) * area.height, 0.0f};
}

engine::Vector3 CanvasPositioningExtensions::WorldToCanvasPosition(const engine::Canvas* canvas,
                                                                   const engine::Vector3& worldPosition,
                                                                   const engine::Camera* camera)
{
    if (camera == nullptr)
        camera = engine::Camera::main();
    // Still null when there is no main camera to fall back on.
    if (camera == nullptr)
        return engine::Vector3::zero();
    return ViewportToCanvasPosition(canvas, camera->WorldToViewportPoint(worldPosition));
}

engine::Vector3 CanvasPositioningExtensions::GetRandomVisableWorldPoint(float zPos)
{
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr)
        return {0.0f, 0.0f, zPos};
    const float x = engine::Random::value();
    const float y = engine::Random::value();
    engine::Vector3 point = camera->ViewportToWorldPoint({x, y, 0.0f});
    // Set after the conversion, so x and y come from the camera's depth 0 and are not recomputed
    // for zPos.
    point.z = zPos;
    return point;
}

} // namespace VQGameplay
