/*
 * Builds one line of text from an event's table and writes it to m_out: frame number, event type,
 * then the remaining pairs in the table's own order.
 */
#include "TraceAnalyticsProvider.h"

#include "engine/core/Time.h"
#include "services/store/JsonSerializer.h"

#include <string>

void TraceAnalyticsProvider::OnEventDelivered(const VQAnalytics::Analytics::AnalyticsEvent::Table& table)
{
    using VQAnalytics::Analytics::AnalyticsEvent;
    std::string line = "F" + std::to_string(engine::Time::frameCount()) + " Analytics";
    if (auto type = table.find(AnalyticsEvent::EVENT_INFO_TYPE); type != table.end())
    {
        const auto text = VQCore::Utils::JsonSerializer::Serialize(type->second);
        // A value that cannot be serialized shows as "?" and the line goes on.
        line += " " + (text ? *text : std::string("?"));
    }
    for (const auto& [key, value] : table)
    {
        // The type is already on the line.
        if (key == AnalyticsEvent::EVENT_INFO_TYPE || key == AnalyticsEvent::EVENT_INFO_CREATED)
            continue;
        const auto text = VQCore::Utils::JsonSerializer::Serialize(value);
        line += " " + key + "=" + (text ? *text : std::string("?"));
    }
    std::fprintf(m_out, "%s\n", line.c_str());
    std::fflush(m_out);
}
