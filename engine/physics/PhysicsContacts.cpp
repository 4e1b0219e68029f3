/*
 * Turns the physics step's contacts into behaviour callbacks and decides which pairs are tested
 * and how their surfaces respond. A filter drops pairs in the broadphase, and a contact callback
 * sets friction and bounce on new points. After that, GatherPairs folds Bullet's manifolds into
 * one record per collider pair, and DispatchEvents compares those records with the previous step's
 * to send exits, then enters and stays. Gathering must come before dispatching, because
 * dispatching swaps the current and previous tables. Cached listener masks on the proxies let
 * pairs nobody hears be skipped early, and are refreshed when component versions no longer match.
 */
#include "engine/physics/PhysicsInternal.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The first id fills the high half, so the order of arguments matters: ids 5 and 9 give a
// different key from 9 and 5. GatherPairs therefore passes the lower id first. Casting to 32 bits
// unsigned before widening keeps a negative id from spreading its sign bits over the other half.
uint64_t PairKey(const Collider* a, const Collider* b)
{
    return (static_cast<uint64_t>(static_cast<uint32_t>(a->GetInstanceID())) << 32) |
           static_cast<uint32_t>(b->GetInstanceID());
}
// The behaviours of `object` that override a contact callback, appended to
// `out`; returns the callbacks they override between them.
uint8_t CollectReceivers(const GameObject* object, std::vector<Ref<Behaviour>>& out)
{
    uint8_t listens = 0;
    for (Component* component : object->components())
    {
        auto* behaviour = dynamic_cast<Behaviour*>(component);
        if (behaviour == nullptr)
            continue;
        const uint8_t mask = behaviour->callbackMask() & Behaviour::CONTACT_CALLBACKS;
        if (mask == 0)
            continue;
        // Both kinds of listener share this list, so a behaviour with just trigger callbacks is
        // also in it when a collision is sent; SendToSide tests the mask again per behaviour.
        out.emplace_back(behaviour);
        listens |= mask;
    }
    return listens;
}

// Null when the collider has no body or sits on the body's own object. Without that second case
// the same behaviours would be collected twice and called twice per event.
const GameObject* ListenOwnerOf(const ColliderProxy* proxy)
{
    if (proxy->owner == nullptr)
        return nullptr;
    const GameObject* owner = proxy->owner->rigidbody->gameObject();
    return owner != proxy->collider->gameObject() ? owner : nullptr;
}

bool IsTriggerObject(const btCollisionObject* object)
{
    return object->getUserIndex() == PROXY_COLLIDER &&
           static_cast<const ColliderProxy*>(object->getUserPointer())->trigger;
}
// The body an object moves with, if any.
const BodyProxy* BodyOf(const btCollisionObject* object)
{
    if (object->getUserIndex() == PROXY_BODY)
        return static_cast<const BodyProxy*>(object->getUserPointer());
    if (object->getUserIndex() == PROXY_COLLIDER)
        return static_cast<const ColliderProxy*>(object->getUserPointer())->owner;
    return nullptr;
}

// Pairs worth testing: the collision matrix allows their layers, at least one side moves with a
// body, and the sides are not parts of one body. Each broadphase proxy carries its layer's bit as
// its group and its layer's row of the matrix as its mask (see PhysicsWorldImpl::LayerGroup), so
// most rejected pairs never touch their collision objects.
class PairFilter : public btOverlapFilterCallback
{
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override
    {
        // The matrix is symmetric: one direction decides.
        if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0)
            return false;
        const BodyProxy* body0 = BodyOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
        const BodyProxy* body1 = BodyOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
        // Two static objects both yield null, compare equal and are rejected. A trigger attached
        // to a body has that body as owner, so it is rejected against the body's own solids, while
        // a body against a static collider passes as non-null against null.
        return body0 != body1;
    }
};

// Below this sliding speed at a contact point (m/s) static friction holds it.
constexpr float STATIC_FRICTION_SPEED = 0.1f;

