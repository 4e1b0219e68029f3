/*
 * Keeps the registered upgrades, raises and stores their levels, and answers questions about them
 * by name. A map turns a name into an index shared by parallel arrays of levels, data and hint
 * flags. Upgrades are registered first; Configure then opens the offline earnings check and tells
 * its listeners. Pausing or quitting stamps the time, and resuming or the next Configure measures
 * the absence against that stamp. Levels, accumulated decay and the stamp go through Tarvo's
 * stored values.
 */
#include "template/economy/UpgradeManager.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "services/analytics/AnalyticsEvent.h"
#include "services/core/CoreEvents.h"
#include "services/facade/GantryAnalyticsAccess.h"
#include "services/facade/Tarvo.h"
#include "template/economy/BaseBank.h"
#include "template/economy/OfflineEarningsPopUp.h"
#include "template/scenes/PopUpBase.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace VQGameplay {

using VQCore::Events::CoreEvents;

namespace {

// Stored integers and event parameters are 32-bit, so larger amounts saturate instead of wrapping:
// 3,000,000,000 becomes 2,147,483,647.
std::int32_t ClampToInt(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

} // namespace

// The clock is static and outlives a single manager; setting an empty one returns Now() to the
// system clock.
void UpgradeManager::SetClock(Clock clock)
{
    s_clock = std::move(clock);
}

std::int64_t UpgradeManager::Now()
{
    if (s_clock)
        return s_clock();
    using namespace std::chrono;
    // Wall-clock seconds are needed because the stamp is compared across runs, which a steady
    // clock does not support.
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// The events may arrive before Configure has run; both handlers test m_initialised for that
// reason.
void UpgradeManager::Init()
{
    m_isLocalised = false;
    m_subs.Add(CoreEvents::highPriorityOnApplicationPause, this, &UpgradeManager::OnApplicationPaused);
    m_subs.Add(CoreEvents::highPriorityOnApplicationQuit, this, &UpgradeManager::OnApplicationQuitting);
}

void UpgradeManager::OnDestroy()
{
    MonoSingleton<UpgradeManager>::OnDestroy();
    m_subs.Clear();
}

void UpgradeManager::Register(const std::string& name, std::shared_ptr<UpgradeData> upgradeData,
                              int defaultLevel)
{
    // Both rejections come before anything is appended, so a refused call leaves the map and the
    // arrays untouched.
    if (m_upgradeIndex.count(name) != 0)
    {
        engine::Log::Warning("UpgradeManager: '" + name +
                             "' is registered already; the first registration stays");
        return;
    }
    if (!upgradeData)
    {
        engine::Log::Warning("UpgradeManager: '" + name + "' has no upgrade data; not registered");
        return;
    }
    // The index is the slot the three push_backs below fill, so the third upgrade gets 2. An array
    // added later must grow here too, or the shared index no longer fits it.
    m_upgradeIndex[name] = m_nUpgrades;
    // A stored level takes precedence; defaultLevel is only the fallback.
    m_upgradeLevel.push_back(Tarvo::GetInt(UPGRADE_MANAGER_UPGRADE, defaultLevel, name));
    m_upgradeData.push_back(std::move(upgradeData));
    m_hintsActive.push_back(false);
    ++m_nUpgrades;
}

void UpgradeManager::RegisterOfflineEarnings(const std::string& name,
                                             std::shared_ptr<UpgradeData> upgradeData, int defaultLevel)
{
    // There is a single offline earnings key, so a later call replaces the earlier one. The flag
    // set here is what makes Configure and the pause and quit handlers act.
    m_offlineEarningsKey = name;
    m_hasOfflineEarnings = true;
    m_minTimeAway = MIN_TIME_AWAY;
    m_maxTimeAway = MAX_TIME_AWAY;
    Register(name, std::move(upgradeData), defaultLevel);
}

void UpgradeManager::Configure()
{
    // Set before the listeners run, so the pause and quit handlers are already live when
    // Configured fires.
    m_initialised = true;
    if (m_hasOfflineEarnings)
        CheckOfflineEarnings();
    Configured.Invoke();
}

// Callers must test for -1 before indexing, because cast to size_t it becomes a huge position.
int UpgradeManager::IndexOf(const std::string& name) const
{
    const auto found = m_upgradeIndex.find(name);
    if (found == m_upgradeIndex.end())
    {
        engine::Log::Warning("UpgradeManager: no upgrade is registered as '" + name + "'");
        return -1;
    }
    return found->second;
}

int UpgradeManager::GetLevel(const std::string& name) const
{
    const int index = IndexOf(name);
    return index >= 0 ? m_upgradeLevel[static_cast<size_t>(index)] : 0;
}

std::int64_t UpgradeManager::GetCost(const std::string& name, int level, float multiplier) const
{
    const int index = IndexOf(name);
    if (index < 0)
        return 0;
    // -1 stands for the current level; other negative levels pass through and count as 0 in
    // UpgradeData.
    if (level == -1)
        level = m_upgradeLevel[static_cast<size_t>(index)];
    return m_upgradeData[static_cast<size_t>(index)]->GetCost(level, multiplier);
}

std::string UpgradeManager::GetCostFormatted(const std::string& name, int level, float multiplier) const
{
    const int index = IndexOf(name);
    if (index < 0)
        return {};
    return m_upgradeData[static_cast<size_t>(index)]->FormatCost(GetCost(name, level, multiplier));
}

float UpgradeManager::GetValue(const std::string& name, int level) const
{
    const int index = IndexOf(name);
    if (index < 0)
        return 0.0f;
    if (level == -1)
        level = m_upgradeLevel[static_cast<size_t>(index)];
    const UpgradeData& data = *m_upgradeData[static_cast<size_t>(index)];
    float value = data.GetValue(level, true);
    const UpgradeDecayData& decay = data.decayData();
    if (decay.enabled)
    {
        // The stored decay is separate from the per-level decay UpgradeData has already
        // subtracted. A value of 10 with 3 accumulated and a range of 8 to 20 drops to 7 and is
        // raised to 8.
        value -= Tarvo::GetFloat(UPGRADE_DECAY, 0.0f, name);
        // std::clamp requires its lower bound not to exceed the upper one; the max guarantees
        // that, and a maxValue below minValue pins the result to minValue.
        value = std::clamp(value, decay.minValue, std::max(decay.minValue, decay.maxValue));
    }
    return value;
}

std::string UpgradeManager::GetValueFormatted(const std::string& name, int level) const
{
    const int index = IndexOf(name);
    if (index < 0)
        return {};
    if (level == -1)
        level = m_upgradeLevel[static_cast<size_t>(index)];
    const UpgradeData& data = *m_upgradeData[static_cast<size_t>(index)];
    return data.FormatValue(data.GetValue(level, false));
}

std::string UpgradeManager::GetName(const std::string& name) const
{
    const int index = IndexOf(name);
    if (index < 0)
        return {};
    const std::string& display = m_upgradeData[static_cast<size_t>(index)]->name();
    return m_isLocalised ? Tarvo::GetLocalisedText(display) : display;
}

bool UpgradeManager::IsAtLevelCap(const std::string& name) const
{
    const int index = IndexOf(name);
    if (index < 0)
        return false;
    const UpgradeLevelCap& cap = m_upgradeData[static_cast<size_t>(index)]->levelCap();
    // An internal cap limits only the value, so it does not count here. With a plain cap at
    // maxLevel 10, level 10 itself is already capped.
    return cap.isCapped && !cap.cappedInternal && m_upgradeLevel[static_cast<size_t>(index)] >= cap.maxLevel;
}

// Takes no money and checks neither the balance nor the level cap, so the caller must do both
// first.
void UpgradeManager::Upgrade(const std::string& name, bool videoReward, const std::string& currencyId,
                             float multiplier)
{
    const int index = IndexOf(name);
    if (index < 0)
        return;
    // Read before the level rises: -1 resolves to the current level, and afterwards it would yield
    // the next level's price.
    const std::int64_t cost = videoReward ? 0 : GetCost(name, -1, multiplier);
    int& level = m_upgradeLevel[static_cast<size_t>(index)];
    // At the largest int the level stays put, since incrementing it would be signed overflow.
    if (level < std::numeric_limits<int>::max())
        ++level;
    // Stored before the event fires, so listeners find the new level both in memory and in the
    // store.
    Tarvo::SetInt(UPGRADE_MANAGER_UPGRADE, level, name);
    UpgradeUpgraded.Invoke(name);
    SendOrrinEvents(name, videoReward, level, cost, currencyId);
    m_lastUpgrade = name;
}

void UpgradeManager::SendOrrinEvents(const std::string& name, bool videoReward, int level, std::int64_t cost,
                                     const std::string& currencyId) const
{
    Gantry::AnalyticsAccess* analytics = Gantry::Analytics();
    if (analytics == nullptr)
        return;
    using VQCore::Utils::JsonValue;
    BaseBank* bank = BaseBank::Instance();
    VQAnalytics::Analytics::AnalyticsEvent event(UPGRADES_EVENT);
    event.SetParameter("generic_string_0", JsonValue(name));
    event.SetParameter("generic_bool_0", JsonValue(videoReward));
    event.SetParameter("generic_int_0", JsonValue(static_cast<std::int32_t>(level)));
    event.SetParameter("generic_int_1", JsonValue(ClampToInt(cost)));
    // Without a bank the balance is reported as 0.
    event.SetParameter("generic_int_2", JsonValue(ClampToInt(bank != nullptr ? bank->Money(currencyId) : 0)));
    analytics->AddEvent(event);
}

void UpgradeManager::TryDecay(const std::string& name)
{
    const int index = IndexOf(name);
    if (index < 0)
        return;
    const UpgradeData& data = *m_upgradeData[static_cast<size_t>(index)];
    const UpgradeDecayData& decay = data.decayData();
    if (!decay.enabled)
        return;
    const float value = data.GetValue(m_upgradeLevel[static_cast<size_t>(index)], true);
    const float accumulated = Tarvo::GetFloat(UPGRADE_DECAY, 0.0f, name);
    // Decay is added only while the value is above the minimum, so the last step may overshoot.
    // With a minimum of 2, a value of 10, 7.5 accumulated and a step of 1, 2.5 falls to 1.5;
    // GetValue clamps that to 2 and the next call adds nothing.
    if (decay.minValue < value - accumulated)
    {
        Tarvo::SetFloat(UPGRADE_DECAY, accumulated + decay.decay, name);
        Tarvo::Save();
    }
}

void UpgradeManager::SetUpgradeHintActive(const std::string& name, bool active)
{
    const int index = IndexOf(name);
    if (index >= 0)
        m_hintsActive[static_cast<size_t>(index)] = active;
}

// With no upgrades registered this is true, as all_of is for an empty range.
bool UpgradeManager::AreAllHintsActive() const
{
    return std::all_of(m_hintsActive.begin(), m_hintsActive.end(), [](bool active) { return active; });
}

int UpgradeManager::GetGamesPlayedThisBootForVideoReward(const std::string& name) const
{
    const int index = IndexOf(name);
    return index >= 0 ? m_upgradeData[static_cast<size_t>(index)]->cost().gamesPlayedThisBootBeforeAdsOffered
                      : 0;
}

int UpgradeManager::GetAttemptsWhilstAvailableBeforeUpgradeHint(const std::string& name) const
{
    const int index = IndexOf(name);
    // The fallback -1 equals the record's default, so an unknown upgrade never asks for a repeated
    // hint.
    return index >= 0
               ? m_upgradeData[static_cast<size_t>(index)]->cost().attemptsWhilstAvailableBeforeUpgradeHint
               : -1;
}

int UpgradeManager::GetFreeUpgradeAfterUpgradingChance(const std::string& name) const
{
    const int index = IndexOf(name);
    return index >= 0 ? m_upgradeData[static_cast<size_t>(index)]->cost().freeUpgradeAfterUpgradingChance : 0;
}

bool UpgradeManager::GetForceUpdateOnHint(const std::string& name) const
{
    const int index = IndexOf(name);
    return index >= 0 && m_upgradeData[static_cast<size_t>(index)]->cost().forceUpgradeOnHint;
}

bool UpgradeManager::GetFreeUpgradeAfterUpgrading(const std::string& name) const
{
    const int index = IndexOf(name);
    return index >= 0 && m_upgradeData[static_cast<size_t>(index)]->freeUpgradeAfterUpgrading();
}

int UpgradeManager::GetOrder(const std::string& name) const
{
    const int index = IndexOf(name);
    return index >= 0 ? m_upgradeData[static_cast<size_t>(index)]->order() : -1;
}

// The caller shares ownership of the live data, so changes made through the pointer affect later
// costs and values.
std::shared_ptr<UpgradeData> UpgradeManager::GetUpgradeData(const std::string& name) const
{
    const int index = IndexOf(name);
    return index >= 0 ? m_upgradeData[static_cast<size_t>(index)] : nullptr;
}

void UpgradeManager::LastUpgradePurchasedForVideo(const std::string& type)
{
    // A different upgrade bought since then stays remembered.
    if (m_lastUpgrade == type)
        m_lastUpgrade.clear();
}

void UpgradeManager::ResetOfflineTime()
{
    Tarvo::SetInt(WHILE_AWAY_TIME_STAMP, ClampToInt(Now()));
}

void UpgradeManager::ResetAll()
{
    // Memory and store are reset together, so a later Register reads back 0 rather than its
    // default level. The loop goes over the map because the store needs the names.
    for (const auto& [name, index] : m_upgradeIndex)
    {
        m_upgradeLevel[static_cast<size_t>(index)] = 0;
        Tarvo::SetInt(UPGRADE_MANAGER_UPGRADE, 0, name);
    }
}

void UpgradeManager::CheckOfflineEarnings()
{
    const std::int64_t now = Now();
    // Without a stored stamp the fallback is the current time, so a first run counts as 0 seconds
    // away instead of decades since the epoch.
    const std::int64_t stamp = Tarvo::GetInt(WHILE_AWAY_TIME_STAMP, ClampToInt(now));
    std::int64_t away = now - stamp;
    // The absence must be strictly longer than the minimum; one of exactly that length earns
    // nothing.
    if (!(static_cast<float>(away) > m_minTimeAway))
        return;
    // Longer absences are paid as the maximum: if that were 7200, being away for 10,000 seconds
    // would count as 7200.
    if (static_cast<float>(away) > m_maxTimeAway)
        away = static_cast<std::int64_t>(m_maxTimeAway);
    // Resuming again while the popup is open must not stack a second one.
    if (OfflineEarningsPopUp::IsShowing())
        return;
    OfflineEarningsPopUp* popup =
        VQCore::UI::PopUpBase::ShowPopup<OfflineEarningsPopUp>(OFFLINE_EARNINGS_POPUP);
    if (popup != nullptr)
        popup->Configure(static_cast<int>(away), GetValue(m_offlineEarningsKey));
}

void UpgradeManager::OnApplicationPaused(bool paused)
{
    // Before Configure, a pause must not overwrite the stamp that Configure is about to measure
    // from.
    if (!m_hasOfflineEarnings || !m_initialised)
        return;
    if (paused)
        ResetOfflineTime();
    else
        CheckOfflineEarnings();
}

void UpgradeManager::OnApplicationQuitting()
{
    // A desktop run ends by quitting rather than going to the background: the time away starts here.
    if (m_hasOfflineEarnings && m_initialised)
        ResetOfflineTime();
}

void UpgradeManager::Reflect(engine::TypeBuilder<UpgradeManager>& type)
{
    // No fields are registered, because data arrives through Register and levels come from the
    // store.
    type.Base<engine::Behaviour>();
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::UpgradeManager);
