/*
 * Keeps the offer count in the event's own parameter table instead of a separate field, so the two
 * cannot drift apart; a new event starts at 0.
 */
#include "services/analytics/RewardAdOfferedSchema.h"

#include <cstdint>

namespace VQAnalytics::Analytics {

RewardAdOfferedSchema::RewardAdOfferedSchema() : AnalyticsEvent(EVENT_NAME)
{
    SetOfferedCount(0);
}

int RewardAdOfferedSchema::OfferedCount() const
{
    const VQCore::Utils::JsonValue* value = FindParameter(KEY_OFFERED_COUNT);
    // A count that is missing or not held as a 32-bit integer reads as 0.
    const std::int32_t* count = value != nullptr ? value->TryGet<std::int32_t>() : nullptr;
    return count != nullptr ? *count : 0;
}

void RewardAdOfferedSchema::SetOfferedCount(int count)
{
    SetParameter(KEY_OFFERED_COUNT, static_cast<std::int32_t>(count));
}

} // namespace VQAnalytics::Analytics
