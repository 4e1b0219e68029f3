#pragma once

#include "services/analytics/AnalyticsEvent.h"

namespace VQAnalytics {

// A destination of delivered analytics events.
class IAnalyticsProvider
{
public:
    virtual ~IAnalyticsProvider() = default;

    // One delivered event: its parameters plus the two automatic ones.
    virtual void OnEventDelivered(const Analytics::AnalyticsEvent::Table& table) = 0;
    // Pause, focus loss and quit begin a suspension; a resume ends it.
    virtual void SetSuspended(bool suspended) {}
    // Send whatever is held back, suspended or not.
    virtual void FlushSession() {}
    // The application quits (after the store's last save).
    virtual void OnApplicationQuit() { FlushSession(); }
};

} // namespace VQAnalytics
