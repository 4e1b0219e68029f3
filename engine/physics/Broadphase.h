#pragma once

// Private to engine/physics, like PhysicsInternal.h.

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine {

// Bullet's broadphase of two AABB trees (moving and static objects), with a bulk path for static
// colliders. One at a time, each new leaf walks down the tree to the side nearer to it and is
// tested against every leaf it overlaps, and two steps later moves to the static tree the same
// way: many statics in one place, or in a sweep (a level's walls, row by row), cost a load
// quadratic in its size. Between BeginStatics and EndStatics, new proxies are only recorded;
// EndStatics builds them into one balanced subtree of the static tree and pairs them with the
// moving objects that overlap them, so a load costs n log n.
class Broadphase : public btDbvtBroadphase
{
public:
    void BeginStatics() { m_bulk = true; }
    // `world` holds the moving objects (the non-static ones) to pair the new statics with.
    void EndStatics(const btCollisionWorld& world);

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                   void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;

private:
    btDbvtNode* Build(std::vector<btDbvtNode*>& leaves, size_t begin, size_t end);

    bool m_bulk = false;
    std::vector<btDbvtProxy*> m_recorded;
};

} // namespace engine
