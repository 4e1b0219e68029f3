/*
 * Answers ray casts, sphere overlaps and bounds requests against the Bullet world. Each ray or
 * overlap query calls Flush, then hands Bullet a callback object that filters twice: per collision
 * object before the narrow test, and again per reported hit. The second pass is needed because one
 * compound body holds several colliders, so the collider is known only once Resolve has mapped the
 * child index. Bounds are read without a Flush and so have to choose between two sources for the
 * pose.
 */
#include "engine/physics/PhysicsInternal.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Ray results through the query filter; closest hit, or every hit.
class FilteredRay : public btCollisionWorld::RayResultCallback
{
public:
    struct Hit
    {
        float fraction = 1.0f;
        Collider* collider = nullptr;
        btVector3 normal{0, 0, 0};
    };

    // A null all keeps only the closest hit; otherwise each accepted hit is appended to the
    // vector, which has to outlive this object.
    FilteredRay(const PhysicsWorldImpl& impl, int layerMask, bool hitTriggers, std::vector<Hit>* all)
        : m_impl(impl), m_layerMask(layerMask), m_hitTriggers(hitTriggers), m_all(all)
    {}

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == PROXY_COLLIDER)
        {
            return m_impl.Accepts(static_cast<const ColliderProxy*>(object->getUserPointer())->collider,
                                  m_layerMask, m_hitTriggers);
        }
        // A body passes unfiltered here: its colliders can have different layers, and which one
        // the ray meets is not known yet. Objects of other kinds are skipped.
        return object->getUserIndex() == PROXY_BODY;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        // For a compound shape Bullet puts the child's index in m_triangleIndex; without shape
        // info, -1 stands for no child.
        const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = m_impl.Resolve(result.m_collisionObject, child);
        // Returning the unchanged fraction leaves the ray at its present length, so a rejected
        // collider does not hide an accepted one behind it.
        if (collider == nullptr || !m_impl.Accepts(collider, m_layerMask, m_hitTriggers))
            return m_closestHitFraction;
        Hit hit;
        hit.fraction = result.m_hitFraction;
        hit.collider = collider;
        hit.normal = normalInWorldSpace
                         ? result.m_hitNormalLocal
                         : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        m_collisionObject = result.m_collisionObject;
        if (m_all != nullptr)
        {
            m_all->push_back(hit);
            // The fraction stays at its initial 1, so Bullet goes on reporting hits along the
            // whole ray.
            return m_closestHitFraction;
        }
        // No comparison is needed: Bullet reports only hits nearer than m_closestHitFraction, and
        // lowering it shortens the ray for the tests that follow.
        m_closest = hit;
        m_closestHitFraction = result.m_hitFraction;
        return result.m_hitFraction;
    }

    const Hit& closest() const { return m_closest; }

private:
    const PhysicsWorldImpl& m_impl;
    int m_layerMask;
    bool m_hitTriggers;
    std::vector<Hit>* m_all;
    Hit m_closest;
};

// Collects into out the distinct accepted colliders that touch the query object. Bullet calls it
// per contact point, so one collider can come up several times.
class FilteredOverlap : public btCollisionWorld::ContactResultCallback
{
public:
    FilteredOverlap(const PhysicsWorldImpl& impl, const btCollisionObject* query, int layerMask,
                    bool hitTriggers, std::vector<Collider*>& out)
        : m_impl(impl), m_query(query), m_layerMask(layerMask), m_hitTriggers(hitTriggers), m_out(out)
    {}

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == PROXY_COLLIDER)
        {
            return m_impl.Accepts(static_cast<const ColliderProxy*>(object->getUserPointer())->collider,
                                  m_layerMask, m_hitTriggers);
        }
        return object->getUserIndex() == PROXY_BODY;
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override
    {
        if (point.getDistance() > 0.0f)
            return 0;
        // Bullet may pass the pair in either order, so the query object is identified first and
        // the object and child index of the other side are used.
        const bool queryFirst = wrap0->getCollisionObject() == m_query;
        const btCollisionObject* other =
            queryFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
        Collider* collider = m_impl.Resolve(other, queryFirst ? index1 : index0);
        if (collider != nullptr && m_impl.Accepts(collider, m_layerMask, m_hitTriggers) &&
            std::find(m_out.begin(), m_out.end(), collider) == m_out.end())
        {
            m_out.push_back(collider);
        }
        return 0;
    }

private:
    const PhysicsWorldImpl& m_impl;
    const btCollisionObject* m_query;
    int m_layerMask;
    bool m_hitTriggers;
    std::vector<Collider*>& m_out;
};

} // namespace

// ---------------------------------------------------------------- queries

Collider* PhysicsWorldImpl::Resolve(const btCollisionObject* object, int childIndex) const
{
    if (object->getUserIndex() == PROXY_COLLIDER)
        return static_cast<const ColliderProxy*>(object->getUserPointer())->collider;
    if (object->getUserIndex() != PROXY_BODY)
        return nullptr;
    const auto* body = static_cast<const BodyProxy*>(object->getUserPointer());
    if (body->compound)
    {
        // The solids are indexed in the compound's child order. With three of them, -1 and 3 both
        // resolve to null, and the callbacks drop the hit.
        if (childIndex < 0 || static_cast<size_t>(childIndex) >= body->solids.size())
            return nullptr;
        return body->solids[static_cast<size_t>(childIndex)]->collider;
    }
    return body->solids.empty() ? nullptr : body->solids[0]->collider;
}

