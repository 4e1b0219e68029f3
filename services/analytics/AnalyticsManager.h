#pragma once

#include "services/analytics/AnalyticsEvent.h"
#include "services/analytics/IAnalyticsProvider.h"

#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace VQAnalytics {

// Takes analytics events from game code and delivers them to every registered provider, in
// registration order. Closed events are delivered when added; open events are kept (by key, or
// one per type) until closed. Main thread only.
class AnalyticsManager
{
public:
    using AnalyticsEvent = Analytics::AnalyticsEvent;

    // Providers receive events from then on, after the ones registered before.
    IAnalyticsProvider& AddProvider(std::unique_ptr<IAnalyticsProvider> provider);
    // The first registered provider of type T, or null.
    template <class T> T* FindProvider() const;

    // Delivers the event now.
    void AddEvent(const AnalyticsEvent& analyticsEvent);

    // Keeps an open event under the next key (0, 1, 2, ...) and returns the key.
    int AddEventWithKey(std::unique_ptr<AnalyticsEvent> analyticsEvent);
    // The event kept under the key; a new T is kept there when there is none.
    template <class T> T& GetOrJoinEventWithKey(int key);
    // Delivers and forgets the event kept under the key (nothing when there is none).
    template <class T> void CloseEventWithKey(int key);
    // The open event of type T; a new one when there is none.
    template <class T> T& GetOrJoinEvent();
    // Delivers and forgets the open event of type T (nothing when there is none).
    template <class T> void CloseEvent();

    void FlushSession();
    // Pause, focus loss and quit begin a suspension; resuming ends it.
    void SetSuspended(bool suspended);
    bool IsSuspended() const { return m_suspended; }
    void OnApplicationPause(bool paused) { SetSuspended(paused); }
    // The last chance to send: each provider's quit hook (most flush what they hold).
    void OnApplicationQuit();

private:
    void CloseKeyed(int key);
    void CloseTyped(std::type_index type);

    std::vector<std::unique_ptr<IAnalyticsProvider>> m_providers;
    std::map<int, std::unique_ptr<AnalyticsEvent>> m_keyedEvents;
    std::map<std::type_index, std::unique_ptr<AnalyticsEvent>> m_openEvents;
    int m_nextKey = 0;
    bool m_suspended = false;
};

template <class T> T* AnalyticsManager::FindProvider() const
{
    for (const auto& provider : m_providers)
    {
        if (auto* found = dynamic_cast<T*>(provider.get()))
        {
            return found;
        }
    }
    return nullptr;
}

template <class T> T& AnalyticsManager::GetOrJoinEventWithKey(int key)
{
    std::unique_ptr<AnalyticsEvent>& slot = m_keyedEvents[key];
    if (T* existing = dynamic_cast<T*>(slot.get()))
    {
        return *existing;
    }
    auto created = std::make_unique<T>();
    T& result = *created;
    slot = std::move(created);
    return result;
}

template <class T> void AnalyticsManager::CloseEventWithKey(int key)
{
    CloseKeyed(key);
}

template <class T> T& AnalyticsManager::GetOrJoinEvent()
{
    std::unique_ptr<AnalyticsEvent>& slot = m_openEvents[std::type_index(typeid(T))];
    if (!slot)
    {
        slot = std::make_unique<T>();
    }
    return static_cast<T&>(*slot);
}

template <class T> void AnalyticsManager::CloseEvent()
{
    CloseTyped(std::type_index(typeid(T)));
}

} // namespace VQAnalytics
