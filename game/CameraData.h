#pragma once

#include "engine/content/ContentFwd.h"

// Camera noise and shake. Defaults are set here and nowhere else;
// the values in use live in the ConfigParams asset.
struct CameraData
{
    // Duration of the camera shake on an explosion.
    float ShakeDuration = 0.2f;
    // Noise amplitude gain while the view is not turning.
    float IdleAmplitudeGain = 0.0f;
    // Noise frequency gain while the view is not turning.
    float IdleFrequencyGain = 0.0f;
    // Noise amplitude gain while the view turns.
    float WalkAmplitudeGain = 0.0f;
    // Noise frequency gain while the view turns.
    float WalkFrequencyGain = 0.0f;
    // Duration of the change from one pair of gains to the other.
    float LerpDuration = 0.2f;

    static void Reflect(engine::TypeBuilder<CameraData>& type);
};
