#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/math/Vector3.h"

// Soldiers. Defaults are set here and nowhere else;
// the values in use live in the ConfigParams asset.
struct EnemyData
{
    // Cross-fade time of every soldier animation, in seconds.
    float AnimCrossFadeDuration = 0.0f;
    // Scale that a speech bubble pulses to.
    engine::Vector3 HelpTextScale = engine::Vector3(0.0f, 0.0f, 0.0f);
    // Duration of each half of the pulse.
    float HelpTextScaleDuration = 0.0f;

    static void Reflect(engine::TypeBuilder<EnemyData>& type);
};
