#pragma once

// Private to engine/physics: the Bullet side of the simulation. Never
// include this outside the module.

#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Broadphase.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactDispatcher.h"
#include "engine/physics/RaycastHit.h"

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Behaviour;
class Collider;
class GameObject;
class PhysicsMaterial;
class Rigidbody;
class Transform;
class World;

inline btVector3 ToBullet(const Vector3& v)
{
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(const Quaternion& q)
{
    return {q.x, q.y, q.z, q.w};
}
inline Vector3 FromBullet(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}
inline Quaternion FromBullet(const btQuaternion& q)
{
    return {q.x(), q.y(), q.z(), q.w()};
}

struct BodyProxy;

// What a btCollisionObject's user index says its user pointer is.
enum ProxyKind : int
{
    PROXY_BODY = 1,
    PROXY_COLLIDER = 2,
};

// A registered (live) collider. Solid colliders of a body are shapes of the
// body; static and trigger colliders have a collision object of their own.
struct ColliderProxy
{
    Collider* collider = nullptr;
    BodyProxy* owner = nullptr;
    std::unique_ptr<btCollisionShape> shape; // null when the geometry is degenerate
    std::unique_ptr<btCollisionObject> object;
    bool trigger = false;
    int childIndex = -1; // in the owner's compound
    btTransform childPose = btTransform::getIdentity();
    Vector3 scale;  // world scale the shape was built with
    Vector3 offset; // scaled centre, in the object's rotated frame
    int layer = 0;
    // The collider's material, or the default one: what every new contact point reads.
    const PhysicsMaterial* material = nullptr;
    size_t index = 0;          // in PhysicsWorldImpl::m_colliders
    int pendingIndex = -1;     // in PhysicsWorldImpl::m_pendingStatics while waiting to join the world
    int changedSlot = -1;      // in PhysicsWorldImpl::m_changedColliders while listed
    bool joinedInBulk = false; // joined at the start of the current flush, at its current pose
    // Who hears this collider's contacts: the behaviours of its object and
    // of its body's object, and the contact callbacks (Behaviour::HAS_COLLISION,
    // HAS_TRIGGER) they override between them. Valid while both objects'
    // component versions match the ones recorded here.
    std::vector<Ref<Behaviour>> receivers;
    uint8_t listens = 0;
    const GameObject* listenOwner = nullptr;
    uint32_t listenVersion = 0;
    uint32_t listenOwnerVersion = 0;
};

struct BodyProxy
{
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderProxy*> solids;
    std::vector<ColliderProxy*> triggers;
    btVector3 preStepVelocity{0, 0, 0};
    // The material of the body's one solid when it is the body's whole shape (no compound), or null.
    const PhysicsMaterial* material = nullptr;
    int layer = 0;
    // The step whose start recorded preStepVelocity; a body asleep at a step's start stood still.
    uint64_t preStepStamp = 0;
    bool dirty = true;
    bool inWorld = false;
    uint8_t listens = 0; // what the solids' receivers listen for, together
    size_t index = 0;    // in PhysicsWorldImpl::m_bodies
    // Slots in PhysicsWorldImpl's lists of changed, awake and pushed bodies while listed.
    int changedSlot = -1;
    int awakeSlot = -1;
    int forcedSlot = -1;
};

// The lists of proxies that need a look: each proxy at most once, leaving in constant time (its
// entry turns null). `slot` is the proxy's own record of its place, -1 when not listed.
template <typename T> void Enlist(std::vector<T*>& list, T* proxy, int& slot)
{
    if (slot >= 0)
        return;
    slot = static_cast<int>(list.size());
    list.push_back(proxy);
}
template <typename T> void Delist(std::vector<T*>& list, int& slot)
{
    if (slot < 0)
        return;
    list[static_cast<size_t>(slot)] = nullptr;
    slot = -1;
}

class PhysicsWorldImpl;

// Bullet's contact-added callback: every contact point the narrowphase finds gets the friction and
// bounciness of the two colliders' materials. Objects opt in with CF_CUSTOM_MATERIAL_CALLBACK.
bool CombineContactMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int part0,
                             int index0, const btCollisionObjectWrapper* wrapper1, int part1, int index1);

// The broadphase filter of a world: pairs worth testing have layers the collision matrix lets
// collide (read from the proxies' filter group and mask), at least one side that moves with a
// body, and sides that are not parts of one body.
std::unique_ptr<btOverlapFilterCallback> MakePairFilter();

// The Bullet side of one PhysicsWorld, in three files: PhysicsBodies.cpp (bodies and colliders
// registered, shapes built, the scene synced in and out), PhysicsContacts.cpp (who hears contacts,
// pairs gathered and dispatched as callbacks) and PhysicsQueries.cpp (rays and overlaps);
// PhysicsWorld.cpp sets it up and steps it.
class PhysicsWorldImpl
{
public:
    explicit PhysicsWorldImpl(World& world);
    ~PhysicsWorldImpl();

    void AddBody(Rigidbody* rigidbody);
    void RemoveBody(Rigidbody* rigidbody);
    // Mass, kinematic flag, gravity or damping changed: rebuilt at the next flush.
    void BodyChanged(Rigidbody* rigidbody);
    void AddCollider(Collider* collider);
    void RemoveCollider(Collider* collider);
    void ColliderChanged(Collider* collider);
    void MaterialChanged(Collider* collider);
    // The object of a collider or body moved, changed layer or components: looked at in the next
    // flush.
    void ObjectChanged(ColliderProxy* proxy);
    void ObjectChanged(BodyProxy* body);
    // Wakes the body: it may move in the next step.
    void Wake(BodyProxy* body);
    // A force or impulse waits for the next step.
    void ForceAdded(BodyProxy* body);

