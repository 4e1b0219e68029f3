#pragma once

#include <string>

namespace VQAnalytics::Analytics {

// Game-side wrapper of one keyed open GenericEvent: parameters are added by index, Close()
// delivers it. Without the analytics service every call does nothing.
class AnalyticsObjectBase
{
public:
    explicit AnalyticsObjectBase(std::string eventName);
    virtual ~AnalyticsObjectBase() = default;

    void AddBoolParam(int index, bool value);
    void AddIntParam(int index, int value);
    void AddStringParam(int index, std::string value);
    // Delivers the event; a later Add... opens a new one under the same key.
    void Close();

    const std::string& eventName() const { return m_eventName; }
    // The key of the open event; -1 without the analytics service.
    int key() const { return m_key; }

private:
    std::string m_eventName;
    int m_key = -1;
};

} // namespace VQAnalytics::Analytics
