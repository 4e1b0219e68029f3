#include "services/analytics/AnalyticsObjectBase.h"

#include "services/analytics/GenericEvent.h"
#include "services/facade/GantryAnalyticsAccess.h"

#include <memory>

namespace VQAnalytics::Analytics {

namespace {

// The open event under the key, named again; null without the analytics service.
GenericEvent* Joined(int key, const std::string& eventName)
{
    Gantry::AnalyticsAccess* analytics = Gantry::Analytics();
    if (analytics == nullptr || key < 0)
    {
        return nullptr;
    }
    GenericEvent& event = analytics->GetOrJoinEventWithKey<GenericEvent>(key);
    event.SetEventName(eventName);
    return &event;
}

} // namespace

AnalyticsObjectBase::AnalyticsObjectBase(std::string eventName) : m_eventName(std::move(eventName))
{
    if (Gantry::AnalyticsAccess* analytics = Gantry::Analytics())
    {
        auto event = std::make_unique<GenericEvent>();
        event->SetEventName(m_eventName);
        m_key = analytics->AddEventWithKey(std::move(event));
    }
}

void AnalyticsObjectBase::AddBoolParam(int index, bool value)
{
    if (GenericEvent* event = Joined(m_key, m_eventName))
    {
        event->SetBoolParam(index, value);
    }
}

void AnalyticsObjectBase::AddIntParam(int index, int value)
{
    if (GenericEvent* event = Joined(m_key, m_eventName))
    {
        event->SetIntParam(index, value);
    }
}

void AnalyticsObjectBase::AddStringParam(int index, std::string value)
{
    if (GenericEvent* event = Joined(m_key, m_eventName))
    {
        event->SetStringParam(index, std::move(value));
    }
}

void AnalyticsObjectBase::Close()
{
    if (Gantry::AnalyticsAccess* analytics = Gantry::Analytics(); analytics != nullptr && m_key >= 0)
    {
        analytics->CloseEventWithKey<GenericEvent>(m_key);
    }
}

} // namespace VQAnalytics::Analytics
