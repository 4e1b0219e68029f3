#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Delegate.h"
#include "engine/core/Subscriptions.h"
#include "services/MonoSingleton.h"
#include "template/economy/UpgradeData.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VQGameplay {

// The registered upgrades: their levels (kept in the store under "upgrade_manager_upgrade", sub-key
// the name), hint flags, costs and values, optional decay, and the check for time spent away that
// opens the offline-earnings pop-up. It spends no money: callers pay the cost first, then call
// Upgrade.
//
// Unregistered names read level 0, cost 0 and value 0, and log once per call.
class UpgradeManager : public MonoSingleton<UpgradeManager>
{
public:
    static constexpr int MIN_TIME_AWAY = 60;
    static constexpr int MAX_TIME_AWAY = 7200;
    static constexpr const char* UPGRADES_EVENT = "upgrades";
    static constexpr const char* UPGRADE_MANAGER_UPGRADE = "upgrade_manager_upgrade";
    static constexpr const char* UPGRADE_DECAY = "upgrade_decay";
    static constexpr const char* WHILE_AWAY_TIME_STAMP = "while_away_time_stamp";
    static constexpr const char* OFFLINE_EARNINGS_POPUP = "Prefabs/Popups/OfflineEarningsPopUp";

    // Seconds since the Unix epoch.
    using Clock = std::function<std::int64_t()>;

    static inline engine::Delegate<const std::string&> UpgradeUpgraded;
    static inline engine::Delegate<> Configured;

    // A name registered twice keeps its first registration (the second is logged and ignored).
    void Register(const std::string& name, std::shared_ptr<UpgradeData> upgradeData, int defaultLevel = 0);
    void RegisterOfflineEarnings(const std::string& name, std::shared_ptr<UpgradeData> upgradeData,
                                 int defaultLevel = 0);
    // After all registrations: runs the offline check when offline earnings are on.
    void Configure();

    // Whether the name is registered (asking logs nothing).
    bool IsRegistered(const std::string& name) const { return m_upgradeIndex.count(name) != 0; }
    // `level` -1 means the current level.
    int GetLevel(const std::string& name) const;
    std::int64_t GetCost(const std::string& name, int level = -1, float multiplier = 1.0f) const;
    std::string GetCostFormatted(const std::string& name, int level = -1, float multiplier = 1.0f) const;
    // The capped value less the accumulated decay, within the decay bounds.
    float GetValue(const std::string& name, int level = -1) const;
    // The nominal value (no internal cap, no decay), formatted.
    std::string GetValueFormatted(const std::string& name, int level = -1) const;
    std::string GetName(const std::string& name) const;
    bool IsAtLevelCap(const std::string& name) const;
    // Raises the level by one; no cap check (callers check IsAtLevelCap first).
    void Upgrade(const std::string& name, bool videoReward = false, const std::string& currencyId = {},
                 float multiplier = 1.0f);
    void TryDecay(const std::string& name);
    void SetUpgradeHintActive(const std::string& name, bool active);
    bool AreAllHintsActive() const;

    int GetGamesPlayedThisBootForVideoReward(const std::string& name) const;
    int GetAttemptsWhilstAvailableBeforeUpgradeHint(const std::string& name) const;
    int GetFreeUpgradeAfterUpgradingChance(const std::string& name) const;
    bool GetForceUpdateOnHint(const std::string& name) const;
    bool GetFreeUpgradeAfterUpgrading(const std::string& name) const;
    int GetOrder(const std::string& name) const;
    std::shared_ptr<UpgradeData> GetUpgradeData(const std::string& name) const;

    const std::string& GetLastUpgradeType() const { return m_lastUpgrade; }
    void LastUpgradePurchasedForVideo(const std::string& type);

    void EnableOfflineEarnings(bool enabled) { m_hasOfflineEarnings = enabled; }
    // Writes the current epoch second to "while_away_time_stamp".
    static void ResetOfflineTime();
    void ResetAll();
    // Shows the offline-earnings pop-up after more than a minute away (counted up to two hours).
    void CheckOfflineEarnings();

    bool IsLocalised() const { return m_isLocalised; }
    void SetLocalised(bool localised) { m_isLocalised = localised; }
    bool IsConfigured() const { return m_initialised; }
    const std::string& offlineEarningsKey() const { return m_offlineEarningsKey; }

    // The clock of the time-away check; the system clock by default.
    static void SetClock(Clock clock);
    static std::int64_t Now();

    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<UpgradeManager>& type);

protected:
    void Init() override;

private:
    // The index of a registered name, else -1 (logged).
    int IndexOf(const std::string& name) const;
    void OnApplicationPaused(bool paused);
    void OnApplicationQuitting();
    void SendOrrinEvents(const std::string& name, bool videoReward, int level, std::int64_t cost,
                         const std::string& currencyId) const;

    static inline Clock s_clock;

    std::map<std::string, int> m_upgradeIndex;
    int m_nUpgrades = 0;
    std::vector<int> m_upgradeLevel;
    std::vector<std::shared_ptr<UpgradeData>> m_upgradeData;
    std::vector<bool> m_hintsActive;
    std::string m_offlineEarningsKey;
    bool m_hasOfflineEarnings = false;
    float m_minTimeAway = 0.0f;
    float m_maxTimeAway = 0.0f;
    bool m_initialised = false;
    bool m_isLocalised = false;
    std::string m_lastUpgrade;
    engine::Subscriptions m_subs;
};

} // namespace VQGameplay
