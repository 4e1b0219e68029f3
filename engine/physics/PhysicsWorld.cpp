#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Below this a body is a candidate for sleep (m/s and rad/s); it sleeps
// after two seconds under both.
constexpr float SLEEP_LINEAR_THRESHOLD = 0.2f;
constexpr float SLEEP_ANGULAR_THRESHOLD = 0.2f;
// Hull margins pad the shape outwards; keep them small so hulls stay true.
constexpr float HULL_MARGIN = 0.01f;
constexpr float MIN_BOX_HALF_EXTENT = 1e-4f;

bool SameScale(const Vector3& a, const Vector3& b)
{
    return std::abs(a.x - b.x) <= 1e-6f && std::abs(a.y - b.y) <= 1e-6f && std::abs(a.z - b.z) <= 1e-6f;
}

bool SamePose(const btTransform& a, const btTransform& b)
{
    return (a.getOrigin() - b.getOrigin()).length2() <= 1e-12f &&
           std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1.0f) <= 1e-7f;
}

btTransform PoseOf(const Transform* transform)
{
    return btTransform(ToBullet(transform->rotation()), ToBullet(transform->position()));
}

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
        out.emplace_back(behaviour);
        listens |= mask;
    }
    return listens;
}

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

// Which body an object moves with, and the layer its collisions use.
void Describe(const btCollisionObject* object, const BodyProxy*& body, int& layer)
{
    body = nullptr;
    layer = 0;
    if (object->getUserIndex() == PROXY_BODY)
    {
        body = static_cast<const BodyProxy*>(object->getUserPointer());
        layer = body->layer;
    }
    else if (object->getUserIndex() == PROXY_COLLIDER)
    {
        const auto* proxy = static_cast<const ColliderProxy*>(object->getUserPointer());
        body = proxy->owner;
        layer = proxy->layer;
    }
}

// Pairs worth testing: at least one side moves with a body, the sides are
// not parts of one body, and the collision matrix allows their layers.
class PairFilter : public btOverlapFilterCallback
{
public:
    explicit PairFilter(const PhysicsWorldImpl& impl) : m_impl(impl) {}

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override
    {
        const BodyProxy* body0 = nullptr;
        const BodyProxy* body1 = nullptr;
        int layer0 = 0;
        int layer1 = 0;
        Describe(static_cast<const btCollisionObject*>(proxy0->m_clientObject), body0, layer0);
        Describe(static_cast<const btCollisionObject*>(proxy1->m_clientObject), body1, layer1);
        if (body0 == nullptr && body1 == nullptr)
            return false;
        if (body0 == body1)
            return false;
        return m_impl.LayersCollide(layer0, layer1);
    }

private:
    const PhysicsWorldImpl& m_impl;
};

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
        return object->getUserIndex() == PROXY_BODY;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = m_impl.Resolve(result.m_collisionObject, child);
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
            return m_closestHitFraction;
        }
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

// ---------------------------------------------------------------- PhysicsWorld

