/*
 * Maintains a scene's ordered roots and their back pointers, letting removals from the front
 * merely advance m_removedFront until Compact erases that stretch.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine {

Scene::Scene(std::string name, int handle, int buildIndex)
    : m_name(std::move(name)), m_handle(handle), m_buildIndex(buildIndex)
{}

void Scene::AddRoot(GameObject* root, int index)
{
    // The index counts live roots, so the dead front must go before the insert.
    Compact();
    root->m_scene = this;
    if (index < 0 || index > static_cast<int>(m_roots.size()))
        m_roots.push_back(root);
    else
        m_roots.insert(m_roots.begin() + index, root);
}

void Scene::RemoveRoot(GameObject* root)
{
    if (m_removedFront < m_roots.size() && m_roots[m_removedFront] == root)
    {
        // Removing A and then B from [A, B, C] only moves the count to 2; C is then the first live
        // root.
        ++m_removedFront;
        if (m_removedFront == m_roots.size())
            Compact();
    }
    else
    {
        Compact();
        auto it = std::find(m_roots.begin(), m_roots.end(), root);
        if (it != m_roots.end())
            m_roots.erase(it);
    }
    root->m_scene = nullptr;
}

void Scene::Compact() const
{
    if (m_removedFront == 0)
        return;
    m_roots.erase(m_roots.begin(), m_roots.begin() + static_cast<std::ptrdiff_t>(m_removedFront));
    m_removedFront = 0;
}

} // namespace engine
