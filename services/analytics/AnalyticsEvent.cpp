/*
 * Holds an event's named parameters and turns them into the table that providers receive. Setting
 * a key again replaces its value.
 */
#include "services/analytics/AnalyticsEvent.h"

namespace VQAnalytics::Analytics {

void AnalyticsEvent::SetParameter(std::string_view key, VQCore::Utils::JsonValue value)
{
    m_parameters.insert_or_assign(std::string(key), std::move(value));
}

const VQCore::Utils::JsonValue* AnalyticsEvent::FindParameter(std::string_view key) const
{
    const auto it = m_parameters.find(key);
    return it != m_parameters.end() ? &it->second : nullptr;
}

AnalyticsEvent::Table AnalyticsEvent::BuildDeliveryTable(std::int64_t createdMilliseconds) const
{
    // Works on a copy, so the event stays unchanged. The two info keys are written last and
    // therefore replace parameters of the same name.
    Table table = m_parameters;
    table.insert_or_assign(EVENT_INFO_TYPE, VQCore::Utils::JsonValue(m_eventName));
    table.insert_or_assign(EVENT_INFO_CREATED, VQCore::Utils::JsonValue(createdMilliseconds));
    return table;
}

} // namespace VQAnalytics::Analytics
