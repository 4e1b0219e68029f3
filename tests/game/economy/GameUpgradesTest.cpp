/*
 * Checks the throw and reward multipliers, first with nothing registered and then with the upgrade
 * assets from the content folder. Assets are loaded by path, registered with the UpgradeManager
 * under the GameUpgrades keys and raised a level, after which GameUpgrades reports the new values.
 * Content must be mounted before an asset is loaded, which the fixture does for each test.
 */
#include "game/economy/GameUpgrades.h"

#include "engine/content/ContentDatabase.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "template/economy/UpgradeData.h"
#include "template/economy/UpgradeManager.h"

#include <gtest/gtest.h>

using VQGameplay::UpgradeData;
using VQGameplay::UpgradeManager;

namespace {

class GameUpgradesTest : public ::testing::Test
{
protected:
    void SetUp() override { engine::ContentDatabase::Mount(world, GRONDAL_SOURCE_DIR "/content"); }

    static std::shared_ptr<UpgradeData> Asset(const char* path)
    {
        return engine::Resources::Load<UpgradeData>(path);
    }

    engine::World world;
};

TEST_F(GameUpgradesTest, WithoutUpgradesNothingIsMultiplied)
{
    // With no upgrade registered the multipliers fall back to 1, so rewards pass through
    // unchanged.
    EXPECT_FLOAT_EQ(GameUpgrades::ThrowForceMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(GameUpgrades::RewardMultiplier(), 1.0f);
    EXPECT_EQ(GameUpgrades::StageReward(200), 200);
}

TEST_F(GameUpgradesTest, TwoStageRewardsAffordTheFirstLevelOfEachUpgrade)
{
    for (const char* path : {"Upgrades/ThrowPower", "Upgrades/Reward", "Upgrades/OfflineEarnings"})
    {
        std::shared_ptr<UpgradeData> data = Asset(path);
        // Each cost is held against the 200 on its own; the three upgrades together need not be
        // affordable.
        ASSERT_NE(data, nullptr) << path;
        // The first level's stages pay 100 each.
        EXPECT_LE(data->GetCost(0), 100 + 100) << path;
        EXPECT_GT(data->GetCost(1), data->GetCost(0)) << path;
        EXPECT_GT(data->GetValue(1, true), data->GetValue(0, true)) << path;
    }
}

TEST_F(GameUpgradesTest, TheShippedUpgradesScaleThrowAndReward)
{
    UpgradeManager* manager = UpgradeManager::Instance();
    manager->Register(GameUpgrades::THROW_POWER, Asset("Upgrades/ThrowPower"));
    manager->Register(GameUpgrades::REWARD, Asset("Upgrades/Reward"));
    manager->Configure();
    EXPECT_FLOAT_EQ(GameUpgrades::ThrowForceMultiplier(), 1.0f) << "level 0 throws as tuned";
    manager->Upgrade(GameUpgrades::THROW_POWER);
    manager->Upgrade(GameUpgrades::REWARD);
    EXPECT_FLOAT_EQ(GameUpgrades::ThrowForceMultiplier(), 1.1f);
    EXPECT_FLOAT_EQ(GameUpgrades::RewardMultiplier(), 1.25f);
    // 100 x 1.25 = 125. A negative reward gives 0 rather than -125.
    EXPECT_EQ(GameUpgrades::StageReward(100), 125);
    EXPECT_EQ(GameUpgrades::StageReward(-100), 0);
}

} // namespace
