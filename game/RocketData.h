#pragma once

#include "engine/content/ContentFwd.h"

// The rocket. Defaults are set here and nowhere else;
// the values in use live in the ConfigParams asset.
struct RocketData
{
    // Speed along the rocket's spline, in the spline controller's units.
    float Speed = 0.0f;
    // Handed to the rocket and kept there; no behaviour uses it.
    float SlowMoSpeed = 0.0f;

    static void Reflect(engine::TypeBuilder<RocketData>& type);
};