bool PhysicsWorldImpl::Accepts(const Collider* collider, int layerMask, bool hitTriggers) const
{
    const ColliderProxy* proxy = collider->m_proxy;
    if (proxy == nullptr)
        return false;
    if (proxy->trigger && !hitTriggers)
        return false;
    // Tests the bit of the collider's own layer, not its body's: with mask 5, layer 2 passes (5 >>
    // 2 is 1) and layer 1 does not (5 >> 1 is 2, lowest bit 0). The unsigned cast avoids sign
    // extension when bit 31 is set.
    return (static_cast<uint32_t>(layerMask) >> collider->gameObject()->layer() & 1u) != 0;
}

bool PhysicsWorldImpl::HitTriggers(QueryTriggerInteraction triggers) const
{
    if (triggers == QueryTriggerInteraction::USE_GLOBAL)
        return queriesHitTriggers;
    return triggers == QueryTriggerInteraction::COLLIDE;
}

float PhysicsWorldImpl::RayReach(const btVector3& from) const
{
    // An endless ray ends just past everything there is: a short ray keeps
    // the hit fraction, and so the hit point, precise.
    btVector3 lo;
    btVector3 hi;
    m_broadphase->getBroadphaseAabb(lo, hi);
    // Takes the farther of the two box faces on each axis, which gives the offset to the farthest
    // corner. From the centre of a box reaching 10 each way that is sqrt(300), about 17.3, so the
    // reach is 18.3.
    const btVector3 far((std::max)(std::abs(from.x() - lo.x()), std::abs(from.x() - hi.x())),
                        (std::max)(std::abs(from.y() - lo.y()), std::abs(from.y() - hi.y())),
                        (std::max)(std::abs(from.z() - lo.z()), std::abs(from.z() - hi.z())));
    return far.length() + 1.0f;
}

bool PhysicsWorldImpl::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                               int layerMask, QueryTriggerInteraction triggers, RaycastHit* hit)
{
    Flush();
    const Vector3 unit = direction.normalized();
    // The negated comparison also rejects a NaN distance. On this and every other miss, hit is
    // left untouched.
    if (unit.sqrMagnitude() == 0.0f || !(maxDistance > 0.0f))
        return false;
    const btVector3 from = ToBullet(origin);
    const float length = std::min(maxDistance, RayReach(from));
    const btVector3 to = from + ToBullet(unit) * length;
    FilteredRay ray(*this, layerMask, HitTriggers(triggers), nullptr);
    m_dynamics->rayTest(from, to, ray);
    const FilteredRay::Hit& closest = ray.closest();
    if (closest.collider == nullptr)
        return false;
    if (hit != nullptr)
    {
        // The fraction is relative to the clipped length, not to maxDistance: 0.2 of a 50 unit ray
        // is a distance of 10.
        hit->distance = closest.fraction * length;
        hit->point = origin + unit * hit->distance;
        hit->normal = FromBullet(closest.normal).normalized();
        hit->collider = closest.collider;
    }
    return true;
}

int PhysicsWorldImpl::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                 int layerMask, QueryTriggerInteraction triggers,
                                 std::vector<RaycastHit>& hits)
{
    hits.clear();
    Flush();
    const Vector3 unit = direction.normalized();
    if (unit.sqrMagnitude() == 0.0f || !(maxDistance > 0.0f))
        return 0;
    const btVector3 from = ToBullet(origin);
    const float length = std::min(maxDistance, RayReach(from));
    const btVector3 to = from + ToBullet(unit) * length;
    std::vector<FilteredRay::Hit> all;
    FilteredRay ray(*this, layerMask, HitTriggers(triggers), &all);
    m_dynamics->rayTest(from, to, ray);
    // Bullet reports hits in no distance order; the stable sort puts the nearest first and keeps
    // the reported order for ties.
    std::stable_sort(all.begin(), all.end(), [](const FilteredRay::Hit& l, const FilteredRay::Hit& r) {
        return l.fraction < r.fraction;
    });
    for (const FilteredRay::Hit& found : all)
    {
        RaycastHit hit;
        hit.distance = found.fraction * length;
        hit.point = origin + unit * hit.distance;
        hit.normal = FromBullet(found.normal).normalized();
        hit.collider = found.collider;
        hits.push_back(hit);
    }
    return static_cast<int>(hits.size());
}

int PhysicsWorldImpl::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                    QueryTriggerInteraction triggers, std::vector<Collider*>& out)
{
    out.clear();
    Flush();
    if (!(radius > 0.0f))
        return 0;
    // The sphere and its object live on the stack and are never added to the world; contactTest
    // needs them only during the call.
    btSphereShape sphere(radius);
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(position)));
    FilteredOverlap overlap(*this, &query, layerMask, HitTriggers(triggers), out);
    m_dynamics->contactTest(&query, overlap);
    return static_cast<int>(out.size());
}

Bounds PhysicsWorldImpl::ColliderBounds(const Collider* collider) const
{
    const ColliderProxy* proxy = collider->m_proxy;
    if (proxy == nullptr || !proxy->shape)
        return Bounds(collider->transform()->position(), Vector3::zero());
    btTransform pose = ColliderPose(proxy);
    // A collider without its own object but with an owner is part of that owner's body. While the
    // body is not dirty, the pose comes from the body itself, with childPose giving the place
    // inside a compound; otherwise the pose from ColliderPose stands.
    if (proxy->object == nullptr && proxy->owner != nullptr && !proxy->owner->dirty)
    {
        const btTransform& bodyPose = proxy->owner->body->getWorldTransform();
        pose = proxy->childIndex >= 0 ? bodyPose * proxy->childPose : bodyPose;
    }
    btVector3 lo;
    btVector3 hi;
    proxy->shape->getAabb(pose, lo, hi);
    Bounds bounds;
    bounds.SetMinMax(FromBullet(lo), FromBullet(hi));
    return bounds;
}

} // namespace engine
