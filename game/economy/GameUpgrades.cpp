/*
 * Hands the three upgrade assets to the upgrade manager and turns their current values into
 * multipliers for the game. The static queries go through Multiplier, which falls back to 1, so
 * callers may ask before Awake has run or when registration was skipped.
 */
#include "game/economy/GameUpgrades.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "template/economy/UpgradeManager.h"

#include <cmath>
#include <limits>

using VQGameplay::UpgradeManager;

void GameUpgrades::Awake()
{
    // All or nothing: one missing asset leaves the other two unregistered as well.
    if (!m_throwPower || !m_reward || !m_offlineEarnings)
    {
        engine::Log::Warning("GameUpgrades: an upgrade asset is missing; the upgrades stay off");
        return;
    }
    UpgradeManager* manager = UpgradeManager::Instance();
    manager->Register(THROW_POWER, m_throwPower);
    manager->Register(REWARD, m_reward);
    manager->RegisterOfflineEarnings(OFFLINE_EARNINGS, m_offlineEarnings);
    manager->Configure();
}

float GameUpgrades::Multiplier(const char* upgrade)
{
    if (!UpgradeManager::Exist() || !UpgradeManager::Instance()->IsRegistered(upgrade))
        return 1.0f;
    const float value = UpgradeManager::Instance()->GetValue(upgrade);
    // NaN, infinity, zero and negative values count as no upgrade.
    return std::isfinite(value) && value > 0.0f ? value : 1.0f;
}

float GameUpgrades::ThrowForceMultiplier()
{
    return Multiplier(THROW_POWER);
}

float GameUpgrades::RewardMultiplier()
{
    return Multiplier(REWARD);
}

std::int64_t GameUpgrades::StageReward(std::int64_t baseReward)
{
    const double reward = std::round(static_cast<double>(baseReward) * RewardMultiplier());
    // Written as a negation so that NaN would also give 0.
    if (!(reward > 0.0))
        return 0;
    // As a double this literal rounds up to 2^63, one past the largest int64, so >= catches every
    // value whose cast would overflow.
    constexpr double MAX = 9223372036854775807.0;
    return reward >= MAX ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(reward);
}

void GameUpgrades::Reflect(engine::TypeBuilder<GameUpgrades>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_throwPower", &GameUpgrades::m_throwPower);
    type.Field("m_reward", &GameUpgrades::m_reward);
    type.Field("m_offlineEarnings", &GameUpgrades::m_offlineEarnings);
}

ENGINE_REGISTER_COMPONENT(GameUpgrades);
