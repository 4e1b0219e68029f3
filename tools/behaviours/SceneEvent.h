#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Delegate.h"
#include "engine/ui/PersistentCall.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Collider;
struct Collision;
} // namespace engine

namespace VQGameplay {

// A scene-bound event with one argument: the calls bound in content (field
// "m_persistentCalls", each with its own constant argument) and the listeners
// added from code, which receive the argument. A raise runs the code
// listeners, then the bound calls. A copy (a copied object's) keeps the bound
// calls only. `Tag` tells apart events of the same argument.
template <typename Arg, typename Tag = void> class SceneEvent
{
public:
    SceneEvent() = default;
    SceneEvent(const SceneEvent& other) : m_persistentCalls(other.m_persistentCalls) {}
    SceneEvent& operator=(const SceneEvent& other)
    {
        m_persistentCalls = other.m_persistentCalls;
        return *this;
    }

    static void Reflect(engine::TypeBuilder<SceneEvent>& type);

    template <typename T> void AddListener(T* receiver, void (T::*method)(Arg))
    {
        m_listeners.Add(receiver, method);
    }
    void AddListener(const void* owner, std::function<void(Arg)> callable)
    {
        m_listeners.Add(owner, std::move(callable));
    }
    template <typename T> bool RemoveListener(T* receiver, void (T::*method)(Arg))
    {
        return m_listeners.Remove(receiver, method);
    }
    void RemoveListeners(const void* owner) { m_listeners.RemoveAll(owner); }

    std::vector<engine::PersistentCall>& persistentCalls() { return m_persistentCalls; }

    void Invoke(Arg argument) const
    {
        m_listeners.Invoke(argument);
        engine::PersistentCall::InvokeAll(m_persistentCalls);
    }

private:
    engine::Delegate<Arg> m_listeners;
    std::vector<engine::PersistentCall> m_persistentCalls;
};

struct ColliderEventTag;
struct Collider2DEventTag;
struct StringEventTag;

// The physics collision record (transient: do not keep it).
using CollisionEvent = SceneEvent<const engine::Collision&>;
// The other collider.
using ColliderEvent = SceneEvent<engine::Collider*, ColliderEventTag>;
// The other collider of a flat trigger (the engine's colliders serve both).
using Collider2DEvent = SceneEvent<engine::Collider*, Collider2DEventTag>;
// A text, such as an event name.
using StringEvent = SceneEvent<const std::string&, StringEventTag>;

} // namespace VQGameplay
