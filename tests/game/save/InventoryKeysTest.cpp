#include "SaveLaunch.h"

#include "game/save/BucketGameplaySubmodule.h"
#include "template/economy/ItemInventory.h"

using VQGameplay::ItemInventory;
using namespace save_test;

using InventoryKeys = SaveLaunchTest;

// An unregistered key drops its writes silently, so every key the inventory stores must belong to
// the game's bucket and come back after a save and a new launch.
TEST_F(InventoryKeys, EveryInventoryKeyBelongsToTheGameBucketAndSurvivesARelaunch)
{
    const char* listKeys[] = {ItemInventory::UNLOCKED_ITEMS, ItemInventory::EQUIPPED_ITEMS,
                              ItemInventory::SKIPPED_ITEMS, ItemInventory::SEEN_ITEMS};
    const std::vector<std::string> items = {"hat", "cape"};

    VQCore::SaveData::SaveDataManager& first = Launch();
    for (const char* key : listKeys)
    {
        ASSERT_NE(first.GetBucketForKey(key), nullptr) << key;
        EXPECT_EQ(first.GetBucketForKey(key)->GetBucketKey(), BucketGameplaySubmodule::BUCKET_KEY) << key;
        EXPECT_TRUE(first.SetList(key, "_hats", items)) << key;
    }
    ASSERT_NE(first.GetBucketForKey(ItemInventory::CURRENT_COSMETIC_ITEM), nullptr);
    EXPECT_TRUE(first.SetString(ItemInventory::CURRENT_COSMETIC_ITEM, "_hats", "hat"));
    Quit();

    VQCore::SaveData::SaveDataManager& second = Launch();
    for (const char* key : listKeys)
    {
        EXPECT_EQ(second.GetList<std::string>(key, "_hats"), items) << key;
    }
    EXPECT_EQ(second.GetString(ItemInventory::CURRENT_COSMETIC_ITEM, "_hats"), "hat");
}
