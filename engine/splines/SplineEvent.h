#pragma once

#include "engine/core/Delegate.h"

#include <functional>

namespace engine {

class SplineController;

// A controller's notification: anyone adds and removes listeners, only the
// controller raises it. Listeners get the controller that raised it. A raise
// walks a snapshot, so a listener may add, remove or clear during it.
class SplineEvent
{
public:
    using Listener = void (*)(SplineController*);

    template <typename T> void AddListener(T* receiver, void (T::*method)(SplineController*))
    {
        m_listeners.Add(receiver, method);
    }
    void AddListener(Listener function) { m_listeners.Add(function); }
    // A callable owned by `owner` (removed with RemoveListeners(owner)).
    void AddListener(const void* owner, std::function<void(SplineController*)> callable)
    {
        m_listeners.Add(owner, std::move(callable));
    }
    template <typename T> bool RemoveListener(T* receiver, void (T::*method)(SplineController*))
    {
        return m_listeners.Remove(receiver, method);
    }
    bool RemoveListener(Listener function) { return m_listeners.Remove(function); }
    void RemoveListeners(const void* owner) { m_listeners.RemoveAll(owner); }
    void RemoveAllListeners() { m_listeners.Clear(); }

    size_t listenerCount() const { return m_listeners.size(); }

private:
    friend class SplineController;

    void Invoke(SplineController* controller) const { m_listeners.Invoke(controller); }

    Delegate<SplineController*> m_listeners;
};

} // namespace engine
