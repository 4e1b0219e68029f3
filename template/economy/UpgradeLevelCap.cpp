/*
 * Registers the level cap record, whose two flags together decide whether
 * UpgradeManager::IsAtLevelCap reports a cap or UpgradeData::GetValue freezes the value.
 */
#include "template/economy/UpgradeLevelCap.h"

#include "engine/content/TypeRegistry.h"

namespace VQGameplay {

void UpgradeLevelCap::Reflect(engine::TypeBuilder<UpgradeLevelCap>& type)
{
    type.Field("isCapped", &UpgradeLevelCap::isCapped);
    type.Field("cappedInternal", &UpgradeLevelCap::cappedInternal);
    type.Field("maxLevel", &UpgradeLevelCap::maxLevel);
}

} // namespace VQGameplay

ENGINE_REGISTER_RECORD(VQGameplay::UpgradeLevelCap);
