/*
 * Fans events out to the providers it owns. An event added directly goes out at once; an open one
 * sits in a map, by key or by type, until its close call moves it out and sends it along the same
 * path. Suspension, flush and quit are passed on to each provider in the same order.
 */
#include "services/analytics/AnalyticsManager.h"

#include <chrono>

namespace VQAnalytics {

namespace {

std::int64_t EpochMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

IAnalyticsProvider& AnalyticsManager::AddProvider(std::unique_ptr<IAnalyticsProvider> provider)
{
    IAnalyticsProvider& added = *provider;
    // A provider added during a suspension must learn of it before its first event.
    added.SetSuspended(m_suspended);
    m_providers.push_back(std::move(provider));
    return added;
}

void AnalyticsManager::AddEvent(const AnalyticsEvent& analyticsEvent)
{
    // Built once, so the providers all see the same timestamp. For an open event that is the time
    // of closing.
    const AnalyticsEvent::Table table = analyticsEvent.BuildDeliveryTable(EpochMilliseconds());
    for (const auto& provider : m_providers)
    {
        provider->OnEventDelivered(table);
    }
}

int AnalyticsManager::AddEventWithKey(std::unique_ptr<AnalyticsEvent> analyticsEvent)
{
    const int key = m_nextKey++;
    // A null event still uses up a key; its empty slot can be filled later by
    // GetOrJoinEventWithKey, and closing it while empty delivers nothing.
    if (analyticsEvent)
    {
        analyticsEvent->MarkAsNewInstance();
    }
    m_keyedEvents[key] = std::move(analyticsEvent);
    return key;
}

void AnalyticsManager::FlushSession()
{
    for (const auto& provider : m_providers)
    {
        provider->FlushSession();
    }
}

void AnalyticsManager::OnApplicationQuit()
{
    for (const auto& provider : m_providers)
    {
        provider->OnApplicationQuit();
    }
}

void AnalyticsManager::SetSuspended(bool suspended)
{
    m_suspended = suspended;
    for (const auto& provider : m_providers)
    {
        provider->SetSuspended(suspended);
    }
}

void AnalyticsManager::CloseKeyed(int key)
{
    const auto it = m_keyedEvents.find(key);
    if (it == m_keyedEvents.end())
    {
        return;
    }
    std::unique_ptr<AnalyticsEvent> closed = std::move(it->second);
    // Erased before delivery, so a provider that calls back into the manager no longer finds this
    // event open.
    m_keyedEvents.erase(it);
    if (closed)
    {
        AddEvent(*closed);
    }
}

void AnalyticsManager::CloseTyped(std::type_index type)
{
    const auto it = m_openEvents.find(type);
    if (it == m_openEvents.end())
    {
        return;
    }
    std::unique_ptr<AnalyticsEvent> closed = std::move(it->second);
    m_openEvents.erase(it);
    AddEvent(*closed);
}

} // namespace VQAnalytics