// For a body with a compound shape the child index selects the solid, so `solids` must stay in the
// same order as the compound's children. An index of -1 becomes a huge size_t, fails the bounds
// test and falls through to the default material.
const PhysicsMaterial& MaterialOf(const btCollisionObject* object, int childIndex)
{
    if (object->getUserIndex() == PROXY_COLLIDER)
        return *static_cast<const ColliderProxy*>(object->getUserPointer())->material;
    if (object->getUserIndex() == PROXY_BODY)
    {
        const auto* body = static_cast<const BodyProxy*>(object->getUserPointer());
        if (body->material != nullptr)
            return *body->material;
        const auto index = static_cast<size_t>(childIndex);
        if (index < body->solids.size())
            return *body->solids[index]->material;
    }
    return PhysicsMaterial::defaultMaterial();
}

btVector3 VelocityAt(const btCollisionObject* object, const btVector3& point)
{
    const btRigidBody* body = btRigidBody::upcast(object);
    if (body == nullptr)
        return btVector3(0, 0, 0);
    // Bullet expects the offset from the centre of mass here and adds the spin's contribution to
    // the linear velocity, so a spinning body slides at its surface even when its centre is still.
    return body->getVelocityInLocalPoint(point - body->getCenterOfMassPosition());
}

} // namespace

bool CombineContactMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int,
                             int index0, const btCollisionObjectWrapper* wrapper1, int, int index1)
{
    const btCollisionObject* object0 = wrapper0->getCollisionObject();
    const btCollisionObject* object1 = wrapper1->getCollisionObject();
    const PhysicsMaterial& a = MaterialOf(object0, index0);
    const PhysicsMaterial& b = MaterialOf(object1, index1);
    const btVector3 relative =
        VelocityAt(object0, point.getPositionWorldOnA()) - VelocityAt(object1, point.getPositionWorldOnB());
    // Removing the part along the normal leaves the sliding motion. With relative velocity (3, -4,
    // 0) and normal (0, 1, 0) the dot product is -4, so sliding is (3, 0, 0): squared length 9
    // against a limit of 0.01, hence dynamic friction. A straight drop leaves zero and takes
    // static friction.
    const btVector3 sliding = relative - point.m_normalWorldOnB * relative.dot(point.m_normalWorldOnB);
    const bool holds = sliding.length2() < STATIC_FRICTION_SPEED * STATIC_FRICTION_SPEED;
    const float friction = holds ? PhysicsMaterial::Combine(a.staticFriction(), a.frictionCombine(),
                                                            b.staticFriction(), b.frictionCombine())
                                 : PhysicsMaterial::Combine(a.dynamicFriction(), a.frictionCombine(),
                                                            b.dynamicFriction(), b.frictionCombine());
    const float bounce =
        PhysicsMaterial::Combine(a.bounciness(), a.bounceCombine(), b.bounciness(), b.bounceCombine());
    // Friction has no upper limit, but restitution is capped at 1 so that a bounce can't return
    // more speed than came in.
    point.m_combinedFriction = std::max(friction, 0.0f);
    point.m_combinedRestitution = std::clamp(bounce, 0.0f, 1.0f);
    return true;
}

std::unique_ptr<btOverlapFilterCallback> MakePairFilter()
{
    return std::make_unique<PairFilter>();
}

// ---------------------------------------------------------------- listeners

void PhysicsWorldImpl::RefreshListens(ColliderProxy* proxy)
{
    // Rebuilds the cached receivers and mask of one collider. A body's mask is the union of its
    // solids' masks, so RefreshBodyListens has to run after this for the owning body.
    const GameObject* object = proxy->collider->gameObject();
    const GameObject* owner = ListenOwnerOf(proxy);
    proxy->receivers.clear();
    const uint8_t before = proxy->listens;
    // The collider's old contribution is taken out here and its new one added below, so the count
    // moves by one just when the mask changes between zero and non-zero. GatherPairs relies on
    // that count to skip all work at zero.
    m_listeningColliders -= before != 0 ? 1 : 0;
    proxy->listens = CollectReceivers(object, proxy->receivers);
    if (owner != nullptr)
        proxy->listens |= CollectReceivers(owner, proxy->receivers);
    m_listeningColliders += proxy->listens != 0 ? 1 : 0;
    if (proxy->listens != before)
        m_dispatcher->ListenersChanged();
    proxy->listenOwner = owner;
    proxy->listenVersion = object->componentVersion();
    proxy->listenOwnerVersion = owner != nullptr ? owner->componentVersion() : 0;
}

