#pragma once

#include "services/attribution/AppsFlyerEvents.h"

#include <optional>
#include <string>

namespace VQAttribution {

// Prepares the attribution events of level completions and ad views and clicks. Made by the
// attribution service once the SDK has started; it listens to LevelCompleted for its whole life.
// Prepared events are not forwarded to the SDK (SendAppsFlyerEvent does nothing); the last one is
// kept for the debugger and tests.
class AppsFlyerEventsManager
{
public:
    static constexpr const char* INTERSTITIAL_TYPE_NAME = "interstitial";
    static constexpr const char* REWARD_TYPE_NAME = "reward";
    static constexpr const char* APPSFLYER_AD_TYPE_PARAM = "af_adrev_ad_type";
    static constexpr const char* APPSFLYER_AD_CLICK_EVENT = "af_ad_click";
    static constexpr const char* APPSFLYER_AD_VIEW_EVENT = "af_ad_view";
    static constexpr const char* APPSFLYER_LEVEL_ACHIEVED_EVENT = "af_level_achieved";
    static constexpr const char* APPSFLYER_LEVEL_PARAM = "af_level";
    static constexpr const char* APPSFLYER_SCORE_PARAM = "af_score";
    static constexpr const char* APPSFLYER_CURRENCY_PARAM = "af_currency";

    struct PreparedEvent
    {
        std::string eventName;
        AppsFlyerEvents::Parameters parameters;
    };

    AppsFlyerEventsManager();
    ~AppsFlyerEventsManager();
    AppsFlyerEventsManager(const AppsFlyerEventsManager&) = delete;
    AppsFlyerEventsManager& operator=(const AppsFlyerEventsManager&) = delete;

    // "af_level" = level as decimal text; "af_score" with eight decimals when a score is given.
    void SendLevelAchievedEvent(int level, std::optional<float> score = std::nullopt);
    void SendAdClickedEvent(const std::string& adType);
    void SendAdViewedEvent(const std::string& adType);
    void SendAppsFlyerEvent(const std::string& eventName, const AppsFlyerEvents::Parameters& parameters) {}
    bool ShouldSendEvent(const std::string& eventName) const { return false; }

    const std::optional<PreparedEvent>& lastPreparedEvent() const { return m_lastPrepared; }

private:
    // The level just finished: the progress store has already moved on to the next.
    void OnLevelCompleted();
    void Prepare(std::string eventName, AppsFlyerEvents::Parameters parameters);

    std::optional<PreparedEvent> m_lastPrepared;
};

} // namespace VQAttribution
