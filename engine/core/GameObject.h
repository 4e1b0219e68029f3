#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

// A node of a scene: name, tag, layer, activity and components. Every
// GameObject has a Transform as its first component.
class GameObject : public Object
{
public:
    // Creates an object as a root of the active scene, or under a parent
    // (in the parent's scene). Components added later come alive at once
    // when the object is active in hierarchy.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // An object with no lifecycle yet (content builders, templates): its
    // components get their callbacks when the World brings it alive. With
    // neither scene nor parent it belongs to nobody until attached.
    static GameObject* CreateDormant(std::string name, Scene* scene, Transform* parent);
    bool isDormant() const { return m_dormant; }

    ~GameObject() override;

    Transform* transform() const { return m_transform; }
    Scene* scene() const;

    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    // 0..31.
    int layer() const { return m_layer; }
    void SetLayer(int layer);

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    // Deactivation disables every live component of the sub-tree and stops
    // the routines hosted there; reactivation enables them again (no second
    // Awake or Start, no routine restarts).
    void SetActive(bool active);

    template <typename T, typename... Args> T* AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        if constexpr (std::is_base_of_v<Behaviour, T>)
        {
            raw->SetCallbackMask(CallbackMaskOf<T>());
        }
        AttachComponent(std::move(component));
        return raw;
    }
    // Takes ownership of a component made elsewhere (content, copies) and
    // brings it alive if this object is active.
    Component* AttachComponent(std::unique_ptr<Component> component);
    // Adds without lifecycle calls; used by builders that call Awake later.
    Component* AttachComponentDormant(std::unique_ptr<Component> component);

    template <typename T> T* GetComponent() const
    {
        for (Component* c : m_components)
        {
            if (T* t = dynamic_cast<T*>(c); t != nullptr && !c->isDestroyRequested())
                return t;
        }
        return nullptr;
    }
    template <typename T> void GetComponents(std::vector<T*>& out) const
    {
        for (Component* c : m_components)
        {
            if (T* t = dynamic_cast<T*>(c); t != nullptr && !c->isDestroyRequested())
                out.push_back(t);
        }
    }
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !m_activeInHierarchy)
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (Transform* child : m_transform->children())
        {
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive))
                return t;
        }
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const
    {
        if (!includeInactive && !m_activeInHierarchy)
            return;
        GetComponents(out);
        for (Transform* child : m_transform->children())
        {
            child->gameObject()->GetComponentsInChildren(out, includeInactive);
        }
    }
    template <typename T> T* GetComponentInParent(bool includeInactive = false) const
    {
        for (const Transform* t = m_transform; t != nullptr; t = t->parent())
        {
            const GameObject* go = t->gameObject();
            if (!includeInactive && !go->m_activeInHierarchy)
                continue;
            if (T* found = go->GetComponent<T>())
                return found;
        }
        return nullptr;
    }
    const std::vector<Component*>& components() const { return m_components; }
    // Changes whenever a component is attached or removed, so systems can
    // cache what they looked up among the components.
    uint32_t componentVersion() const { return m_componentVersion; }

    // First active object with that name / tag in the loaded scenes.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out);

private:
    friend class World;
    friend class Transform;
    friend class Scene;
    friend class SceneManager;

    explicit GameObject(std::string name);
    void RefreshActiveInHierarchy(bool parentActive);

    Transform* m_transform = nullptr;
    std::vector<Component*> m_components; // owned; [0] is the transform
    std::string m_tag = "Untagged";
    int m_layer = 0;
    uint32_t m_componentVersion = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_dormant = false;   // built by content and not yet brought alive
    Scene* m_scene = nullptr; // set on roots only; children follow their root
};

template <typename T> T* Component::GetComponent() const
{
    return m_gameObject->GetComponent<T>();
}
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const
{
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
}
template <typename T> T* Component::GetComponentInParent(bool includeInactive) const
{
    return m_gameObject->GetComponentInParent<T>(includeInactive);
}
template <typename T> void Component::GetComponents(std::vector<T*>& out) const
{
    m_gameObject->GetComponents(out);
}
template <typename T>
void Component::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const
{
    m_gameObject->GetComponentsInChildren(out, includeInactive);
}

} // namespace engine
