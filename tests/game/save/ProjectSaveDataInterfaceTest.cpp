/*
 * Pins down what the game adds to the store: two buckets, their order, their exact keys and the
 * survival of their values across launches. The first tests use the delegate and the buckets on
 * their own, and the later ones go through Launch, where the store combines the game's buckets
 * with its own. Keys are mostly written out as literal strings, so changing a key constant fails
 * here instead of silently cutting off the values in existing saves.
 */
#include "SaveLaunch.h"

#include "engine/core/Log.h"
#include "game/save/BucketGameplay.h"
#include "game/save/BucketGameplaySubmodule.h"
#include "services/store/BucketDevice.h"

#include <algorithm>

using VQCore::SaveData::BucketBase;
using VQCore::SaveData::KeyBucketDict;
using VQCore::Utils::JsonValue;
using namespace save_test;

namespace {

// Every key the main game bucket registers, as the saves of the shipped game hold them.
const std::vector<std::string> SUBMODULE_KEYS = {"simple_bank_money",
                                                 "best_score",
                                                 "current_xp",
                                                 "current_level",
                                                 "progress_manager_level",
                                                 "progress_manager_stage",
                                                 "upgrade_manager_upgrade",
                                                 "while_away_time_stamp",
                                                 "upgrade_purchased",
                                                 "upgrade_unafford_cost",
                                                 "unlocked_items",
                                                 "skipped_items",
                                                 "equiped_items",
                                                 "progress_reward_current_progress",
                                                 "seen_cosmetics",
                                                 "current_cosmetic",
                                                 "double_button_ignore_count",
                                                 "cosmetic_unlock_index",
                                                 "upgrade_afford_cost",
                                                 "upgrade_decay",
                                                 "vqgameplay_object_customisation_unlocked_items",
                                                 "vqgameplay_object_customisation_equipped_items",
                                                 "object_customisation_random_unlock_index"};

// Takes its argument by value, so the constant key list keeps its readable order while the copy is
// sorted to match the order in which the store and the dictionary report keys.
std::vector<std::string> Sorted(std::vector<std::string> keys)
{
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace

TEST(ProjectSaveDataInterface, AppendsTheMainBucketThenTheSecondAfterWhatTheListHolds)
{
    ProjectSaveDataInterface delegate;
    std::vector<std::unique_ptr<BucketBase>> buckets;
    // A bucket already in the list shows that the delegate appends and neither clears the list nor
    // inserts in front.
    buckets.push_back(std::make_unique<VQCore::SaveData::BucketDevice>());
    delegate.CreateProjectBuckets(buckets);

    // The size is asserted first because the lines below index up to 2.
    ASSERT_EQ(buckets.size(), 3u);
    EXPECT_EQ(buckets[0]->GetBucketKey(), "BUCKET_DEVICE");
    EXPECT_EQ(buckets[1]->GetBucketKey(), "BUCKET_GAMEPLAYSUBMODULE");
    EXPECT_EQ(buckets[2]->GetBucketKey(), "BUCKET_GAMEPLAY");
}

TEST(ProjectSaveDataInterface, BucketsRegisterExactlyTheirKeys)
{
    // Owning the bucket through a unique_ptr makes a case movable but not copyable, so the loop
    // below takes it by reference.
    struct Case
    {
        std::unique_ptr<BucketBase> bucket;
        std::vector<std::string> keys;
    };
    Case cases[] = {{std::make_unique<BucketGameplaySubmodule>(), SUBMODULE_KEYS},
                    {std::make_unique<BucketGameplay>(),
                     {"sample_ley", "first_stage_hint_pressed", "first_stage_hint_thrown"}}};
    for (Case& c : cases)
    {
        // A new dictionary per case keeps one bucket's keys out of the other's count. It refers to
        // the bucket by pointer, and the bucket outlives it in the cases array.
        KeyBucketDict dict;
        c.bucket->AddKeys(dict);
        // The total catches extra entries whoever owns them, while the next line checks the names
        // filed under this bucket.
        EXPECT_EQ(dict.size(), c.keys.size()) << c.bucket->GetBucketKey();
        EXPECT_EQ(dict.KeysOf(c.bucket.get()), Sorted(c.keys)) << c.bucket->GetBucketKey();
    }
}

class ProjectSaveData : public SaveLaunchTest
{
};

TEST_F(ProjectSaveData, TheStoreAddsTheGameBucketsLastWithoutKeyClashes)
{
    // Capturing has to start before Launch, because the buckets are registered while the store
    // initialises.
    engine::LogCapture log;
    VQCore::SaveData::SaveDataManager& save = Launch();

    const std::vector<BucketBase*> buckets = save.GetBuckets();
    // Ten buckets of the store itself, then the game's two.
    ASSERT_EQ(buckets.size(), 12u);
    // The order matters as well as the presence: the game's buckets take positions 10 and 11,
    // behind the store's own 0 to 9.
    EXPECT_EQ(buckets[10]->GetBucketKey(), "BUCKET_GAMEPLAYSUBMODULE");
    EXPECT_EQ(buckets[11]->GetBucketKey(), "BUCKET_GAMEPLAY");
    EXPECT_EQ(save.GetRegisteredKeys(*buckets[10]), Sorted(SUBMODULE_KEYS));
    EXPECT_EQ(save.GetRegisteredKeys(*buckets[11]),
              Sorted({"sample_ley", "first_stage_hint_pressed", "first_stage_hint_thrown"}));
    // The current progress keys stay with the store's game-core bucket.
    EXPECT_EQ(save.GetBucketForKey("progress_manager_level_index")->GetBucketKey(), "BUCKET_GAME_CORE");
    EXPECT_EQ(save.GetBucketForKey("progress_manager_stage_index")->GetBucketKey(), "BUCKET_GAME_CORE");
    // A clash of keys or bucket keys would have been logged.
    EXPECT_TRUE(log.entries().empty()) << log.entries().front().message;
}

TEST_F(ProjectSaveData, GameValuesSurviveASaveAndANewLaunch)
{
    VQCore::SaveData::SaveDataManager& first = Launch();
    // The setters report whether the write was accepted, so a refused key fails here and not as a
    // puzzling default value after the restart.
    ASSERT_TRUE(first.SetInt(BucketGameplaySubmodule::SIMPLE_BANK_MONEY, {}, 1250));
    ASSERT_TRUE(first.SetInt(BucketGameplaySubmodule::UPGRADE_MANAGER_UPGRADE, "2", 3));
    // The element type is spelled out because it cannot be deduced from a braced list.
    ASSERT_TRUE(first.SetList<std::string>(BucketGameplaySubmodule::UNLOCKED_ITEMS, {}, {"hat", "cape"}));
    ASSERT_TRUE(first.SetString(BucketGameplay::SAMPLE_KEY, {}, "x"));
    // Quit destroys the store, so the reference first must not be used after this line.
    Quit();

    VQCore::SaveData::SaveDataManager& second = Launch();
    EXPECT_EQ(second.GetInt(BucketGameplaySubmodule::SIMPLE_BANK_MONEY), 1250);
    EXPECT_EQ(second.GetInt(BucketGameplaySubmodule::UPGRADE_MANAGER_UPGRADE, "2"), 3);
    EXPECT_EQ(second.GetList<std::string>(BucketGameplaySubmodule::UNLOCKED_ITEMS),
              (std::vector<std::string>{"hat", "cape"}));
    EXPECT_EQ(second.GetString(BucketGameplay::SAMPLE_KEY), "x");
    // The sub-key is appended to the key inside the game's own bucket.
    const BucketBase* bucket = second.GetBucketByBucketKey(BucketGameplaySubmodule::BUCKET_KEY);
    // Both pointers are asserted before use, so a missing bucket or entry ends the test instead of
    // crashing it.
    ASSERT_NE(bucket, nullptr);
    ASSERT_NE(bucket->FindValue("upgrade_manager_upgrade2"), nullptr);
    // Sub-key "2" on upgrade_manager_upgrade is stored as upgrade_manager_upgrade2. Existing saves
    // depend on this joined form, with no separator between the parts.
    EXPECT_EQ(*bucket->FindValue("upgrade_manager_upgrade2"), JsonValue(3));
}
