/*
 * Forwards tag queries to the owning object and turns a component's watching and enabled switches
 * into a watcher count on its transform and lifecycle calls on the World.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/WorldLifecycle.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

const std::string& Component::tag() const
{
    return m_gameObject->tag();
}

bool Component::CompareTag(std::string_view tag) const
{
    return m_gameObject->CompareTag(tag);
}

void Component::WatchObject(bool watch)
{
    // Ignoring a repeated request keeps m_watchers balanced: each component counts at most once.
    if (m_watchesObject == watch || m_transform == nullptr)
        return;
    m_watchesObject = watch;
    if (watch)
    {
        ++m_transform->m_watchers;
        // A marked subtree is not visited again: the next pose change must reach this one.
        m_transform->Unmark();
    }
    else
        --m_transform->m_watchers;
}

void Component::SetEnabled(bool value)
{
    if (m_enabled == value)
        return;
    m_enabled = value;
    World* world = World::TryCurrent();
    // The flag is already stored here, so without a world, or on an unattached or dormant object,
    // the change runs no callbacks.
    if (world == nullptr || m_gameObject == nullptr || m_gameObject->isDormant())
        return;
    if (value)
        WorldLifecycle::ActivateComponent(*world, this);
    else
        WorldLifecycle::DeactivateComponent(*world, this);
}

} // namespace engine