    void Step(float step);
    void Shutdown() { m_shutdown = true; }
    // Brings the Bullet world up to date with the scene: structure, moved
    // transforms, layers. Runs before every step and query.
    void Flush();

    Vector3 gravity() const { return m_gravity; }
    void SetGravity(const Vector3& value);
    bool queriesHitTriggers = false;
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;

    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers, RaycastHit* hit);
    int RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                   QueryTriggerInteraction triggers, std::vector<RaycastHit>& hits);
    int OverlapSphere(const Vector3& position, float radius, int layerMask, QueryTriggerInteraction triggers,
                      std::vector<Collider*>& out);

    Bounds ColliderBounds(const Collider* collider) const;
    // The collider behind a collision object and a compound child index.
    Collider* Resolve(const btCollisionObject* object, int childIndex) const;
    bool Accepts(const Collider* collider, int layerMask, bool hitTriggers) const;
    bool LayersCollide(int a, int b) const { return (m_layerMatrix[static_cast<size_t>(a)] >> b & 1u) != 0; }
    // The broadphase filter group and mask of an object in `layer`: its bit, and its row of the
    // collision matrix. Objects join the world again when either changes.
    static int LayerGroup(int layer) { return static_cast<int>(1u << layer); }
    int LayerMask(int layer) const { return static_cast<int>(m_layerMatrix[static_cast<size_t>(layer)]); }
    bool HitTriggers(QueryTriggerInteraction triggers) const;

private:
    struct PairRecord
    {
        Ref<Collider> a;
        Ref<Collider> b;
        bool trigger = false;
        Vector3 velocityA;
        Vector3 velocityB;
        Vector3 impulseOnA;
        std::vector<ContactPoint> points; // seen from a
        uint64_t key = 0;
    };
    struct PairState
    {
        Ref<Collider> a;
        Ref<Collider> b;
        bool trigger = false;
        uint32_t record = 0;
    };
    enum class EventKind
    {
        ENTER,
        STAY,
        EXIT,
    };

    BodyProxy* FindOwner(const Collider* collider) const;
    void Attach(ColliderProxy* proxy);
    void Detach(ColliderProxy* proxy);
    void BuildShape(ColliderProxy* proxy);
    void RebuildBody(BodyProxy* body);
    void MarkDirty(BodyProxy* body);
    void SyncCollider(ColliderProxy* proxy);
    void SyncBody(BodyProxy* body);
    void CollectAwake();
    void AddBodyToWorld(BodyProxy* body);
    void RemoveBodyFromWorld(BodyProxy* body);
    void AddObjectToWorld(ColliderProxy* proxy);
    // allowBulk: the pass that follows knows the bulk-joined colliders are in place.
    void AddPendingStatics(bool allowBulk);
    btTransform ColliderPose(const ColliderProxy* proxy) const;
    btTransform ChildPose(const BodyProxy* body, const ColliderProxy* proxy) const;
    void RefreshListens(ColliderProxy* proxy);
    bool ListensCurrent(const ColliderProxy* proxy) const;
    void RefreshBodyListens(BodyProxy* body);
    static uint8_t ListensOf(const btCollisionObject* object);
    void ReadjustAll();
    void WriteBack();
    void GatherPairs();
    void DispatchEvents();
    void Send(EventKind kind, const PairRecord& record, const PairState* state);
    void SendToSide(EventKind kind, bool trigger, Collider* self, Collider* other,
                    const Collision* collision);
    float RayReach(const btVector3& from) const;

    std::unique_ptr<btDefaultCollisionConfiguration> m_configuration;
    std::unique_ptr<ContactDispatcher> m_dispatcher;
    std::unique_ptr<Broadphase> m_broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_dynamics;
    std::unique_ptr<btOverlapFilterCallback> m_filter;
    std::unique_ptr<btCollisionShape> m_emptyShape;

    std::vector<BodyProxy*> m_bodies;
    std::vector<ColliderProxy*> m_colliders;
    // Static colliders attached since the last flush, in attach order (null: detached again).
    std::vector<ColliderProxy*> m_pendingStatics;
    std::vector<Transform*> m_synced;
    // Proxies whose objects changed since the last flush (see ObjectChanged).
    std::vector<ColliderProxy*> m_changedColliders;
    std::vector<BodyProxy*> m_changedBodies;
    // Bodies awake after the last step or woken since: the only ones a step can move.
    std::vector<BodyProxy*> m_awake;
    // Bodies with forces or impulses waiting for the next step.
    std::vector<BodyProxy*> m_forced;
    // The body whose pose is being written back: its own colliders' changes are not news.
    const BodyProxy* m_writing = nullptr;
    uint64_t m_stepCount = 0;
    // Registered colliders whose receivers hear contacts or triggers.
    size_t m_listeningColliders = 0;

    Vector3 m_gravity{0.0f, -9.81f, 0.0f};
    std::array<uint32_t, 32> m_layerMatrix;
    bool m_matrixDirty = false;
    // Bodies or colliders joined or left the world since the last step.
    bool m_structureChanged = true;
    bool m_shutdown = false;

    // Pairs touching after the last step, and the step being reported.
    std::unordered_map<uint64_t, PairState> m_previous;
    std::unordered_map<uint64_t, PairState> m_current;
    std::vector<uint64_t> m_previousKeys;
    std::vector<uint64_t> m_currentKeys;
    std::vector<PairRecord> m_records;
    size_t m_recordCount = 0;
    std::vector<ContactPoint> m_flipped;
    std::vector<Ref<Behaviour>> m_receivers;
};

} // namespace engine