bool PhysicsWorldImpl::ListensCurrent(const ColliderProxy* proxy) const
{
    // The owner is compared before its version, since a version number means something only for
    // the object it was read from. The stored owner pointer is compared but not dereferenced, so
    // it may be stale.
    const GameObject* owner = ListenOwnerOf(proxy);
    return owner == proxy->listenOwner &&
           proxy->collider->gameObject()->componentVersion() == proxy->listenVersion &&
           (owner == nullptr || owner->componentVersion() == proxy->listenOwnerVersion);
}

void PhysicsWorldImpl::RefreshBodyListens(BodyProxy* body)
{
    // Triggers are left out because they have collision objects of their own, whose masks
    // ListensOf reads directly.
    uint8_t listens = 0;
    for (const ColliderProxy* solid : body->solids)
        listens |= solid->listens;
    if (listens != body->listens)
        m_dispatcher->ListenersChanged();
    body->listens = listens;
}

uint8_t PhysicsWorldImpl::ListensOf(const btCollisionObject* object)
{
    if (object->getUserIndex() == PROXY_BODY)
        return static_cast<const BodyProxy*>(object->getUserPointer())->listens;
    if (object->getUserIndex() == PROXY_COLLIDER)
        return static_cast<const ColliderProxy*>(object->getUserPointer())->listens;
    return 0;
}

// ---------------------------------------------------------------- contacts

void PhysicsWorldImpl::GatherPairs()
{
    m_current.clear();
    m_currentKeys.clear();
    // The records themselves are kept and just the count is reset, so their point arrays keep
    // their capacity from step to step. Entries at or past m_recordCount are stale.
    m_recordCount = 0;
    // Nobody hears contacts: nothing to track (pairs of the last step still exit).
    if (m_listeningColliders == 0)
        return;
    // For a dynamic body this is the velocity from before the step, as the solver has already
    // changed the current one. Callbacks thus see the speed of approach, not what is left after
    // the hit.
    auto velocityOf = [this](const Collider* collider) {
        const BodyProxy* owner = collider->m_proxy != nullptr ? collider->m_proxy->owner : nullptr;
        if (owner == nullptr)
            return Vector3::zero();
        if (owner->rigidbody->m_isKinematic)
            return FromBullet(owner->body->getLinearVelocity());
        // Not awake when the step began: it stood still.
        return owner->preStepStamp == m_stepCount ? FromBullet(owner->preStepVelocity) : Vector3::zero();
    };
    for (const btPersistentManifold* manifold : m_dispatcher->ListeningManifolds())
    {
        // Bullet keeps a manifold while the bounding boxes overlap, so one without points is not a
        // touch.
        const int count = manifold->getNumContacts();
        if (count == 0)
            continue;
        // Pairs nobody hears are not tracked at all, so they make neither
        // stays nor exits; once a listener appears, the next step reports
        // the pair as entered.
        const btCollisionObject* object0 = manifold->getBody0();
        const btCollisionObject* object1 = manifold->getBody1();
        const bool trigger = IsTriggerObject(object0) || IsTriggerObject(object1);
        const uint8_t wanted = trigger ? Behaviour::HAS_TRIGGER : Behaviour::HAS_COLLISION;
        // This test is coarse: a body's mask covers all its solids, so a pair may be recorded
        // because a sibling collider listens. SendToSide then finds no receiver for it.
        if (((ListensOf(object0) | ListensOf(object1)) & wanted) == 0)
            continue;
        // Points are resolved one by one because a compound body's manifold can mix points from
        // several of its colliders, each belonging to a different pair.
        for (int i = 0; i < count; ++i)
        {
            const btManifoldPoint& point = manifold->getContactPoint(i);
            Collider* collider0 = Resolve(object0, point.m_index0);
            Collider* collider1 = Resolve(object1, point.m_index1);
            if (collider0 == nullptr || collider1 == nullptr || collider0 == collider1)
                continue;
            // Bullet also reports points that are close but still apart. A trigger pair with just
            // such points gets no record and so counts as not touching, whereas a collision keeps
            // them with a positive separation.
            if (trigger && point.getDistance() > 0.0f)
                continue;
            // Bullet may list the two bodies in either order, so sorting by id gives the pair the
            // same key in each step. Ids 9 and 5 make the collider with id 5 `a`, with swap true.
            const bool swap = collider0->GetInstanceID() > collider1->GetInstanceID();
            Collider* a = swap ? collider1 : collider0;
            Collider* b = swap ? collider0 : collider1;
            const uint64_t key = PairKey(a, b);
            auto [it, inserted] = m_current.try_emplace(key);
            if (inserted)
            {
                if (m_recordCount == m_records.size())
                    m_records.emplace_back();
                PairRecord& record = m_records[m_recordCount];
                record.key = key;
                record.a.Reset(a);
                record.b.Reset(b);
                record.trigger = trigger;
                record.velocityA = velocityOf(a);
                record.velocityB = velocityOf(b);
                record.impulseOnA = Vector3::zero();
                record.points.clear();
                // The record is stored as an index because m_records may reallocate as further
                // pairs are added.
                it->second = PairState{record.a, record.b, trigger, static_cast<uint32_t>(m_recordCount)};
                m_currentKeys.push_back(key);
                ++m_recordCount;
            }
            if (trigger)
                continue;
            PairRecord& record = m_records[it->second.record];
            // Bullet's normal points from body1 towards body0.
            const Vector3 normalOn0 = FromBullet(point.m_normalWorldOnB);
            // The normal must point towards `a`. When `a` is the collider of body1, Bullet's
            // direction is the opposite one and is negated.
            const Vector3 normal = swap ? -normalOn0 : normalOn0;
            ContactPoint contact;
            contact.point = FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            contact.normal = normal;
            contact.separation = point.getDistance();
            contact.thisCollider = a;
            contact.otherCollider = b;
            record.points.push_back(contact);
            // Sums the normal impulses over the pair's points; friction impulses are not included.
            // Two points with normal (0, 1, 0) and impulses 2 and 3 give (0, 5, 0).
            record.impulseOnA += normal * point.getAppliedImpulse();
        }
    }
}

