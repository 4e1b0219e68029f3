#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"

#include <cstdint>
#include <memory>

namespace VQGameplay {
class UpgradeData;
}

// The game's three upgrades, registered with the upgrade manager (and configured) when the main
// scene comes alive, and the queries through which the game feels them.
class GameUpgrades : public engine::Behaviour
{
public:
    static constexpr const char* THROW_POWER = "Throw power";
    static constexpr const char* REWARD = "Reward";
    static constexpr const char* OFFLINE_EARNINGS = "Offline earnings";

    void Awake() override;

    // Multiplies ThrowableObjectData.ThrowForce; 1 without the upgrade.
    static float ThrowForceMultiplier();
    // Multiplies a stage's reward; 1 without the upgrade.
    static float RewardMultiplier();
    // The base reward times the reward multiplier, rounded, saturated and never negative.
    static std::int64_t StageReward(std::int64_t baseReward);

    static void Reflect(engine::TypeBuilder<GameUpgrades>& type);

private:
    static float Multiplier(const char* upgrade);

    std::shared_ptr<VQGameplay::UpgradeData> m_throwPower;
    std::shared_ptr<VQGameplay::UpgradeData> m_reward;
    std::shared_ptr<VQGameplay::UpgradeData> m_offlineEarnings;
};
