#pragma once

#include "engine/content/ContentFwd.h"

#include <vector>

namespace VQGameplay {

// How an upgrade's value grows with its level.
struct UpgradeValue
{
    bool exponential = false;
    bool quadratic = false;
    float initialValue = 0.0f;
    float increaseValue = 0.0f;
    // 0 or less: no maximum.
    float maxValue = 0.0f;
    // Subtracted once per level.
    float decay = 0.0f;
    std::vector<float> manualEntry;

    static void Reflect(engine::TypeBuilder<UpgradeValue>& type);
};

} // namespace VQGameplay
