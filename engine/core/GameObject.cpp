/*
 * Builds objects around a transform, owns their components, spreads activity down the hierarchy
 * and searches the scenes. Creation has two stages: CreateDormant constructs and places the
 * object, then BringAlive starts its lifecycle; attaching a component is split in the same way.
 * Activity combines an object's own switch with its parent's state and is cached, so a change is
 * pushed to the children by RefreshActiveInHierarchy. Callbacks go through WorldLifecycle and need
 * a current World.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/core/WorldLifecycle.h"

namespace engine {

GameObject::GameObject(std::string name) : Object(std::move(name))
{
    auto transform = std::make_unique<Transform>();
    m_transform = transform.get();
    m_transform->m_gameObject = this;
    // The transform is wired by hand because it is its own m_transform; other components receive
    // the pointer in AttachComponentDormant.
    m_transform->m_transform = m_transform;
    m_components.push_back(transform.release());
    if (World* world = World::TryCurrent())
        m_transform->m_creationOrder = WorldLifecycle::NextCreationOrder(*world);
}

GameObject::~GameObject()
{
    // Deleting from the back leaves the transform at [0] until last, so destructors of the other
    // components can still reach it.
    for (size_t i = m_components.size(); i-- > 0;)
        delete m_components[i];
}

GameObject* GameObject::Create(std::string name, Transform* parent)
{
    World& world = World::Current();
    // Under a parent no scene is passed, because scene() finds it through the root.
    GameObject* go =
        CreateDormant(std::move(name), parent ? nullptr : world.sceneManager().GetActiveScene(), parent);
    WorldLifecycle::BringAlive(world, go);
    return go;
}

GameObject* GameObject::CreateDormant(std::string name, Scene* scene, Transform* parent)
{
    auto* go = new GameObject(std::move(name));
    go->m_dormant = true;
    if (parent != nullptr)
    {
        go->m_transform->AttachTo(parent, -1);
    }
    else if (scene != nullptr)
    {
        scene->AddRoot(go);
    }
    return go;
}

Scene* GameObject::scene() const
{
    const Transform* root = m_transform->root();
    return root->gameObject()->m_scene;
}

void GameObject::SetLayer(int layer)
{
    if (layer < 0 || layer > 31)
    {
        Log::Error("A layer must be between 0 and 31", this);
        return;
    }
    if (m_layer == layer)
        return;
    m_layer = layer;
    // Runs after m_layer is stored, so watchers that read the layer see the new value.
    if (m_transform->m_watchers != 0)
        m_transform->NotifyWatchers();
}

void GameObject::SetActive(bool active)
{
    if (m_activeSelf == active)
        return;
    m_activeSelf = active;
    // A dormant object only records the switch; its hierarchy state is left alone and no callbacks
    // run.
    if (m_dormant)
        return;
    Transform* parent = m_transform->parent();
    // A root has no parent to hold it back, so it counts as having an active one.
    RefreshActiveInHierarchy(parent == nullptr || parent->gameObject()->activeInHierarchy());
}

void GameObject::RefreshActiveInHierarchy(bool parentActive)
{
    const bool active = m_activeSelf && parentActive;
    // Stops the recursion when nothing changes here. Switching on a child under an inactive parent
    // gives true && false, still false, so its branch is not visited.
    if (active == m_activeInHierarchy)
        return;
    m_activeInHierarchy = active;
    World* world = World::TryCurrent();
    if (world == nullptr)
        return;
    if (active)
    {
        // Size and state are read again on each pass: a callback may attach components, or
        // deactivate the object, which ends the loop.
        for (size_t i = 0; i < m_components.size() && m_activeInHierarchy; ++i)
            WorldLifecycle::ActivateComponent(*world, m_components[i]);
    }
    else
    {
        for (size_t i = 0; i < m_components.size(); ++i)
            WorldLifecycle::DeactivateComponent(*world, m_components[i]);
        WorldLifecycle::OnObjectDeactivated(*world, this);
    }
    // Children may change during the callbacks; walk a copy.
    const std::vector<Transform*> children = m_transform->children();
    for (Transform* child : children)
    {
        // A callback may have moved the child elsewhere, so it is skipped if its parent changed.
        // The current member is passed instead of the local, as a callback may have switched this
        // object again.
        if (child->parent() == m_transform)
            child->gameObject()->RefreshActiveInHierarchy(m_activeInHierarchy);
    }
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component)
{
    Component* raw = AttachComponentDormant(std::move(component));
    if (!m_dormant && m_activeInHierarchy)
    {
        if (World* world = World::TryCurrent())
            WorldLifecycle::ActivateComponent(*world, raw);
    }
    return raw;
}

Component* GameObject::AttachComponentDormant(std::unique_ptr<Component> component)
{
    Component* raw = component.release();
    raw->m_gameObject = this;
    raw->m_transform = m_transform;
    if (World* world = World::TryCurrent())
        raw->m_creationOrder = WorldLifecycle::NextCreationOrder(*world);
    // The component joins the list and the version moves on before watchers are told, so they find
    // it when they look.
    m_components.push_back(raw);
    ++m_componentVersion;
    if (m_transform->m_watchers != 0)
        m_transform->NotifyWatchers();
    return raw;
}

namespace {

// Searches depth first, parents before children, through the loaded scenes and then the persistent
// one, stopping at the first match.
template <typename F> GameObject* FindInScenes(F&& match)
{
    World* world = World::TryCurrent();
    if (world == nullptr)
        return nullptr;
    GameObject* found = nullptr;
    auto visit = [&](auto&& self, GameObject* go) -> bool {
        // Skips the whole branch, since nothing below an inactive object can be active in
        // hierarchy.
        if (!go->activeInHierarchy())
            return false;
        if (match(go))
        {
            found = go;
            return true;
        }
        for (Transform* child : go->transform()->children())
        {
            if (self(self, child->gameObject()))
                return true;
        }
        return false;
    };
    SceneManager& scenes = world->sceneManager();
    for (const auto& scene : scenes.scenes())
    {
        if (!scene->isLoaded())
            continue;
        for (GameObject* root : scene->GetRootGameObjects())
        {
            if (visit(visit, root))
                return found;
        }
    }
    for (GameObject* root : scenes.persistentScene()->GetRootGameObjects())
    {
        if (visit(visit, root))
            return found;
    }
    return nullptr;
}

} // namespace

GameObject* GameObject::Find(std::string_view name)
{
    return FindInScenes([&](GameObject* go) { return go->name() == name; });
}

GameObject* GameObject::FindWithTag(std::string_view tag)
{
    return FindInScenes([&](GameObject* go) { return go->CompareTag(tag); });
}

void GameObject::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out)
{
    FindInScenes([&](GameObject* go) {
        if (go->CompareTag(tag))
            out.push_back(go);
        // Reporting no match keeps the search going, so every active object is tested.
        return false;
    });
}

} // namespace engine