void PhysicsWorldImpl::DispatchEvents()
{
    // Exits first: a pair that ended, or changed between contact and trigger.
    for (uint64_t key : m_previousKeys)
    {
        // The key list and the map are filled and swapped together, so the lookup can't miss.
        // Walking the list also keeps events in the order pairs were found instead of hash order.
        const PairState& previous = m_previous.at(key);
        auto current = m_current.find(key);
        // A pair that still touches but has become a trigger fails this test: it gets
        // OnCollisionExit here and, since `stays` is false below, OnTriggerEnter afterwards.
        if (current != m_current.end() && current->second.trigger == previous.trigger)
            continue;
        PairRecord exit;
        exit.a = previous.a;
        exit.b = previous.b;
        exit.trigger = previous.trigger;
        Send(EventKind::EXIT, exit, &previous);
    }
    for (size_t i = 0; i < m_recordCount; ++i)
    {
        const PairRecord& record = m_records[i];
        auto previous = m_previous.find(record.key);
        const bool stays = previous != m_previous.end() && previous->second.trigger == record.trigger;
        Send(stays ? EventKind::STAY : EventKind::ENTER, record, nullptr);
    }
    // The swap makes this step's pairs the baseline for the next one. The old tables keep their
    // storage and are cleared when GatherPairs runs again.
    m_previous.swap(m_current);
    m_previousKeys.swap(m_currentKeys);
}

