/*
 * Ties a named event to a key in the analytics service. The constructor reserves the key, and the
 * parameter setters fetch the event through GetGenericEvent each time instead of keeping a pointer
 * that closing would leave dangling.
 */
#include "services/analytics/AnalyticsObjectBase.h"

#include "services/facade/GantryAnalyticsAccess.h"

namespace VQAnalytics::Analytics {

AnalyticsObjectBase::AnalyticsObjectBase(std::string eventName) : m_eventName(std::move(eventName))
{
    // Without a service here the key stays -1 and is never requested again, so this object does
    // nothing even if a service appears later.
    if (Gantry::AnalyticsAccess* analytics = Gantry::Analytics())
    {
        auto created = std::make_unique<GenericEvent>();
        created->SetEventName(m_eventName);
        m_key = analytics->AddEventWithKey(std::move(created));
    }
}

GenericEvent* AnalyticsObjectBase::GetGenericEvent()
{
    Gantry::AnalyticsAccess* analytics = Gantry::Analytics();
    if (analytics == nullptr || m_key < 0)
        return nullptr;
    GenericEvent& generic = analytics->GetOrJoinEventWithKey<GenericEvent>(m_key);
    // An event made again after Close starts without a name or the earlier parameters, so the name
    // is set on each fetch.
    generic.SetEventName(m_eventName);
    return &generic;
}

void AnalyticsObjectBase::AddBoolParam(int index, bool value)
{
    if (GenericEvent* generic = GetGenericEvent())
        generic->SetBoolParam(index, value);
}

void AnalyticsObjectBase::AddIntParam(int index, int value)
{
    if (GenericEvent* generic = GetGenericEvent())
        generic->SetIntParam(index, value);
}

void AnalyticsObjectBase::AddStringParam(int index, std::string value)
{
    if (GenericEvent* generic = GetGenericEvent())
        generic->SetStringParam(index, std::move(value));
}

void AnalyticsObjectBase::Close()
{
    // The key is kept after closing, which lets a later parameter reopen it; closing twice in a
    // row delivers once.
    if (Gantry::AnalyticsAccess* analytics = Gantry::Analytics(); analytics != nullptr && m_key >= 0)
        analytics->CloseEventWithKey<GenericEvent>(m_key);
}

} // namespace VQAnalytics::Analytics
