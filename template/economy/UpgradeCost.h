#pragma once

#include "engine/content/ContentFwd.h"

#include <cstdint>
#include <vector>

namespace VQGameplay {

// How an upgrade's cost grows with its level.
struct UpgradeCost
{
    bool exponential = false;
    // Used when not exponential; otherwise the cost is linear in the level.
    bool quadratic = false;
    // Cost at level 0 and the base of the formulas.
    std::int64_t initialValue = 0;
    // Growth factor (exponential) or step per level (quadratic, linear).
    float increaseValue = 0.0f;
    std::int32_t gamesPlayedThisBootBeforeAdsOffered = 0;
    // Affordable button starts after which a bought upgrade shows its hint again; -1 never.
    std::int32_t attemptsWhilstAvailableBeforeUpgradeHint = -1;
    // A percentage.
    std::int32_t freeUpgradeAfterUpgradingChance = 0;
    bool forceUpgradeOnHint = false;
    // Explicit cost per level; when not empty it replaces the formulas.
    std::vector<float> manualEntry;

    static void Reflect(engine::TypeBuilder<UpgradeCost>& type);
};

} // namespace VQGameplay
