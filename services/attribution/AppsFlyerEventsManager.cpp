/*
 * Turns level completions and ad calls into named sets of text parameters. A completion arrives
 * through the LevelCompleted delegate, the Send methods build their maps, and Prepare hands each
 * event on and then keeps it, replacing the one before.
 */
#include "services/attribution/AppsFlyerEventsManager.h"

#include "services/facade/Tarvo.h"
#include "services/gamecore/GameCoreEvents.h"

#include <cstdio>

namespace VQAttribution {

AppsFlyerEventsManager::AppsFlyerEventsManager()
{
    VQGameCore::Events::GameCoreEvents::LevelCompleted.Add(this, &AppsFlyerEventsManager::OnLevelCompleted);
}

AppsFlyerEventsManager::~AppsFlyerEventsManager()
{
    // The delegate is shared and keeps a pointer to this object, so the listener must go before
    // the object does.
    VQGameCore::Events::GameCoreEvents::LevelCompleted.Remove(this,
                                                              &AppsFlyerEventsManager::OnLevelCompleted);
}

void AppsFlyerEventsManager::OnLevelCompleted()
{
    // When level 8 has become current, the level reported is 7.
    SendLevelAchievedEvent(Tarvo::CurrentLevel() - 1);
}

void AppsFlyerEventsManager::SendLevelAchievedEvent(int level, std::optional<float> score)
{
    AppsFlyerEvents::Parameters parameters;
    parameters[APPSFLYER_LEVEL_PARAM] = std::to_string(level);
    if (score)
    {
        char text[64];
        // The largest float has 39 digits before the point; with sign, point, eight decimals and
        // the end mark that is 50 characters, so 64 hold it.
        std::snprintf(text, sizeof(text), "%.8f", static_cast<double>(*score));
        parameters[APPSFLYER_SCORE_PARAM] = text;
    }
    Prepare(APPSFLYER_LEVEL_ACHIEVED_EVENT, std::move(parameters));
}

void AppsFlyerEventsManager::SendAdClickedEvent(const std::string& adType)
{
    Prepare(APPSFLYER_AD_CLICK_EVENT, {{APPSFLYER_AD_TYPE_PARAM, adType}, {APPSFLYER_CURRENCY_PARAM, "USD"}});
}

void AppsFlyerEventsManager::SendAdViewedEvent(const std::string& adType)
{
    Prepare(APPSFLYER_AD_VIEW_EVENT, {{APPSFLYER_AD_TYPE_PARAM, adType}, {APPSFLYER_CURRENCY_PARAM, "USD"}});
}

void AppsFlyerEventsManager::Prepare(std::string eventName, AppsFlyerEvents::Parameters parameters)
{
    // Must come before the line below, which moves both arguments away.
    SendAppsFlyerEvent(eventName, parameters);
    m_lastPrepared = PreparedEvent{std::move(eventName), std::move(parameters)};
}

} // namespace VQAttribution
