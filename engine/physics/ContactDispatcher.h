#pragma once

// Private to engine/physics, like PhysicsInternal.h.

#include <btBulletDynamicsCommon.h>

#include <unordered_map>
#include <vector>

namespace engine {

// Bullet's collision dispatcher, keeping apart the manifolds of which at least one object hears
// contacts, so that gathering contacts visits those alone. Each manifold is judged when Bullet
// makes it; after a change of who listens, every manifold is judged again at the next gathering.
class ContactDispatcher : public btCollisionDispatcher
{
public:
    // Whether an object's contacts have a listener.
    using Listens = bool (*)(const btCollisionObject* object);

    ContactDispatcher(btCollisionConfiguration* configuration, Listens listens);

    btPersistentManifold* getNewManifold(const btCollisionObject* body0,
                                         const btCollisionObject* body1) override;
    void releaseManifold(btPersistentManifold* manifold) override;

    void ListenersChanged() { m_rescan = true; }
    // The manifolds of listening objects, in the order of all manifolds (so that events keep
    // their order); valid until the next manifold is made or released.
    const std::vector<btPersistentManifold*>& ListeningManifolds();

private:
    void Add(btPersistentManifold* manifold);

    Listens m_listens;
    std::vector<btPersistentManifold*> m_listening;
    std::unordered_map<const btPersistentManifold*, size_t> m_slots; // in m_listening
    std::vector<btPersistentManifold*> m_ordered;
    bool m_rescan = false;
};

} // namespace engine
