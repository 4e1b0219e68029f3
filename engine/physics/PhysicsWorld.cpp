/*
 * Builds and tears down the Bullet world behind one World, and runs its fixed step. A step flushes
 * pending changes, turns gathered forces into velocity, simulates, writes poses back and then
 * reports contacts, in that order, because later stages read what earlier ones left. When nothing
 * moves, the simulation is skipped but the reporting still runs. Changed gravity or layer settings
 * mark the structure as changed so that the next step does simulate.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

constexpr float SLEEP_TIME = 0.5f;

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
    m_dispatcher = std::make_unique<ContactDispatcher>(
        m_configuration.get(), [](const btCollisionObject* object) { return ListensOf(object) != 0; });
    m_broadphase = std::make_unique<Broadphase>();
    m_solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    // The dynamics world keeps raw pointers to the four objects made above, so they have to
    // outlive it.
    m_dynamics = std::make_unique<btDiscreteDynamicsWorld>(m_dispatcher.get(), m_broadphase.get(),
                                                           m_solver.get(), m_configuration.get());
    m_dynamics->setGravity(ToBullet(m_gravity));
    // Static objects are updated by hand when they move.
    m_dynamics->setForceUpdateAllAabbs(false);
    m_filter = MakePairFilter();
    m_broadphase->getOverlappingPairCache()->setOverlapFilterCallback(m_filter.get());
    m_emptyShape = std::make_unique<btEmptyShape>();
    // A set bit in a layer's row means that it collides with the layer of that bit's number. All
    // pairs start enabled, except that the debris layer does not meet itself.
    m_layerMatrix.fill(0xFFFFFFFFu);
    m_layerMatrix[Physics::DEBRIS_LAYER] &= ~(1u << Physics::DEBRIS_LAYER);
    // This hook and gDeactivationTime are Bullet globals, shared by every physics world in the
    // process.
    gContactAddedCallback = &CombineContactMaterials;
    // Half a second under the sleep threshold puts a body to sleep, as in mainstream engines:
    // a settled pile stops costing soon after it settles.
    gDeactivationTime = SLEEP_TIME;
}

PhysicsWorldImpl::~PhysicsWorldImpl()
{
    // Components normally leave before the world does; cut any that remain.
    for (ColliderProxy* proxy : m_colliders)
    {
        if (proxy->object && proxy->pendingIndex < 0)
            m_dynamics->removeCollisionObject(proxy->object.get());
        proxy->collider->m_proxy = nullptr;
        proxy->collider->m_physics = nullptr;
        proxy->collider->WatchObject(false);
        delete proxy;
    }
    for (BodyProxy* body : m_bodies)
    {
        RemoveBodyFromWorld(body);
        // Cleared so that a Rigidbody destroyed later finds null pointers and does not call into
        // the dead world.
        body->rigidbody->m_proxy = nullptr;
        body->rigidbody->m_physics = nullptr;
        body->rigidbody->WatchObject(false);
        delete body;
    }
}

// ---------------------------------------------------------------- stepping

void PhysicsWorldImpl::Step(float step)
{
    // Written as a negation so that a NaN step is refused along with zero and negative ones.
    if (m_shutdown || !(step > 0.0f))
        return;
    Flush();
    // A settled scene costs nothing: with every body asleep and nothing moved, added or removed
    // since the last step, Bullet's step would change nothing.
    bool moving = !m_synced.empty() || std::exchange(m_structureChanged, false);
    for (BodyProxy* proxy : m_forced)
    {
        if (proxy == nullptr)
            continue;
        proxy->forcedSlot = -1;
        Rigidbody* rigidbody = proxy->rigidbody;
        // An acceleration acts for the length of the step, a velocity change at once: 10 and 1
        // with a step of 0.02 give 0.2 + 1 = 1.2. Both are then zeroed, so a force lasts one step
        // unless added again.
        const Vector3 change = rigidbody->m_pendingAcceleration * step + rigidbody->m_pendingVelocityChange;
        rigidbody->m_pendingAcceleration = Vector3::zero();
        rigidbody->m_pendingVelocityChange = Vector3::zero();
        if (!rigidbody->m_isKinematic && change.sqrMagnitude() > 0.0f)
        {
            proxy->body->setLinearVelocity(proxy->body->getLinearVelocity() + ToBullet(change));
            Wake(proxy);
        }
    }
    m_forced.clear();
    ++m_stepCount;
    for (BodyProxy* proxy : m_awake)
    {
        if (proxy == nullptr)
            continue;
        // Taken after the forces and before the solver, so it is the velocity the body brings into
        // this step's contacts; the stamp tells which step it belongs to.
        proxy->preStepVelocity = proxy->body->getLinearVelocity();
        proxy->preStepStamp = m_stepCount;
        moving = moving || (proxy->inWorld && proxy->body->isActive());
    }
    if (moving)
    {
        // Zero substeps makes Bullet advance by exactly this step, with no accumulator or
        // interpolation of its own.
        m_dynamics->stepSimulation(step, 0, step);
        CollectAwake();
        WriteBack();
    }
    else
    {
        // Nothing listed is awake.
        for (BodyProxy* proxy : m_awake)
        {
            if (proxy != nullptr)
                proxy->awakeSlot = -1;
        }
        m_awake.clear();
    }
    GatherPairs();
    DispatchEvents();
}

// ---------------------------------------------------------------- settings

void PhysicsWorldImpl::SetGravity(const Vector3& value)
{
    m_gravity = value;
    m_dynamics->setGravity(ToBullet(value));
    m_structureChanged = true;
    // A sleeping body would not respond to the new gravity, so each one is woken.
    for (BodyProxy* body : m_bodies)
        Wake(body);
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
    // Both rows change so that the matrix stays symmetric: ignoring 3 and 5 clears bit 5 in row 3
    // and bit 3 in row 5. With equal layers both lines touch the same bit.
    row1 = ignore ? (row1 & ~bit2) : (row1 | bit2);
    row2 = ignore ? (row2 & ~bit1) : (row2 | bit1);
    m_matrixDirty = true;
    m_structureChanged = true;
}

bool PhysicsWorldImpl::GetIgnoreLayerCollision(int layer1, int layer2) const
{
    // An invalid layer counts as not ignored, without a log entry.
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31)
        return false;
    return !LayersCollide(layer1, layer2);
}

} // namespace engine
