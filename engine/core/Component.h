#pragma once

#include "engine/core/Object.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;
struct TypeInfo;

// Base of everything attached to a GameObject. Engine components (transforms,
// colliders, renderers) hook the lifecycle through the same virtuals as
// scripted behaviours.
class Component : public Object
{
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return m_gameObject; }
    // Cached when the component is attached: read on every hot path.
    Transform* transform() const { return m_transform; }
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent(bool includeInactive = false) const;
    template <typename T> void GetComponents(std::vector<T*>& out) const;
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

    // The component's own switch; for components without one (Transform) it
    // stays true. Whether callbacks run also depends on the object's activity.
    bool enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    // Enabled and its object active in hierarchy (OnEnable has run).
    bool isActiveAndEnabled() const { return m_live; }

    // Registered type of this component (for content and copies); null for
    // types created only from code.
    virtual const TypeInfo* typeInfo() const { return m_typeInfo; }
    void SetTypeInfo(const TypeInfo* info) { m_typeInfo = info; }

    // Lifecycle. See World for the order.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Application notifications, delivered to every component.
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

    // Called when the component is copied, after every field was copied and
    // references were remapped, before Awake.
    virtual void OnAfterCopy() {}

    // For components that mirror their object elsewhere (physics), once they called
    // WatchObject(true): a change of the object's pose (its transform's or an ancestor's), layer
    // or set of components. Pose changes are told once until the transform's hasChanged() is
    // cleared. It runs inside the change: note it, act on it later.
    virtual void OnObjectChanged() {}

protected:
    void WatchObject(bool watch);

    // Whether Start/Update and friends exist; set by AddComponent<T>.
    friend class GameObject;
    friend class Transform;
    friend class World;

    GameObject* m_gameObject = nullptr;
    Transform* m_transform = nullptr;
    const TypeInfo* m_typeInfo = nullptr;
    uint64_t m_creationOrder = 0;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_live = false;
    bool m_watchesObject = false;
};

} // namespace engine
