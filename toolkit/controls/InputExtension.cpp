/*
 * Scales the pointer by screen width: on a 1000 by 2000 screen, (500, 2000) becomes (0.5, 2).
 */
#include "toolkit/controls/InputExtension.h"

#include "engine/core/Screen.h"
#include "engine/input/Input.h"

namespace VQGameplay {

engine::Vector2 InputExtension::unescaledMousePosition()
{
    const engine::Vector3 pointer = engine::Input::mousePosition();
    const float width = static_cast<float>(engine::Screen::width());
    return {pointer.x / width, pointer.y / width};
}

} // namespace VQGameplay
