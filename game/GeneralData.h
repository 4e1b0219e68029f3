#pragma once

#include "engine/content/ContentFwd.h"

// Rocket attack timing, in seconds of scaled game time. Defaults are set here and nowhere else;
// the values in use live in the ConfigParams asset.
struct GeneralData
{
    // Wait after the next rocket soldier is chosen before it prepares its launcher.
    float RPGSequenceStartDelay = 0.0f;
    // Wait between preparing and firing.
    float RPGFireDelay = 0.0f;
    // Kept for content; no behaviour reads it.
    float RPGBlockDelay = 0.0f;
    // Wait after the rocket slow motion stopped before the next soldier is chosen.
    float RocketEventInterval = 0.0f;

    static void Reflect(engine::TypeBuilder<GeneralData>& type);
};