void PhysicsWorldImpl::Send(EventKind kind, const PairRecord& record, const PairState* exitState)
{
    Collider* a = record.a.Get();
    Collider* b = record.b.Get();
    if (a == nullptr || b == nullptr)
        return;
    if (record.trigger)
    {
        SendToSide(kind, true, a, b, nullptr);
        // The callbacks just run may have destroyed either collider, so both are fetched again
        // before the other side is told.
        a = record.a.Get();
        b = record.b.Get();
        if (a != nullptr && b != nullptr)
            SendToSide(kind, true, b, a, nullptr);
        return;
    }
    Vector3 velocityA = record.velocityA;
    Vector3 velocityB = record.velocityB;
    // An exit record carries no gathered velocities, so the bodies' present ones are used. Its
    // contact list is empty too.
    if (exitState != nullptr)
    {
        Rigidbody* bodyA = a->attachedRigidbody();
        Rigidbody* bodyB = b->attachedRigidbody();
        velocityA = bodyA != nullptr ? bodyA->velocity() : Vector3::zero();
        velocityB = bodyB != nullptr ? bodyB->velocity() : Vector3::zero();
    }
    Collision collision;
    collision.collider = b;
    collision.rigidbody = b->attachedRigidbody();
    collision.gameObject = b->gameObject();
    collision.transform = b->transform();
    // Motion of the other collider as seen from the receiver: if `a` moves at (2, 0, 0) and `b`
    // rests, `a` is told (-2, 0, 0) and `b`, further down, (2, 0, 0).
    collision.relativeVelocity = velocityB - velocityA;
    collision.impulse = record.impulseOnA;
    // The span borrows the record's storage, so a behaviour that wants the contacts after its
    // callback returns has to copy them.
    collision.contacts = std::span<const ContactPoint>(record.points.data(), record.points.size());
    SendToSide(kind, false, a, b, &collision);

    a = record.a.Get();
    b = record.b.Get();
    if (a == nullptr || b == nullptr)
        return;
    m_flipped.clear();
    for (const ContactPoint& point : record.points)
    {
        ContactPoint flipped = point;
        // The second side gets mirrored copies, leaving the record as seen from `a`: the normal
        // now points towards `b`, and the impulse below is negated to match.
        flipped.normal = -point.normal;
        flipped.thisCollider = b;
        flipped.otherCollider = a;
        m_flipped.push_back(flipped);
    }
    collision.collider = a;
    collision.rigidbody = a->attachedRigidbody();
    collision.gameObject = a->gameObject();
    collision.transform = a->transform();
    collision.relativeVelocity = velocityA - velocityB;
    collision.impulse = -record.impulseOnA;
    collision.contacts = std::span<const ContactPoint>(m_flipped.data(), m_flipped.size());
    SendToSide(kind, false, b, a, &collision);
}

void PhysicsWorldImpl::SendToSide(EventKind kind, bool trigger, Collider* self, Collider* other,
                                  const Collision* collision)
{
    // A snapshot: callbacks may add, remove or destroy components.
    const size_t first = m_receivers.size();
    if (ColliderProxy* proxy = self->m_proxy)
    {
        if (!ListensCurrent(proxy))
        {
            RefreshListens(proxy);
            // The body's mask must follow its solid's, or GatherPairs would go on filtering the
            // body's manifolds by the old one.
            if (proxy->owner != nullptr)
                RefreshBodyListens(proxy->owner);
        }
        m_receivers.insert(m_receivers.end(), proxy->receivers.begin(), proxy->receivers.end());
    }
    else
    {
        // Left the simulation during this report (disabled by a callback).
        const GameObject* object = self->gameObject();
        // Without a proxy there is no cache to read, so receivers are collected afresh in the same
        // order: the collider's own object, then its body's if that is a different one.
        CollectReceivers(object, m_receivers);
        Rigidbody* body = self->attachedRigidbody();
        if (body != nullptr && body->gameObject() != object)
            CollectReceivers(body->gameObject(), m_receivers);
    }
    const uint8_t wanted = trigger ? Behaviour::HAS_TRIGGER : Behaviour::HAS_COLLISION;
    const Ref<Collider> otherRef(other);
    for (size_t i = first; i < m_receivers.size(); ++i)
    {
        Behaviour* behaviour = m_receivers[i].Get();
        // Checked before each callback, because an earlier one may have destroyed the other
        // collider and left `other` dangling. The remaining receivers then hear nothing.
        if (otherRef.Get() == nullptr)
            break;
        // Tested at call time, so a behaviour destroyed or disabled by an earlier callback in this
        // loop is skipped.
        if (behaviour == nullptr || (behaviour->callbackMask() & wanted) == 0 ||
            !behaviour->isActiveAndEnabled())
            continue;
        if (trigger)
        {
            if (kind == EventKind::ENTER)
                behaviour->OnTriggerEnter(other);
            else if (kind == EventKind::STAY)
                behaviour->OnTriggerStay(other);
            else
                behaviour->OnTriggerExit(other);
        }
        else
        {
            if (kind == EventKind::ENTER)
                behaviour->OnCollisionEnter(*collision);
            else if (kind == EventKind::STAY)
                behaviour->OnCollisionStay(*collision);
            else
                behaviour->OnCollisionExit(*collision);
        }
    }
    m_receivers.resize(first);
}

} // namespace engine
