#pragma once

#include "services/analytics/IAnalyticsProvider.h"

#include <cstdio>

// Prints every delivered analytics event as one trace line:
// "F<frame> Analytics <event> key=value ...". The creation time is left out so
// that a scripted run prints the same text every time.
class TraceAnalyticsProvider : public VQAnalytics::IAnalyticsProvider
{
public:
    explicit TraceAnalyticsProvider(std::FILE* out) : m_out(out) {}

    void OnEventDelivered(const VQAnalytics::Analytics::AnalyticsEvent::Table& table) override;

private:
    std::FILE* m_out;
};
