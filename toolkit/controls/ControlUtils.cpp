/*
 * Scales the pointer by factors computed on first use and then kept in static members.
 */
#include "toolkit/controls/ControlUtils.h"

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"

namespace VQGameplay {

engine::Vector3 ControlUtils::GetScaledMousePos()
{
    if (!s_hasConfigured)
        Configure();
    const engine::Vector3 pointer = engine::Input::mousePosition();
    return {pointer.x / s_xScreenScaler, pointer.y / s_yScreenScaler, pointer.z};
}

void ControlUtils::Configure()
{
    float dpi = engine::Screen::dpi();
    // A zero density would make the division below meaningless.
    if (engine::Mathf::Approximately(dpi, 0.0f))
        dpi = DEFAULT_DPI;
    const float width = static_cast<float>(engine::Screen::width());
    // For example, 1080 pixels at 360 dpi give 3, so pointer x 540 reads as 180.
    s_xScreenScaler = width / dpi;
    s_yScreenScaler = width / dpi;
    s_hasConfigured = true;
}

} // namespace VQGameplay
