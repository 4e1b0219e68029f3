/*
 * Keeps Bullet's objects in step with the engine's bodies, colliders and transforms. Registration
 * gives each Rigidbody and Collider a proxy; a solid collider under a body becomes part of that
 * body's shape, while triggers and static colliders get a collision object of their own. Changed
 * objects are listed, and Flush works the lists off: pending statics, then colliders, then bodies,
 * since a collider may mark its body for rebuilding. In the other direction, CollectAwake lists
 * Bullet's active bodies and WriteBack copies their poses to the transforms, with m_writing muting
 * the change notices this causes.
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
#include <utility>

namespace engine {

namespace {

// Hull margins pad the shape outwards; keep them small so hulls stay true.
constexpr float HULL_MARGIN = 0.01f;
constexpr float MIN_BOX_HALF_EXTENT = 1e-4f;
// Static colliders attached between two flushes that go into the broadphase in one piece: from a
// few hundred on, building their tree at once costs less than growing it leaf by leaf.
constexpr size_t BULK_STATIC_COLLIDERS = 256;
bool SameScale(const Vector3& a, const Vector3& b)
{
    return std::abs(a.x - b.x) <= 1e-6f && std::abs(a.y - b.y) <= 1e-6f && std::abs(a.z - b.z) <= 1e-6f;
}

// Origins may differ by up to a millionth of a unit, as 1e-12 is the squared distance. The dot
// product is taken by absolute value because q and -q are the same rotation.
bool SamePose(const btTransform& a, const btTransform& b)
{
    return (a.getOrigin() - b.getOrigin()).length2() <= 1e-12f &&
           std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1.0f) <= 1e-7f;
}

const PhysicsMaterial* MaterialOf(const Collider* collider)
{
    const PhysicsMaterial* material = collider->material().get();
    return material != nullptr ? material : &PhysicsMaterial::defaultMaterial();
}

// A btTransform made this way holds rotation and position alone, so scale is left out here and
// baked into the shapes by BuildShape.
btTransform PoseOf(const Transform* transform)
{
    return btTransform(ToBullet(transform->rotation()), ToBullet(transform->position()));
}

} // namespace

// ---------------------------------------------------------------- registration

BodyProxy* PhysicsWorldImpl::FindOwner(const Collider* collider) const
{
    // Starts at the collider's own object and climbs, so the nearest body wins: with bodies on a
    // root and on its child, a collider below the child belongs to the child. A body without a
    // proxy is passed over, so AddBody and RemoveBody set or clear m_proxy before they search.
    for (const Transform* t = collider->transform(); t != nullptr; t = t->parent())
    {
        for (Component* component : t->gameObject()->components())
        {
            auto* rigidbody = dynamic_cast<Rigidbody*>(component);
            if (rigidbody != nullptr && rigidbody->m_proxy != nullptr)
                return rigidbody->m_proxy;
        }
    }
    return nullptr;
}

void PhysicsWorldImpl::AddBody(Rigidbody* rigidbody)
{
    auto* proxy = new BodyProxy();
    proxy->rigidbody = rigidbody;
    proxy->layer = rigidbody->gameObject()->layer();
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody->m_mass, nullptr, m_emptyShape.get());
    proxy->body = std::make_unique<btRigidBody>(info);
    proxy->body->setUserPointer(proxy);
    proxy->body->setUserIndex(PROXY_BODY);
    // A candidate for sleep below the threshold (m/s and rad/s); it sleeps after half a second under both.
    const float sleep = std::max(rigidbody->m_sleepThreshold, 0.0f);
    proxy->body->setSleepingThresholds(sleep, sleep);
    proxy->body->setCollisionFlags(proxy->body->getCollisionFlags() |
                                   btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    // RemoveBody saves both velocities, so a dynamic body that leaves the world and returns goes
    // on moving as before.
    if (!rigidbody->m_isKinematic)
    {
        proxy->body->setLinearVelocity(ToBullet(rigidbody->m_velocity));
        proxy->body->setAngularVelocity(ToBullet(rigidbody->m_angularVelocity));
    }
    proxy->index = m_bodies.size();
    m_bodies.push_back(proxy);
    rigidbody->m_proxy = proxy;
    rigidbody->WatchObject(true);
    Enlist(m_changedBodies, proxy, proxy->changedSlot);

    // Colliders of the sub-tree that move with this body from now on.
    std::vector<Collider*> colliders;
    rigidbody->gameObject()->GetComponentsInChildren(colliders);
    for (Collider* collider : colliders)
    {
        ColliderProxy* colliderProxy = collider->m_proxy;
        if (colliderProxy == nullptr)
            continue;
        // Colliders are attached anew only if their nearest body has changed; one below another
        // registered body in the sub-tree keeps its owner. Detach has to run while the old owner
        // is still set, since it takes the collider out of that owner's lists.
        BodyProxy* owner = FindOwner(collider);
        if (owner != colliderProxy->owner)
        {
            Detach(colliderProxy);
            colliderProxy->owner = owner;
            Attach(colliderProxy);
        }
    }
}

void PhysicsWorldImpl::RemoveBody(Rigidbody* rigidbody)
{
    BodyProxy* proxy = rigidbody->m_proxy;
    if (proxy == nullptr)
        return;
    rigidbody->m_velocity = FromBullet(proxy->body->getLinearVelocity());
    rigidbody->m_angularVelocity = FromBullet(proxy->body->getAngularVelocity());
    rigidbody->m_pendingAcceleration = Vector3::zero();
    rigidbody->m_pendingVelocityChange = Vector3::zero();
    RemoveBodyFromWorld(proxy);

    std::vector<ColliderProxy*> owned = proxy->solids;
    owned.insert(owned.end(), proxy->triggers.begin(), proxy->triggers.end());
    for (ColliderProxy* colliderProxy : owned)
        Detach(colliderProxy);
    // Cleared before FindOwner runs below, so the colliders go to the next body up the hierarchy,
    // or to none.
    rigidbody->m_proxy = nullptr;
    rigidbody->WatchObject(false);
    // Has to follow the Detach calls, which can mark the body dirty and so list it again; a proxy
    // left in a list would be visited after its deletion.
    Delist(m_changedBodies, proxy->changedSlot);
    Delist(m_awake, proxy->awakeSlot);
    Delist(m_forced, proxy->forcedSlot);
    m_bodies.back()->index = proxy->index;
    m_bodies[proxy->index] = m_bodies.back();
    m_bodies.pop_back();
    for (ColliderProxy* colliderProxy : owned)
    {
        colliderProxy->owner = FindOwner(colliderProxy->collider);
        Attach(colliderProxy);
    }
    delete proxy;
}

void PhysicsWorldImpl::BodyChanged(Rigidbody* rigidbody)
{
    if (rigidbody->m_proxy != nullptr)
        MarkDirty(rigidbody->m_proxy);
}

void PhysicsWorldImpl::MarkDirty(BodyProxy* body)
{
    body->dirty = true;
    Enlist(m_changedBodies, body, body->changedSlot);
}

void PhysicsWorldImpl::ObjectChanged(ColliderProxy* proxy)
{
    if (proxy->owner != nullptr && proxy->owner == m_writing)
        return;
    Enlist(m_changedColliders, proxy, proxy->changedSlot);
}

void PhysicsWorldImpl::ObjectChanged(BodyProxy* body)
{
    if (body != m_writing)
        Enlist(m_changedBodies, body, body->changedSlot);
}

void PhysicsWorldImpl::Wake(BodyProxy* body)
{
    // The argument forces activation; without it Bullet ignores the call for kinematic bodies.
    // Being in m_awake makes WriteBack look at the body.
    body->body->activate(true);
    Enlist(m_awake, body, body->awakeSlot);
}

void PhysicsWorldImpl::ForceAdded(BodyProxy* body)
{
    Enlist(m_forced, body, body->forcedSlot);
}

void PhysicsWorldImpl::AddCollider(Collider* collider)
{
    auto* proxy = new ColliderProxy();
    proxy->collider = collider;
    proxy->layer = collider->gameObject()->layer();
    proxy->owner = FindOwner(collider);
    proxy->index = m_colliders.size();
    m_colliders.push_back(proxy);
    collider->m_proxy = proxy;
    collider->WatchObject(true);
    // Looked at once in the next flush: its transform may have changed before it was watched.
    Enlist(m_changedColliders, proxy, proxy->changedSlot);
    Attach(proxy);
}

void PhysicsWorldImpl::RemoveCollider(Collider* collider)
{
    ColliderProxy* proxy = collider->m_proxy;
    if (proxy == nullptr)
        return;
    Detach(proxy);
    m_listeningColliders -= proxy->listens != 0 ? 1 : 0;
    collider->m_proxy = nullptr;
    collider->WatchObject(false);
    Delist(m_changedColliders, proxy->changedSlot);
    m_colliders.back()->index = proxy->index;
    m_colliders[proxy->index] = m_colliders.back();
    m_colliders.pop_back();
    delete proxy;
}

void PhysicsWorldImpl::ColliderChanged(Collider* collider)
{
    ColliderProxy* proxy = collider->m_proxy;
    if (proxy == nullptr)
        return;
    Detach(proxy);
    Attach(proxy);
}

void PhysicsWorldImpl::MaterialChanged(Collider* collider)
{
    ColliderProxy* proxy = collider->m_proxy;
    if (proxy == nullptr)
        return;
    proxy->material = MaterialOf(collider);
    if (proxy->owner != nullptr && proxy->owner->material != nullptr)
        proxy->owner->material = proxy->material;
}

// Bakes the scale into the shape. Sizes use its absolute value, while the centre and hull points
// keep the sign, so a mirrored object has them mirrored too. The shape stays null for a sphere or
// capsule radius of zero or less and for a hull of under four points; Attach then stops before
// giving the collider an object or a place in a body.
void PhysicsWorldImpl::BuildShape(ColliderProxy* proxy)
{
    ColliderShape shape;
    proxy->collider->GetShape(shape);
    const Vector3 scale = proxy->scale;
    const Vector3 size(std::abs(scale.x), std::abs(scale.y), std::abs(scale.z));
    proxy->offset = Vector3::Scale(shape.center, scale);
    proxy->shape.reset();
    switch (shape.kind)
    {
    case ColliderShape::Kind::BOX:
    {
        // Bullet wants half extents: an edge of 2 at scale 3 gives 3. A flat side is raised to the
        // minimum, so a zero edge becomes 0.0002 thick.
        const Vector3 half = Vector3::Scale(shape.size, size) * 0.5f;
        proxy->shape = std::make_unique<btBoxShape>(btVector3(
            std::max(std::abs(half.x), MIN_BOX_HALF_EXTENT), std::max(std::abs(half.y), MIN_BOX_HALF_EXTENT),
            std::max(std::abs(half.z), MIN_BOX_HALF_EXTENT)));
        break;
    }
    case ColliderShape::Kind::SPHERE:
    {
        const float radius = shape.radius * std::max({size.x, size.y, size.z});
        if (radius > 0.0f)
            proxy->shape = std::make_unique<btSphereShape>(radius);
        break;
    }
    case ColliderShape::Kind::CAPSULE:
    {
        const int axis = std::clamp(shape.direction, 0, 2);
        const float across = std::max(size[(axis + 1) % 3], size[(axis + 2) % 3]);
        const float radius = shape.radius * across;
        // Bullet's capsule height leaves out the caps. Radius 0.5 and height 2 along y at scale
        // (1, 2, 1) keep the radius at 0.5 and give a cylinder of 4 - 1 = 3. A height below twice
        // the radius is cut to 0, which leaves a sphere.
        const float cylinder = std::max(0.0f, shape.height * size[axis] - 2.0f * radius);
        if (radius <= 0.0f)
            break;
        if (axis == 0)
            proxy->shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
        else if (axis == 1)
            proxy->shape = std::make_unique<btCapsuleShape>(radius, cylinder);
        else
            proxy->shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        break;
    }
    case ColliderShape::Kind::CONVEX_MESH:
    {
        if (shape.points == nullptr || shape.points->size() < 4)
            break;
        auto hull = std::make_unique<btConvexHullShape>();
        hull->setMargin(HULL_MARGIN);
        for (const Vector3& point : *shape.points)
            hull->addPoint(ToBullet(Vector3::Scale(point, scale)), false);
        hull->recalcLocalAabb();
        proxy->shape = std::move(hull);
        break;
    }
    }
}

btTransform PhysicsWorldImpl::ColliderPose(const ColliderProxy* proxy) const
{
    const Transform* transform = proxy->collider->transform();
    const Quaternion rotation = transform->rotation();
    return btTransform(ToBullet(rotation), ToBullet(transform->position() + rotation * proxy->offset));
}

// Gives the collider's pose in the body's frame. It stays the same when body and children move
// together, which is how SyncCollider tells a shifted child from a moved body.
btTransform PhysicsWorldImpl::ChildPose(const BodyProxy* body, const ColliderProxy* proxy) const
{
    return PoseOf(body->rigidbody->transform()).inverse() * ColliderPose(proxy);
}

// Ends in one of three places: a solid under a body joins the body's solids and waits for
// RebuildBody, a trigger gets an object in the world at once, and a static collider gets an object
// but waits in m_pendingStatics. The owner must be set beforehand, as it decides the case.
void PhysicsWorldImpl::Attach(ColliderProxy* proxy)
{
    m_structureChanged = true;
    Collider* collider = proxy->collider;
    proxy->trigger = collider->m_isTrigger;
    proxy->material = MaterialOf(collider);
    proxy->scale = collider->transform()->lossyScale();
    RefreshListens(proxy);
    BuildShape(proxy);
    if (!proxy->shape)
        return;
    if (proxy->owner != nullptr && !proxy->trigger)
    {
        proxy->owner->solids.push_back(proxy);
        MarkDirty(proxy->owner);
        RefreshBodyListens(proxy->owner);
        return;
    }
    proxy->object = std::make_unique<btCollisionObject>();
    btCollisionObject* object = proxy->object.get();
    object->setCollisionShape(proxy->shape.get());
    object->setUserPointer(proxy);
    object->setUserIndex(PROXY_COLLIDER);
    if (proxy->trigger)
    {
        // Kinematic so that it joins no simulation island (it would keep
        // bodies resting inside it awake), and always awake itself.
        object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                  btCollisionObject::CF_KINEMATIC_OBJECT);
        object->forceActivationState(DISABLE_DEACTIVATION);
    }
    else
    {
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                  btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
        object->forceActivationState(ISLAND_SLEEPING);
    }
    const btTransform pose = ColliderPose(proxy);
    object->setWorldTransform(pose);
    object->setInterpolationWorldTransform(pose);
    if (proxy->owner == nullptr && !proxy->trigger)
    {
        // Static: joins the world with the others of its load, at the next flush.
        proxy->pendingIndex = static_cast<int>(m_pendingStatics.size());
        m_pendingStatics.push_back(proxy);
        return;
    }
    AddObjectToWorld(proxy);
    if (proxy->owner != nullptr)
        proxy->owner->triggers.push_back(proxy);
}

// Pass allowBulk only when a collider pass follows: the joinedInBulk mark would otherwise stay set
// and make a later sync skip a real move.
void PhysicsWorldImpl::AddPendingStatics(bool allowBulk)
{
    size_t count = 0;
    for (const ColliderProxy* proxy : m_pendingStatics)
        count += proxy != nullptr ? 1 : 0;
    // A big load goes into the static tree in one piece (see Broadphase), at the colliders' current
    // poses, so the pass that follows leaves them where they are; a few colliders go in one at a
    // time, as Bullet grows its trees.
    const bool bulk = allowBulk && count >= BULK_STATIC_COLLIDERS;
    if (bulk)
        m_broadphase->BeginStatics();
    for (ColliderProxy* proxy : m_pendingStatics)
    {
        if (proxy == nullptr)
            continue;
        proxy->pendingIndex = -1;
        if (bulk)
        {
            const btTransform pose = ColliderPose(proxy);
            proxy->object->setWorldTransform(pose);
            proxy->object->setInterpolationWorldTransform(pose);
            proxy->joinedInBulk = true;
        }
        AddObjectToWorld(proxy);
    }
    if (bulk)
        m_broadphase->EndStatics(*m_dynamics);
    m_pendingStatics.clear();
}

void PhysicsWorldImpl::AddObjectToWorld(ColliderProxy* proxy)
{
    // Bullet takes the filter group and mask when an object is added, so a new layer or matrix
    // means removing and adding it again, as SyncCollider and ReadjustAll do.
    m_dynamics->addCollisionObject(proxy->object.get(), LayerGroup(proxy->layer), LayerMask(proxy->layer));
}

// Undoes Attach, telling its cases apart by what the proxy holds: a pending index, an object of
// its own, or neither. The owner must still be the one it was attached to.
void PhysicsWorldImpl::Detach(ColliderProxy* proxy)
{
    m_structureChanged = true;
    BodyProxy* owner = proxy->owner;
    if (proxy->pendingIndex >= 0)
    {
        // Nulled rather than erased, so the pendingIndex of the others stays right.
        m_pendingStatics[static_cast<size_t>(proxy->pendingIndex)] = nullptr;
        proxy->pendingIndex = -1;
        proxy->object.reset();
    }
    else if (proxy->object)
    {
        m_dynamics->removeCollisionObject(proxy->object.get());
        proxy->object.reset();
        if (owner != nullptr)
            owner->triggers.erase(std::find(owner->triggers.begin(), owner->triggers.end(), proxy));
    }
    else if (owner != nullptr)
    {
        auto it = std::find(owner->solids.begin(), owner->solids.end(), proxy);
        if (it != owner->solids.end())
        {
            owner->solids.erase(it);
            RefreshBodyListens(owner);
            // The body must not point at the shape about to go; it is
            // rebuilt before the next step or query.
            RemoveBodyFromWorld(owner);
            owner->body->setCollisionShape(m_emptyShape.get());
            owner->compound.reset();
            MarkDirty(owner);
        }
    }
    proxy->shape.reset();
    proxy->childIndex = -1;
}

void PhysicsWorldImpl::AddBodyToWorld(BodyProxy* body)
{
    if (body->inWorld)
        return;
    m_structureChanged = true;
    m_dynamics->addRigidBody(body->body.get(), LayerGroup(body->layer), LayerMask(body->layer));
    // Bullet gives a dynamic body the world's gravity on adding unless it is flagged against that;
    // a flagged body would keep the gravity it had before, so it is zeroed here.
    if (!body->rigidbody->m_useGravity)
        body->body->setGravity(btVector3(0, 0, 0));
    body->inWorld = true;
}

void PhysicsWorldImpl::RemoveBodyFromWorld(BodyProxy* body)
{
    if (!body->inWorld)
        return;
    m_structureChanged = true;
    m_dynamics->removeRigidBody(body->body.get());
    body->inWorld = false;
}

// Takes the body out of the world, sets it up from the Rigidbody and its solids, and puts it back,
// because Bullet files a body by its flags and layers on adding. The pose comes from the
// transform. A dynamic body keeps its velocities, while a kinematic one has them zeroed.
void PhysicsWorldImpl::RebuildBody(BodyProxy* proxy)
{
    RemoveBodyFromWorld(proxy);
    Rigidbody* rigidbody = proxy->rigidbody;
    btRigidBody* body = proxy->body.get();
    proxy->compound.reset();

    btCollisionShape* shape = m_emptyShape.get();
    // Bullet places a body's shape at the body's origin, so a lone collider is used directly only
    // if it sits on the body's own object without an offset. A box with centre (0, 0.5, 0) at
    // scale (1, 2, 1) has the offset (0, 1, 0) and goes into a compound.
    const bool single = proxy->solids.size() == 1 &&
                        proxy->solids[0]->collider->gameObject() == rigidbody->gameObject() &&
                        proxy->solids[0]->offset.sqrMagnitude() <= 1e-12f;
    proxy->material = nullptr;
    if (single)
    {
        shape = proxy->solids[0]->shape.get();
        proxy->solids[0]->childIndex = -1;
        proxy->material = proxy->solids[0]->material;
    }
    else if (!proxy->solids.empty())
    {
        proxy->compound = std::make_unique<btCompoundShape>(true, static_cast<int>(proxy->solids.size()));
        for (size_t i = 0; i < proxy->solids.size(); ++i)
        {
            ColliderProxy* child = proxy->solids[i];
            child->childIndex = static_cast<int>(i);
            child->childPose = ChildPose(proxy, child);
            proxy->compound->addChildShape(child->childPose, child->shape.get());
        }
        shape = proxy->compound.get();
    }
    body->setCollisionShape(shape);

    int flags = body->getCollisionFlags();
    if (rigidbody->m_isKinematic)
    {
        // Zero mass makes Bullet flag the body as static; writing back the flags read earlier,
        // without the static bit, makes it kinematic instead.
        body->setMassProps(0.0f, btVector3(0, 0, 0));
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
        body->setCollisionFlags(flags);
        // Awake while it moves (the sync wakes it), asleep once it has stood still for the sleep
        // time: an awake kinematic body keeps everything resting on it awake.
        body->forceActivationState(ACTIVE_TAG);
        Wake(proxy);
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
    }
    else
    {
        const float mass = rigidbody->m_mass;
        // Without solid colliders there is no shape to take the inertia from, so the mass stands
        // in on each axis: mass 2 gives (2, 2, 2), and torque can still turn the body.
        btVector3 inertia(mass, mass, mass);
        if (shape != m_emptyShape.get())
            shape->calculateLocalInertia(mass, inertia);
        body->setMassProps(mass, inertia);
        body->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body->forceActivationState(ACTIVE_TAG);
        Wake(proxy);
    }
    body->setAngularFactor(rigidbody->m_freezeRotation ? 0.0f : 1.0f);
    body->setDamping(std::clamp(rigidbody->m_drag, 0.0f, 1.0f),
                     std::clamp(rigidbody->m_angularDrag, 0.0f, 1.0f));
    if (rigidbody->m_useGravity)
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (rigidbody->m_collisionDetectionMode == Rigidbody::CollisionDetectionMode::CONTINUOUS &&
        shape != m_emptyShape.get())
    {
        // Bullet sweeps a body only when one step moves it further than the threshold. A bounding
        // radius of 1 gives a threshold of 0.5 and a swept sphere of 0.4; the zeros in the other
        // branch switch sweeping off.
        btVector3 centre;
        btScalar radius = 0;
        shape->getBoundingSphere(centre, radius);
        body->setCcdMotionThreshold(radius * 0.5f);
        body->setCcdSweptSphereRadius(radius * 0.4f);
    }
    else
    {
        body->setCcdMotionThreshold(0.0f);
        body->setCcdSweptSphereRadius(0.0f);
    }
    const btTransform pose = PoseOf(rigidbody->transform());
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    // The inertia in world space depends on the rotation, so this comes after the pose is set.
    body->updateInertiaTensor();
    AddBodyToWorld(proxy);
    proxy->dirty = false;
}

// ---------------------------------------------------------------- sync

void PhysicsWorldImpl::ReadjustAll()
{
    // Collision objects are filed under the current masks right here; bodies are marked dirty and
    // get theirs when RebuildBody adds them again, later in the same flush.
    for (ColliderProxy* proxy : m_colliders)
    {
        if (proxy->object)
        {
            m_dynamics->removeCollisionObject(proxy->object.get());
            AddObjectToWorld(proxy);
        }
    }
    for (BodyProxy* body : m_bodies)
        MarkDirty(body);
}

void PhysicsWorldImpl::Flush()
{
    // Must come first: a waiting static has an object that Bullet does not know yet, and the steps
    // below remove, add or update objects as if they were in the world.
    AddPendingStatics(true);
    if (m_matrixDirty)
    {
        m_matrixDirty = false;
        ReadjustAll();
    }
    // Only what changed since the last flush; a sync may list more, which this pass takes too.
    m_synced.clear();
    for (size_t i = 0; i < m_changedColliders.size(); ++i)
    {
        ColliderProxy* proxy = m_changedColliders[i];
        if (proxy == nullptr)
            continue;
        // Reset before the sync, so a change it causes can list the proxy again at the end, where
        // the growing loop still reaches it.
        proxy->changedSlot = -1;
        SyncCollider(proxy);
    }
    m_changedColliders.clear();
    // Bodies come second because syncing a collider can detach or attach it and mark its body
    // dirty; the body is then rebuilt in this same flush.
    for (size_t i = 0; i < m_changedBodies.size(); ++i)
    {
        BodyProxy* body = m_changedBodies[i];
        if (body == nullptr)
            continue;
        body->changedSlot = -1;
        SyncBody(body);
    }
    m_changedBodies.clear();
    // After both passes: a body and its collider may share a transform.
    for (Transform* transform : m_synced)
        transform->ClearChanged();
    // Colliders that moved to another body or scale were attached again in this pass.
    AddPendingStatics(false);
}

void PhysicsWorldImpl::SyncCollider(ColliderProxy* proxy)
{
    if (!ListensCurrent(proxy))
    {
        RefreshListens(proxy);
        if (proxy->owner != nullptr)
            RefreshBodyListens(proxy->owner);
    }
    Transform* transform = proxy->collider->transform();
    const int layer = proxy->collider->gameObject()->layer();
    // Taken and cleared before the early returns, so the mark does not outlast this sync.
    const bool joinedInBulk = std::exchange(proxy->joinedInBulk, false);
    if (!transform->hasChanged() && layer == proxy->layer)
        return;
    m_synced.push_back(transform);
    const bool layerChanged = layer != proxy->layer;
    proxy->layer = layer;
    BodyProxy* owner = FindOwner(proxy->collider);
    // A new scale needs a new shape and a new owner a new place, so the collider is attached
    // again; a mere move gets by with the cheaper updates below.
    if (owner != proxy->owner || !SameScale(transform->lossyScale(), proxy->scale))
    {
        Detach(proxy);
        proxy->owner = owner;
        Attach(proxy);
        return;
    }
    if (proxy->object)
    {
        // It joined at its current pose, at the start of this pass.
        if (joinedInBulk && !layerChanged)
            return;
        if (layerChanged)
        {
            m_dynamics->removeCollisionObject(proxy->object.get());
            AddObjectToWorld(proxy);
        }
        const btTransform pose = ColliderPose(proxy);
        proxy->object->setWorldTransform(pose);
        proxy->object->setInterpolationWorldTransform(pose);
        m_dynamics->updateSingleAabb(proxy->object.get());
        proxy->object->activate();
    }
    else if (owner != nullptr && owner->compound && proxy->childIndex >= 0 && !owner->dirty)
    {
        // A dirty body is left out because RebuildBody works out its child poses anyway. If the
        // whole body moved, the relative pose is unchanged and nothing happens here; SyncBody
        // moves the body.
        const btTransform pose = ChildPose(owner, proxy);
        if (!SamePose(pose, proxy->childPose))
        {
            proxy->childPose = pose;
            owner->compound->updateChildTransform(proxy->childIndex, pose, true);
            Wake(owner);
        }
    }
}

void PhysicsWorldImpl::SyncBody(BodyProxy* proxy)
{
    // The body's object may have gained or lost behaviours that hear its colliders.
    for (const std::vector<ColliderProxy*>* parts : {&proxy->solids, &proxy->triggers})
    {
        for (ColliderProxy* part : *parts)
        {
            if (!ListensCurrent(part))
                RefreshListens(part);
        }
    }
    RefreshBodyListens(proxy);
    Rigidbody* rigidbody = proxy->rigidbody;
    Transform* transform = rigidbody->transform();
    const int layer = rigidbody->gameObject()->layer();
    if (layer != proxy->layer)
    {
        proxy->layer = layer;
        proxy->dirty = true;
    }
    if (proxy->dirty)
    {
        RebuildBody(proxy);
        m_synced.push_back(transform);
        return;
    }
    if (!transform->hasChanged())
        return;
    m_synced.push_back(transform);
    btRigidBody* body = proxy->body.get();
    const btTransform pose = PoseOf(transform);
    body->setWorldTransform(pose);
    // Kinematic bodies keep last step's pose there: the difference is
    // their velocity, which pushes what they move into.
    if (!rigidbody->m_isKinematic)
        body->setInterpolationWorldTransform(pose);
    Wake(proxy);
    // Moves the broadphase box now rather than at the next step, so queries before then find the
    // body in its new place.
    m_dynamics->updateSingleAabb(body);
}

void PhysicsWorldImpl::CollectAwake()
{
    for (BodyProxy* body : m_awake)
    {
        // A slot of -1 means not listed, so the old slots are reset before the list is filled
        // anew.
        if (body != nullptr)
            body->awakeSlot = -1;
    }
    m_awake.clear();
    const btAlignedObjectArray<btRigidBody*>& bodies = m_dynamics->getNonStaticRigidBodies();
    for (int i = 0; i < bodies.size(); ++i)
    {
        btRigidBody* body = bodies[i];
        if (body->isActive() && body->getUserIndex() == PROXY_BODY)
        {
            auto* proxy = static_cast<BodyProxy*>(body->getUserPointer());
            Enlist(m_awake, proxy, proxy->awakeSlot);
        }
    }
}

void PhysicsWorldImpl::WriteBack()
{
    for (BodyProxy* proxy : m_awake)
    {
        if (proxy == nullptr)
            continue;
        btRigidBody* body = proxy->body.get();
        if (!proxy->inWorld || proxy->rigidbody->m_isKinematic || !body->isActive())
            continue;
        Transform* transform = proxy->rigidbody->transform();
        const btTransform& pose = body->getWorldTransform();
        // Set just around the write: ObjectChanged then drops the notices for this body and its
        // colliders, which would otherwise send the same pose back at the next flush.
        m_writing = proxy;
        transform->SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
        m_writing = nullptr;
        transform->ClearChanged();
        for (ColliderProxy* child : proxy->solids)
            child->collider->transform()->ClearChanged();
        for (ColliderProxy* trigger : proxy->triggers)
        {
            // Triggers have objects of their own that Bullet does not move with the body, so they
            // are carried along by hand. Solids are part of the body's shape and need only their
            // changed mark cleared.
            const btTransform triggerPose = ColliderPose(trigger);
            trigger->object->setWorldTransform(triggerPose);
            trigger->object->setInterpolationWorldTransform(triggerPose);
            m_dynamics->updateSingleAabb(trigger->object.get());
            trigger->collider->transform()->ClearChanged();
        }
    }
}

} // namespace engine
