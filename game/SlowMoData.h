#pragma once

#include "engine/content/ContentFwd.h"

// Slow motion of rockets and explosions. Defaults are set here and nowhere else;
// the values in use live in the ConfigParams asset.
struct SlowMoData
{
    // Wait after a rocket is fired before slow motion starts.
    float StartDelay = 0.0f;
    // How long the rocket slow motion lasts (scaled time).
    float StopDelay = 0.0f;
    // Wait after an enemy fractures before explosion slow motion starts.
    float ExplosionStartDelay = 0.0f;
    // How long the explosion slow motion lasts (scaled time).
    float ExplosionStopDelay = 0.0f;
    // Duration of the time-scale ease, into and out of slow motion.
    float SmoothStep = 0.0f;
    // Target time scale of the rocket slow motion and of the debug toggle.
    float SlowTimeScale = 0.0f;
    // Target time scale of the explosion slow motion.
    float ExplosionSlowTimeScale = 0.0f;

    static void Reflect(engine::TypeBuilder<SlowMoData>& type);
};
