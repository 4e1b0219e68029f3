#pragma once

#include "services/analytics/IAnalyticsProvider.h"

#include <vector>

namespace VQAnalytics {

// Keeps the table of every delivered event, in delivery order, for the in-game debugger.
class DebugProvider : public IAnalyticsProvider
{
public:
    void OnEventDelivered(const Analytics::AnalyticsEvent::Table& table) override
    {
        m_events.push_back(table);
    }

    const std::vector<Analytics::AnalyticsEvent::Table>& GetEvents() const { return m_events; }
    void Clear() { m_events.clear(); }

private:
    std::vector<Analytics::AnalyticsEvent::Table> m_events;
};

} // namespace VQAnalytics
