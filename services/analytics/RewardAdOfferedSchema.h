#pragma once

#include "services/analytics/AnalyticsEvent.h"

namespace VQAnalytics::Analytics {

// Open event counting the reward ads offered until it is closed.
class RewardAdOfferedSchema : public AnalyticsEvent
{
public:
    static constexpr const char* EVENT_NAME = "ad_reward_offered";
    static constexpr const char* KEY_OFFERED_COUNT = "offered_count";

    RewardAdOfferedSchema();

    int OfferedCount() const;
    void SetOfferedCount(int count);
};

} // namespace VQAnalytics::Analytics
