#pragma once

#include "engine/content/ContentFwd.h"

// Fracture of a hit soldier. Defaults are set here and nowhere else;
// the values in use live in the ConfigParams asset.
struct EnvironmentData
{
    // Impulse force of the explosion applied to each fracture piece.
    float ExplosionForce = 0.0f;
    // Radius of that explosion.
    float ExplosionRadius = 0.0f;
    // Delay from the fracture to the removal of each piece.
    float DestroyDelay = 0.0f;
    // Upward lift of that explosion.
    float UpwardModifier = 0.0f;

    static void Reflect(engine::TypeBuilder<EnvironmentData>& type);
};