PhysicsWorld::PhysicsWorld(World& world) : m_impl(std::make_unique<PhysicsWorldImpl>(world)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::OnFixedStep(float step)
{
    m_impl->Step(step);
}

void PhysicsWorld::OnWorldShutdown()
{
    m_impl->Shutdown();
}

PhysicsWorld& PhysicsWorld::Current()
{
    return World::Current().System<PhysicsWorld>();
}

// ---------------------------------------------------------------- set-up

PhysicsWorldImpl::PhysicsWorldImpl(World&)
{
    m_configuration = std::make_unique<btDefaultCollisionConfiguration>();
    m_dispatcher = std::make_unique<btCollisionDispatcher>(m_configuration.get());
    m_broadphase = std::make_unique<btDbvtBroadphase>();
    m_solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m_dynamics = std::make_unique<btDiscreteDynamicsWorld>(m_dispatcher.get(), m_broadphase.get(),
                                                           m_solver.get(), m_configuration.get());
    m_dynamics->setGravity(ToBullet(m_gravity));
    // Static objects are updated by hand when they move.
    m_dynamics->setForceUpdateAllAabbs(false);
    m_filter = std::make_unique<PairFilter>(*this);
    m_broadphase->getOverlappingPairCache()->setOverlapFilterCallback(m_filter.get());
    m_emptyShape = std::make_unique<btEmptyShape>();
    m_layerMatrix.fill(0xFFFFFFFFu);
}

PhysicsWorldImpl::~PhysicsWorldImpl()
{
    // Components normally leave before the world does; cut any that remain.
    for (ColliderProxy* proxy : m_colliders)
    {
        if (proxy->object)
            m_dynamics->removeCollisionObject(proxy->object.get());
        proxy->collider->m_proxy = nullptr;
        proxy->collider->m_physics = nullptr;
        delete proxy;
    }
    for (BodyProxy* body : m_bodies)
    {
        RemoveBodyFromWorld(body);
        body->rigidbody->m_proxy = nullptr;
        body->rigidbody->m_physics = nullptr;
        delete body;
    }
}

// ---------------------------------------------------------------- registration

BodyProxy* PhysicsWorldImpl::FindOwner(const Collider* collider) const
{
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
    proxy->body->setSleepingThresholds(SLEEP_LINEAR_THRESHOLD, SLEEP_ANGULAR_THRESHOLD);
    if (!rigidbody->m_isKinematic)
    {
        proxy->body->setLinearVelocity(ToBullet(rigidbody->m_velocity));
        proxy->body->setAngularVelocity(ToBullet(rigidbody->m_angularVelocity));
    }
    proxy->index = m_bodies.size();
    m_bodies.push_back(proxy);
    rigidbody->m_proxy = proxy;

    // Colliders of the sub-tree that move with this body from now on.
    std::vector<Collider*> colliders;
    rigidbody->gameObject()->GetComponentsInChildren(colliders);
    for (Collider* collider : colliders)
    {
        ColliderProxy* colliderProxy = collider->m_proxy;
        if (colliderProxy == nullptr)
            continue;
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
    rigidbody->m_proxy = nullptr;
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
        rigidbody->m_proxy->dirty = true;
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
    Attach(proxy);
}

void PhysicsWorldImpl::RemoveCollider(Collider* collider)
{
    ColliderProxy* proxy = collider->m_proxy;
    if (proxy == nullptr)
        return;
    Detach(proxy);
    collider->m_proxy = nullptr;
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

btTransform PhysicsWorldImpl::ChildPose(const BodyProxy* body, const ColliderProxy* proxy) const
{
    return PoseOf(body->rigidbody->transform()).inverse() * ColliderPose(proxy);
}

void PhysicsWorldImpl::Attach(ColliderProxy* proxy)
{
    Collider* collider = proxy->collider;
    proxy->trigger = collider->m_isTrigger;
    proxy->scale = collider->transform()->lossyScale();
    RefreshListens(proxy);
    BuildShape(proxy);
    if (!proxy->shape)
        return;
    if (proxy->owner != nullptr && !proxy->trigger)
    {
        proxy->owner->solids.push_back(proxy);
        proxy->owner->dirty = true;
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
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        object->forceActivationState(ISLAND_SLEEPING);
    }
    const btTransform pose = ColliderPose(proxy);
    object->setWorldTransform(pose);
    object->setInterpolationWorldTransform(pose);
    AddObjectToWorld(proxy);
    if (proxy->owner != nullptr)
        proxy->owner->triggers.push_back(proxy);
}

void PhysicsWorldImpl::AddObjectToWorld(ColliderProxy* proxy)
{
    // Groups are unused: PairFilter decides every pair.
    m_dynamics->addCollisionObject(proxy->object.get(), btBroadphaseProxy::DefaultFilter,
                                   btBroadphaseProxy::AllFilter);
}

void PhysicsWorldImpl::Detach(ColliderProxy* proxy)
{
    BodyProxy* owner = proxy->owner;
    if (proxy->object)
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
            owner->dirty = true;
        }
    }
    proxy->shape.reset();
    proxy->childIndex = -1;
}

void PhysicsWorldImpl::AddBodyToWorld(BodyProxy* body)
{
    if (body->inWorld)
        return;
    m_dynamics->addRigidBody(body->body.get(), btBroadphaseProxy::DefaultFilter,
                             btBroadphaseProxy::AllFilter);
    if (!body->rigidbody->m_useGravity)
        body->body->setGravity(btVector3(0, 0, 0));
    body->inWorld = true;
}

void PhysicsWorldImpl::RemoveBodyFromWorld(BodyProxy* body)
{
    if (!body->inWorld)
        return;
    m_dynamics->removeRigidBody(body->body.get());
    body->inWorld = false;
}

void PhysicsWorldImpl::RebuildBody(BodyProxy* proxy)
{
    RemoveBodyFromWorld(proxy);
    Rigidbody* rigidbody = proxy->rigidbody;
    btRigidBody* body = proxy->body.get();
    proxy->compound.reset();

    btCollisionShape* shape = m_emptyShape.get();
    const bool single = proxy->solids.size() == 1 &&
                        proxy->solids[0]->collider->gameObject() == rigidbody->gameObject() &&
                        proxy->solids[0]->offset.sqrMagnitude() <= 1e-12f;
    if (single)
    {
        shape = proxy->solids[0]->shape.get();
        proxy->solids[0]->childIndex = -1;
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
        body->setMassProps(0.0f, btVector3(0, 0, 0));
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
        body->setCollisionFlags(flags);
        body->forceActivationState(DISABLE_DEACTIVATION);
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
    }
    else
    {
        const float mass = rigidbody->m_mass;
        btVector3 inertia(mass, mass, mass);
        if (shape != m_emptyShape.get())
            shape->calculateLocalInertia(mass, inertia);
        body->setMassProps(mass, inertia);
        body->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body->forceActivationState(ACTIVE_TAG);
        body->activate(true);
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
    body->updateInertiaTensor();
    AddBodyToWorld(proxy);
    proxy->dirty = false;
}

// ---------------------------------------------------------------- listeners

void PhysicsWorldImpl::RefreshListens(ColliderProxy* proxy)
{
    const GameObject* object = proxy->collider->gameObject();
    const GameObject* owner = ListenOwnerOf(proxy);
    proxy->receivers.clear();
    proxy->listens = CollectReceivers(object, proxy->receivers);
    if (owner != nullptr)
        proxy->listens |= CollectReceivers(owner, proxy->receivers);
    proxy->listenOwner = owner;
    proxy->listenVersion = object->componentVersion();
    proxy->listenOwnerVersion = owner != nullptr ? owner->componentVersion() : 0;
}

bool PhysicsWorldImpl::ListensCurrent(const ColliderProxy* proxy) const
{
    const GameObject* owner = ListenOwnerOf(proxy);
    return owner == proxy->listenOwner &&
           proxy->collider->gameObject()->componentVersion() == proxy->listenVersion &&
           (owner == nullptr || owner->componentVersion() == proxy->listenOwnerVersion);
}

void PhysicsWorldImpl::RefreshBodyListens(BodyProxy* body)
{
    body->listens = 0;
    for (const ColliderProxy* solid : body->solids)
        body->listens |= solid->listens;
}

uint8_t PhysicsWorldImpl::ListensOf(const btCollisionObject* object)
{
    if (object->getUserIndex() == PROXY_BODY)
        return static_cast<const BodyProxy*>(object->getUserPointer())->listens;
    if (object->getUserIndex() == PROXY_COLLIDER)
        return static_cast<const ColliderProxy*>(object->getUserPointer())->listens;
    return 0;
}

// ---------------------------------------------------------------- sync

void PhysicsWorldImpl::ReadjustAll()
{
    for (ColliderProxy* proxy : m_colliders)
    {
        if (proxy->object)
        {
            m_dynamics->removeCollisionObject(proxy->object.get());
            AddObjectToWorld(proxy);
        }
    }
    for (BodyProxy* body : m_bodies)
        body->dirty = true;
}

void PhysicsWorldImpl::Flush()
{
    if (m_matrixDirty)
    {
        m_matrixDirty = false;
        ReadjustAll();
    }
    m_synced.clear();
    for (size_t i = 0; i < m_colliders.size(); ++i)
    {
        ColliderProxy* proxy = m_colliders[i];
        if (!ListensCurrent(proxy))
        {
            RefreshListens(proxy);
            if (proxy->owner != nullptr)
                RefreshBodyListens(proxy->owner);
        }
        Transform* transform = proxy->collider->transform();
        const int layer = proxy->collider->gameObject()->layer();
        if (!transform->hasChanged && layer == proxy->layer)
            continue;
        m_synced.push_back(transform);
        const bool layerChanged = layer != proxy->layer;
        proxy->layer = layer;
        BodyProxy* owner = FindOwner(proxy->collider);
        if (owner != proxy->owner || !SameScale(transform->lossyScale(), proxy->scale))
        {
            Detach(proxy);
            proxy->owner = owner;
            Attach(proxy);
            continue;
        }
        if (proxy->object)
        {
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
            const btTransform pose = ChildPose(owner, proxy);
            if (!SamePose(pose, proxy->childPose))
            {
                proxy->childPose = pose;
                owner->compound->updateChildTransform(proxy->childIndex, pose, true);
                owner->body->activate(true);
            }
        }
    }
    for (BodyProxy* proxy : m_bodies)
    {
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
            continue;
        }
        if (!transform->hasChanged)
            continue;
        m_synced.push_back(transform);
        btRigidBody* body = proxy->body.get();
        const btTransform pose = PoseOf(transform);
        body->setWorldTransform(pose);
        // Kinematic bodies keep last step's pose there: the difference is
        // their velocity, which pushes what they move into.
        if (!rigidbody->m_isKinematic)
            body->setInterpolationWorldTransform(pose);
        body->activate(true);
        m_dynamics->updateSingleAabb(body);
    }
    for (Transform* transform : m_synced)
        transform->hasChanged = false;
}

void PhysicsWorldImpl::WriteBack()
{
    for (BodyProxy* proxy : m_bodies)
    {
        btRigidBody* body = proxy->body.get();
        if (!proxy->inWorld || proxy->rigidbody->m_isKinematic || !body->isActive())
            continue;
        Transform* transform = proxy->rigidbody->transform();
        const btTransform& pose = body->getWorldTransform();
        transform->SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
        transform->hasChanged = false;
        for (ColliderProxy* child : proxy->solids)
            child->collider->transform()->hasChanged = false;
        for (ColliderProxy* trigger : proxy->triggers)
        {
            const btTransform triggerPose = ColliderPose(trigger);
            trigger->object->setWorldTransform(triggerPose);
            trigger->object->setInterpolationWorldTransform(triggerPose);
            m_dynamics->updateSingleAabb(trigger->object.get());
            trigger->collider->transform()->hasChanged = false;
        }
    }
}

// ---------------------------------------------------------------- stepping

void PhysicsWorldImpl::Step(float step)
{
    if (m_shutdown || !(step > 0.0f))
        return;
    Flush();
    for (BodyProxy* proxy : m_bodies)
    {
        Rigidbody* rigidbody = proxy->rigidbody;
        btRigidBody* body = proxy->body.get();
        const Vector3 change = rigidbody->m_pendingAcceleration * step + rigidbody->m_pendingVelocityChange;
        rigidbody->m_pendingAcceleration = Vector3::zero();
        rigidbody->m_pendingVelocityChange = Vector3::zero();
        if (!rigidbody->m_isKinematic && change.sqrMagnitude() > 0.0f)
        {
            body->setLinearVelocity(body->getLinearVelocity() + ToBullet(change));
            body->activate(true);
        }
        proxy->preStepVelocity = body->getLinearVelocity();
    }
    m_dynamics->stepSimulation(step, 0, step);
    WriteBack();
    GatherPairs();
    DispatchEvents();
}

void PhysicsWorldImpl::GatherPairs()
{
    m_current.clear();
    m_currentKeys.clear();
    m_recordCount = 0;
    auto velocityOf = [](const Collider* collider) {
        const BodyProxy* owner = collider->m_proxy != nullptr ? collider->m_proxy->owner : nullptr;
        if (owner == nullptr)
            return Vector3::zero();
        return FromBullet(owner->rigidbody->m_isKinematic ? owner->body->getLinearVelocity()
                                                          : owner->preStepVelocity);
    };
    const int manifolds = m_dispatcher->getNumManifolds();
    for (int m = 0; m < manifolds; ++m)
    {
        const btPersistentManifold* manifold = m_dispatcher->getManifoldByIndexInternal(m);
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
        if (((ListensOf(object0) | ListensOf(object1)) & wanted) == 0)
            continue;
        for (int i = 0; i < count; ++i)
        {
            const btManifoldPoint& point = manifold->getContactPoint(i);
            Collider* collider0 = Resolve(object0, point.m_index0);
            Collider* collider1 = Resolve(object1, point.m_index1);
            if (collider0 == nullptr || collider1 == nullptr || collider0 == collider1)
                continue;
            if (trigger && point.getDistance() > 0.0f)
                continue;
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
                it->second = PairState{record.a, record.b, trigger, static_cast<uint32_t>(m_recordCount)};
                m_currentKeys.push_back(key);
                ++m_recordCount;
            }
            if (trigger)
                continue;
            PairRecord& record = m_records[it->second.record];
            // Bullet's normal points from body1 towards body0.
            const Vector3 normalOn0 = FromBullet(point.m_normalWorldOnB);
            const Vector3 normal = swap ? -normalOn0 : normalOn0;
            ContactPoint contact;
            contact.point = FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            contact.normal = normal;
            contact.separation = point.getDistance();
            contact.thisCollider = a;
            contact.otherCollider = b;
            record.points.push_back(contact);
            record.impulseOnA += normal * point.getAppliedImpulse();
        }
    }
}

