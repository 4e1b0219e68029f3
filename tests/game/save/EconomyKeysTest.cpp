/*
 * Checks the economy's persisted keys in two ways: which bucket owns them, and whether their
 * values come back after a quit and a new launch. The key constants come from the economy classes
 * themselves, so a key renamed there without being registered in the game's bucket fails here.
 * Values pass from the first store to the second only through the saved preferences.
 */
#include "SaveLaunch.h"

#include "game/save/BucketGameplaySubmodule.h"
#include "template/economy/LocalBank.h"
#include "template/economy/UpgradeButton.h"
#include "template/economy/UpgradeManager.h"

#include <cstdint>
#include <string>

using VQGameplay::LocalBank;
using VQGameplay::UpgradeButton;
using VQGameplay::UpgradeManager;
using namespace save_test;

namespace {

// Every key the economy persists, in the game's bucket: a key no bucket registers would drop its
// writes without a word.
class EconomyKeys : public SaveLaunchTest
{
};

TEST_F(EconomyKeys, EveryEconomyKeyBelongsToTheGameplayBucket)
{
    Launch();
    for (const char* key : {LocalBank::SIMPLE_BANK_MONEY, UpgradeManager::UPGRADE_MANAGER_UPGRADE,
                            UpgradeManager::UPGRADE_DECAY, UpgradeManager::WHILE_AWAY_TIME_STAMP,
                            UpgradeButton::UPGRADE_AFFORD_COUNT, UpgradeButton::UPGRADE_PURCHASED,
                            UpgradeButton::UPGRADE_UNAFFORD_COUNT})
    {
        const VQCore::SaveData::BucketBase* bucket = store->GetBucketForKey(key);
        // A null bucket means the key is unregistered, and the test stops here because the next
        // line dereferences it.
        ASSERT_NE(bucket, nullptr) << key;
        EXPECT_EQ(bucket->GetBucketKey(), BucketGameplaySubmodule::BUCKET_KEY) << key;
    }
}

TEST_F(EconomyKeys, SurviveASaveAndARestart)
{
    VQCore::SaveData::SaveDataManager& first = Launch();
    // Five billion is above the 32-bit limit of 2,147,483,647, so the balance survives only if it
    // is kept as a 64-bit value.
    first.SetLong(LocalBank::SIMPLE_BANK_MONEY, {}, 5'000'000'000);
    // The sub-key gives "gems" an entry of its own: writing 12 here must leave the main balance at
    // 5,000,000,000.
    first.SetLong(LocalBank::SIMPLE_BANK_MONEY, "gems", 12);
    first.SetInt(UpgradeManager::UPGRADE_MANAGER_UPGRADE, "Throw power", 3);
    first.SetFloat(UpgradeManager::UPGRADE_DECAY, "Throw power", 1.5f);
    // 1,800,000,000 still fits in a signed 32-bit integer, so SetInt can hold it.
    first.SetInt(UpgradeManager::WHILE_AWAY_TIME_STAMP, {}, 1'800'000'000);
    first.SetInt(UpgradeButton::UPGRADE_AFFORD_COUNT, "Reward", 4);
    first.SetBool(UpgradeButton::UPGRADE_PURCHASED, "Reward", true);
    first.SetInt(UpgradeButton::UPGRADE_UNAFFORD_COUNT, "Reward", 2);
    Quit();

    VQCore::SaveData::SaveDataManager& second = Launch();
    EXPECT_EQ(second.GetLong(LocalBank::SIMPLE_BANK_MONEY), 5'000'000'000);
    EXPECT_EQ(second.GetLong(LocalBank::SIMPLE_BANK_MONEY, "gems"), 12);
    EXPECT_EQ(second.GetInt(UpgradeManager::UPGRADE_MANAGER_UPGRADE, "Throw power"), 3);
    EXPECT_FLOAT_EQ(second.GetFloat(UpgradeManager::UPGRADE_DECAY, "Throw power"), 1.5f);
    EXPECT_EQ(second.GetInt(UpgradeManager::WHILE_AWAY_TIME_STAMP), 1'800'000'000);
    EXPECT_EQ(second.GetInt(UpgradeButton::UPGRADE_AFFORD_COUNT, "Reward"), 4);
    EXPECT_TRUE(second.GetBool(UpgradeButton::UPGRADE_PURCHASED, "Reward"));
    EXPECT_EQ(second.GetInt(UpgradeButton::UPGRADE_UNAFFORD_COUNT, "Reward"), 2);
}

} // namespace
