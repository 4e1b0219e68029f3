/*
 * Registers the cost record with the engine's type registry, field by field; UpgradeData::GetCost
 * turns the formula fields into a price and UpgradeManager hands out the hint, video and free
 * upgrade settings.
 */
#include "template/economy/UpgradeCost.h"

#include "engine/content/TypeRegistry.h"

namespace VQGameplay {

// The registry knows a field by its string, not by the C++ member, so the two can be renamed
// independently.
void UpgradeCost::Reflect(engine::TypeBuilder<UpgradeCost>& type)
{
    type.Field("exponential", &UpgradeCost::exponential);
    type.Field("quadratic", &UpgradeCost::quadratic);
    type.Field("initialValue", &UpgradeCost::initialValue);
    type.Field("increaseValue", &UpgradeCost::increaseValue);
    type.Field("gamesPlayedThisBootBeforeAdsOffered", &UpgradeCost::gamesPlayedThisBootBeforeAdsOffered);
    type.Field("attemptsWhilstAvailableBeforeUpgradeHint",
               &UpgradeCost::attemptsWhilstAvailableBeforeUpgradeHint);
    type.Field("freeUpgradeAfterUpgradingChance", &UpgradeCost::freeUpgradeAfterUpgradingChance);
    type.Field("forceUpgradeOnHint", &UpgradeCost::forceUpgradeOnHint);
    type.Field("manualEntry", &UpgradeCost::manualEntry);
}

} // namespace VQGameplay

ENGINE_REGISTER_RECORD(VQGameplay::UpgradeCost);
