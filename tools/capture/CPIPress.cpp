/*
 * Polls button 0; a press and release within one frame reports DOWN only.
 */
#include "tools/capture/CPIPress.h"

#include "engine/input/Input.h"

CPIPress::Phase CPIPress::ThisFrame()
{
    if (engine::Input::GetMouseButtonDown(0))
        return Phase::DOWN;
    if (engine::Input::GetMouseButtonUp(0))
        return Phase::UP;
    return Phase::NONE;
}
