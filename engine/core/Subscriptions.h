#pragma once

#include "engine/core/Delegate.h"

#include <functional>
#include <vector>

namespace engine {

// The subscriptions a receiver holds while it is enabled: subscribe with Add
// in OnEnable, call Clear in OnDisable. Clear undoes them newest first, and
// destruction clears, so a forgotten removal cannot leave a callback behind.
// The slots must outlive the list or its Clear (static slots always do).
class Subscriptions
{
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;
    ~Subscriptions() { Clear(); }

    template <typename T, typename... Args>
    void Add(Delegate<Args...>& slot, T* receiver, void (T::*method)(Args...))
    {
        slot.Add(receiver, method);
        m_undo.push_back([&slot, receiver, method] { slot.Remove(receiver, method); });
    }
    template <typename Owner, typename T, typename... Args>
    void Add(Event<Owner, Args...>& event, T* receiver, void (T::*method)(Args...))
    {
        event.Subscribe(receiver, method);
        m_undo.push_back([&event, receiver, method] { event.Unsubscribe(receiver, method); });
    }

    void Clear()
    {
        while (!m_undo.empty())
        {
            std::function<void()> undo = std::move(m_undo.back());
            m_undo.pop_back();
            undo();
        }
    }

    bool empty() const { return m_undo.empty(); }
    size_t size() const { return m_undo.size(); }

private:
    std::vector<std::function<void()>> m_undo;
};

} // namespace engine
