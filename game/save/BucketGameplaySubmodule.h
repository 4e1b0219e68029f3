#pragma once

#include "services/store/BucketBase.h"

// The game's main bucket: bank, upgrades, inventory, cosmetics, and the old progress keys that
// every load migrates into the store's own progress keys.
class BucketGameplaySubmodule : public VQCore::SaveData::BucketBase
{
public:
    static constexpr const char* BUCKET_KEY = "BUCKET_GAMEPLAYSUBMODULE";

    static constexpr const char* SIMPLE_BANK_MONEY = "simple_bank_money";
    static constexpr const char* SCORE_MANAGER_BEST_SCORE = "best_score";
    static constexpr const char* EXP_MANAGER_CURRENT_XP = "current_xp";
    static constexpr const char* EXP_MANAGER_CURRENT_LEVEL = "current_level";
    // Old progress keys, replaced by the game-core bucket's level and stage index keys.
    static constexpr const char* PROGRESS_MANAGER_LEVEL = "progress_manager_level";
    static constexpr const char* PROGRESS_MANAGER_STAGE = "progress_manager_stage";
    static constexpr const char* UPGRADE_MANAGER_UPGRADE = "upgrade_manager_upgrade";
    static constexpr const char* WHILE_AWAY_TIME_STAMP = "while_away_time_stamp";
    static constexpr const char* UPGRADE_PURCHASED = "upgrade_purchased";
    static constexpr const char* UPGRADE_UNAFFORD_COUNT = "upgrade_unafford_cost";
    static constexpr const char* UNLOCKED_ITEMS = "unlocked_items";
    static constexpr const char* SKIPPED_ITEMS = "skipped_items";
    static constexpr const char* EQUIPPED_ITEMS = "equiped_items";
    static constexpr const char* PROGRESS_REWARD_CURRENT_PERCENT = "progress_reward_current_progress";
    static constexpr const char* SEEN_ITEMS = "seen_cosmetics";
    static constexpr const char* CURRENT_COSMETIC_ITEM = "current_cosmetic";
    static constexpr const char* DOUBLE_BUTTON_IGNORE_COUNT = "double_button_ignore_count";
    static constexpr const char* COSMETIC_UNLOCK_INDEX = "cosmetic_unlock_index";
    static constexpr const char* UPGRADE_AFFORD_COUNT = "upgrade_afford_cost";
    static constexpr const char* UPGRADE_DECAY = "upgrade_decay";
    static constexpr const char* OBJECT_CUSTOMISATION_ITEMS_UNLOCKED =
        "vqgameplay_object_customisation_unlocked_items";
    static constexpr const char* OBJECT_CUSTOMISATION_ITEMS_EQUIPPED =
        "vqgameplay_object_customisation_equipped_items";
    static constexpr const char* OBJECT_CUSTOMISATION_RANDOM_UNLOCK_INDEX =
        "object_customisation_random_unlock_index";

    std::string GetBucketKey() const override { return BUCKET_KEY; }
    void AddKeys(VQCore::SaveData::KeyBucketDict& keyBucketDict) override;
    // Copies an old level or stage (other than -1) into the current progress key.
    void TransferAnyKeysToAnotherBucket(VQCore::SaveData::SaveDataManager& manager) override;
    // Deletes the old keys, including their entries from before buckets existed, so that no later
    // load transfers them again over newer progress.
    void RemoveAnyOldKeys(VQCore::SaveData::SaveDataManager& manager) override;
};