void PhysicsWorldImpl::DispatchEvents()
{
    // Exits first: a pair that ended, or changed between contact and trigger.
    for (uint64_t key : m_previousKeys)
    {
        const PairState& previous = m_previous.at(key);
        auto current = m_current.find(key);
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
        a = record.a.Get();
        b = record.b.Get();
        if (a != nullptr && b != nullptr)
            SendToSide(kind, true, b, a, nullptr);
        return;
    }
    Vector3 velocityA = record.velocityA;
    Vector3 velocityB = record.velocityB;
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
    collision.relativeVelocity = velocityB - velocityA;
    collision.impulse = record.impulseOnA;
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
            if (proxy->owner != nullptr)
                RefreshBodyListens(proxy->owner);
        }
        m_receivers.insert(m_receivers.end(), proxy->receivers.begin(), proxy->receivers.end());
    }
    else
    {
        // Left the simulation during this report (disabled by a callback).
        const GameObject* object = self->gameObject();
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
        if (otherRef.Get() == nullptr)
            break;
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

// ---------------------------------------------------------------- settings

void PhysicsWorldImpl::SetGravity(const Vector3& value)
{
    m_gravity = value;
    m_dynamics->setGravity(ToBullet(value));
    for (BodyProxy* body : m_bodies)
        body->body->activate(true);
}

void PhysicsWorldImpl::IgnoreLayerCollision(int layer1, int layer2, bool ignore)
{
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31)
    {
        Log::Error("IgnoreLayerCollision: layers must be between 0 and 31");
        return;
    }
    const uint32_t bit1 = 1u << layer1;
    const uint32_t bit2 = 1u << layer2;
    auto& row1 = m_layerMatrix[static_cast<size_t>(layer1)];
    auto& row2 = m_layerMatrix[static_cast<size_t>(layer2)];
    row1 = ignore ? (row1 & ~bit2) : (row1 | bit2);
    row2 = ignore ? (row2 & ~bit1) : (row2 | bit1);
    m_matrixDirty = true;
}

bool PhysicsWorldImpl::GetIgnoreLayerCollision(int layer1, int layer2) const
{
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31)
        return false;
    return !LayersCollide(layer1, layer2);
}

} // namespace engine
