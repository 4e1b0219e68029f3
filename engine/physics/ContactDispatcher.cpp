/*
 * Keeps a list of the Bullet contact manifolds that involve a listening object. Making and
 * releasing manifolds keep the list and a map of slots in step, so that m_slots gives each listed
 * manifold's place in m_listening; a pending rescan rebuilds both from Bullet's full list.
 * Gathering sorts a copy, because sorting m_listening itself would break the slots.
 */
#include "engine/physics/ContactDispatcher.h"

#include <algorithm>

namespace engine {

ContactDispatcher::ContactDispatcher(btCollisionConfiguration* configuration, Listens listens)
    : btCollisionDispatcher(configuration), m_listens(listens)
{}

btPersistentManifold* ContactDispatcher::getNewManifold(const btCollisionObject* body0,
                                                        const btCollisionObject* body1)
{
    btPersistentManifold* manifold = btCollisionDispatcher::getNewManifold(body0, body1);
    // A pending rescan finds it anyway.
    if (!m_rescan && (m_listens(body0) || m_listens(body1)))
        Add(manifold);
    return manifold;
}

void ContactDispatcher::releaseManifold(btPersistentManifold* manifold)
{
    if (!m_slots.empty())
    {
        auto found = m_slots.find(manifold);
        if (found != m_slots.end())
        {
            // The last entry fills the gap, so nothing has to shift: with A, B, C listed,
            // releasing A moves C to slot 0 and leaves C, B. A manifold that is itself last is
            // just popped.
            const size_t slot = found->second;
            m_slots.erase(found);
            if (slot + 1 != m_listening.size())
            {
                m_listening[slot] = m_listening.back();
                m_slots[m_listening[slot]] = slot;
            }
            m_listening.pop_back();
        }
    }
    // The base class frees the manifold, so it must have left the list before this.
    btCollisionDispatcher::releaseManifold(manifold);
}

const std::vector<btPersistentManifold*>& ContactDispatcher::ListeningManifolds()
{
    if (m_rescan)
    {
        m_rescan = false;
        m_listening.clear();
        m_slots.clear();
        for (int i = 0; i < getNumManifolds(); ++i)
        {
            btPersistentManifold* manifold = getManifoldByIndexInternal(i);
            if (m_listens(manifold->getBody0()) || m_listens(manifold->getBody1()))
                Add(manifold);
        }
    }
    m_ordered = m_listening;
    // Bullet keeps each manifold's place among all of them in m_index1a.
    std::sort(m_ordered.begin(), m_ordered.end(),
              [](const btPersistentManifold* a, const btPersistentManifold* b) {
                  return a->m_index1a < b->m_index1a;
              });
    return m_ordered;
}

void ContactDispatcher::Add(btPersistentManifold* manifold)
{
    m_slots.emplace(manifold, m_listening.size());
    m_listening.push_back(manifold);
}

} // namespace engine
