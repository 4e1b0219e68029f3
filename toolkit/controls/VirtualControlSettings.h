#pragma once

#include "engine/content/ContentFwd.h"

// The tunable values of a virtual control, set per control in the scene.
struct VirtualControlSettings
{
    static void Reflect(engine::TypeBuilder<VirtualControlSettings>& type);

    // Raw output to scaled output.
    float outputScale = 1.0f;
    // Inner dead zone (the joystick: a fraction of its radius).
    float deadZoneMin = 0.05f;
    // The joystick's outer limit (a fraction of its radius): at or beyond it
    // the output has length 1.
    float deadZoneMax = 0.95f;
    // Read pointer positions in density-scaled units (ControlUtils) instead of
    // screen pixels.
    bool useDPI = false;
};
