#pragma once

#include "services/store/JsonValue.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace VQAnalytics::Analytics {

// An analytics event: a name and a table of parameters. Closed events are complete when made and
// delivered at once; open events are kept by the analytics service until closed.
class AnalyticsEvent
{
public:
    using Table = VQCore::Utils::JsonValue::Table;

    // Added to every delivered table.
    static constexpr const char* EVENT_INFO_TYPE = "event_info_type";
    static constexpr const char* EVENT_INFO_CREATED = "event_info_created";

    explicit AnalyticsEvent(std::string eventName = {}) : m_eventName(std::move(eventName)) {}
    virtual ~AnalyticsEvent() = default;

    const std::string& GetEventName() const { return m_eventName; }
    void SetEventName(std::string eventName) { m_eventName = std::move(eventName); }

    const Table& GetParameters() const { return m_parameters; }
    void SetParameter(std::string_view key, VQCore::Utils::JsonValue value);
    const VQCore::Utils::JsonValue* FindParameter(std::string_view key) const;

    // Marks an event that starts a new keyed instance (open events added with a key).
    void MarkAsNewInstance() { m_newInstance = true; }
    bool IsNewInstance() const { return m_newInstance; }

    // The parameters plus the event name and the creation time (epoch milliseconds).
    Table BuildDeliveryTable(std::int64_t createdMilliseconds) const;

private:
    std::string m_eventName;
    Table m_parameters;
    bool m_newInstance = false;
};

} // namespace VQAnalytics::Analytics
