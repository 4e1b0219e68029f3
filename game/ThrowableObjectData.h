#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/math/Vector3.h"

// Crates and barrels. Defaults are set here and nowhere else;
// the values in use live in the ConfigParams asset.
struct ThrowableObjectData
{
    // Kept for content; no behaviour reads it.
    float MoveDuration = 0.0f;
    // Explosion force applied to each fragment of an exploding prop.
    float ExplosionForce = 0.0f;
    // Radius of that explosion.
    float ExplosionRadius = 0.0f;
    // Delay from a prop's explosion to its removal.
    float DestroyDelay = 0.0f;
    // Magnitude of the force that launches a thrown prop.
    float ThrowForce = 0.0f;
    // Scale punch of the prop's mesh when pressed.
    engine::Vector3 PunchScale = engine::Vector3(0.0f, 0.0f, 0.0f);
    // Duration of that punch.
    float PunchScaleDuration = 0.0f;

    static void Reflect(engine::TypeBuilder<ThrowableObjectData>& type);
};
