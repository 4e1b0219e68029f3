#pragma once

#include "engine/content/ContentFwd.h"

namespace VQGameplay {

// An optional decay of an upgrade's value: each decay step adds `decay` to the accumulated decay,
// and the decayed value stays within [minValue, maxValue].
struct UpgradeDecayData
{
    float minValue = 0.0f;
    float maxValue = 0.0f;
    bool enabled = false;
    float decay = 0.0f;

    static void Reflect(engine::TypeBuilder<UpgradeDecayData>& type);
};

} // namespace VQGameplay
