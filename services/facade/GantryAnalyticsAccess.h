/*
 * Gives game code one entry point to analytics by owning an AnalyticsManager and forwarding each
 * event call to it. Initialise has to succeed before Gantry::Analytics returns this object.
 */
#pragma once

#include "services/analytics/AnalyticsManager.h"
#include "services/facade/Gantry.h"

#include <memory>

// Analytics for game code: closed events are delivered when added, open events are kept until
// closed. Every delivered event reaches each provider of the analytics service in order.
class Gantry::AnalyticsAccess
{
public:
    // The manager must not be null, since the forwarding methods dereference it without a check;
    // Initialise ensures this.
    explicit AnalyticsAccess(std::unique_ptr<VQAnalytics::AnalyticsManager> manager)
        : m_analyticsManager(std::move(manager))
    {}
    static bool Initialise(std::unique_ptr<VQAnalytics::AnalyticsManager> manager)
    {
        // On refusal the passed manager is destroyed with the parameter, so the caller does not
        // get it back.
        if (Gantry::Analytics() != nullptr || !manager)
        {
            return false;
        }
        return Gantry::Install(std::make_unique<AnalyticsAccess>(std::move(manager)));
    }

    void AddEvent(const VQAnalytics::Analytics::AnalyticsEvent& analyticsEvent)
    {
        m_analyticsManager->AddEvent(analyticsEvent);
    }
    int AddEventWithKey(std::unique_ptr<VQAnalytics::Analytics::AnalyticsEvent> analyticsEvent)
    {
        return m_analyticsManager->AddEventWithKey(std::move(analyticsEvent));
    }
    template <class T> T& GetOrJoinEventWithKey(int key)
    {
        return m_analyticsManager->GetOrJoinEventWithKey<T>(key);
    }
    template <class T> void CloseEventWithKey(int key) { m_analyticsManager->CloseEventWithKey<T>(key); }
    template <class T> T& GetOrJoinEvent() { return m_analyticsManager->GetOrJoinEvent<T>(); }
    template <class T> void CloseEvent() { m_analyticsManager->CloseEvent<T>(); }
    void FlushSession() { m_analyticsManager->FlushSession(); }

    // The reference stays owned by this accessor and must not be kept past Gantry::Reset.
    VQAnalytics::AnalyticsManager& GetAnalyticsManager() const { return *m_analyticsManager; }

private:
    std::unique_ptr<VQAnalytics::AnalyticsManager> m_analyticsManager;
};
