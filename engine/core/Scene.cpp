#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine {

Scene::Scene(std::string name, int handle, int buildIndex)
    : m_name(std::move(name)), m_handle(handle), m_buildIndex(buildIndex)
{}

void Scene::AddRoot(GameObject* root, int index)
{
    root->m_scene = this;
    if (index < 0 || index > static_cast<int>(m_roots.size()))
        m_roots.push_back(root);
    else
        m_roots.insert(m_roots.begin() + index, root);
}

void Scene::RemoveRoot(GameObject* root)
{
    auto it = std::find(m_roots.begin(), m_roots.end(), root);
    if (it != m_roots.end())
        m_roots.erase(it);
    root->m_scene = nullptr;
}

} // namespace engine
