#pragma once

#include "services/analytics/GenericEvent.h"

#include <string>

namespace VQAnalytics::Analytics {

// Game-side wrapper of one keyed generic event: made with a name, filled parameter by parameter,
// delivered by Close. A parameter added after Close starts the event again.
class AnalyticsObjectBase
{
public:
    explicit AnalyticsObjectBase(std::string eventName);
    virtual ~AnalyticsObjectBase() = default;

    // The open event (made again when it was closed); null without an analytics service.
    GenericEvent* GetGenericEvent();
    void AddBoolParam(int index, bool value);
    void AddIntParam(int index, int value);
    void AddStringParam(int index, std::string value);
    void Close();

    int key() const { return m_key; }

private:
    std::string m_eventName;
    int m_key = -1;
};

} // namespace VQAnalytics::Analytics
