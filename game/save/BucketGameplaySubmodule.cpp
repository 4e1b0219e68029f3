#include "game/save/BucketGameplaySubmodule.h"

#include "services/store/BucketGameCore.h"
#include "services/store/SaveDataManager.h"

namespace {

// An old save never holds -1 as progress: it is the marker of "nothing to move".
constexpr int NO_OLD_VALUE = -1;

void TransferOldValue(VQCore::SaveData::SaveDataManager& manager, const char* oldKey, const char* newKey)
{
    const int value = manager.GetInt(oldKey, {}, NO_OLD_VALUE);
    if (value != NO_OLD_VALUE)
    {
        manager.SetInt(newKey, {}, value);
    }
}

} // namespace

void BucketGameplaySubmodule::AddKeys(VQCore::SaveData::KeyBucketDict& keyBucketDict)
{
    BucketBase::AddKeys(keyBucketDict);
    for (const char* key : {SIMPLE_BANK_MONEY,
                            SCORE_MANAGER_BEST_SCORE,
                            EXP_MANAGER_CURRENT_XP,
                            EXP_MANAGER_CURRENT_LEVEL,
                            PROGRESS_MANAGER_LEVEL,
                            PROGRESS_MANAGER_STAGE,
                            UPGRADE_MANAGER_UPGRADE,
                            WHILE_AWAY_TIME_STAMP,
                            UPGRADE_PURCHASED,
                            UPGRADE_UNAFFORD_COUNT,
                            UNLOCKED_ITEMS,
                            SKIPPED_ITEMS,
                            EQUIPPED_ITEMS,
                            PROGRESS_REWARD_CURRENT_PERCENT,
                            SEEN_ITEMS,
                            CURRENT_COSMETIC_ITEM,
                            DOUBLE_BUTTON_IGNORE_COUNT,
                            COSMETIC_UNLOCK_INDEX,
                            UPGRADE_AFFORD_COUNT,
                            UPGRADE_DECAY,
                            OBJECT_CUSTOMISATION_ITEMS_UNLOCKED,
                            OBJECT_CUSTOMISATION_ITEMS_EQUIPPED,
                            OBJECT_CUSTOMISATION_RANDOM_UNLOCK_INDEX})
    {
        AddKey(keyBucketDict, key);
    }
}

void BucketGameplaySubmodule::TransferAnyKeysToAnotherBucket(VQCore::SaveData::SaveDataManager& manager)
{
    using VQCore::SaveData::BucketGameCore;
    TransferOldValue(manager, PROGRESS_MANAGER_LEVEL, BucketGameCore::PROGRESS_MANAGER_LEVEL_INDEX);
    TransferOldValue(manager, PROGRESS_MANAGER_STAGE, BucketGameCore::PROGRESS_MANAGER_STAGE_INDEX);
}

void BucketGameplaySubmodule::RemoveAnyOldKeys(VQCore::SaveData::SaveDataManager& manager)
{
    // Without a sub-key the store also deletes the preference entry under the bare key; the
    // transfer reads that entry as a fallback, so leaving it would reset progress at every load.
    manager.DeleteKey(PROGRESS_MANAGER_LEVEL);
    manager.DeleteKey(PROGRESS_MANAGER_STAGE);
}
