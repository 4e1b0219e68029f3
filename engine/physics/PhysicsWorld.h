#pragma once

#include "engine/core/World.h"

#include <memory>

namespace engine {

class PhysicsWorldImpl;

// The simulation of one World, made on first use by World::System. Each
// fixed step (after the FixedUpdate callbacks): transforms moved by code
// teleport their bodies, pending forces apply, the world advances by the
// step, dynamic bodies write their pose back to their transforms, then the
// contact and trigger callbacks run.
//
// Colliders without a Rigidbody in their object or an ancestor are static.
// Solid colliders on a body's object and on its descendants form one
// compound body; per-collider layers then count for queries only, while the
// body's object's layer decides its collisions. Triggers are separate
// objects that follow their body.
//
// Reporting: contacts for every pair of solid colliders of which at least
// one has a body (kinematic included); trigger events for pairs with a
// trigger and at least one body. Callbacks go to the enabled behaviours of
// both colliders' objects and, when different, of their bodies' objects.
// Exit callbacks also follow a collider being disabled or its object
// deactivated, as long as both colliders still exist.
class PhysicsWorld : public WorldSystem
{
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    void OnFixedStep(float step) override;
    void OnWorldShutdown() override;

    PhysicsWorldImpl& impl() { return *m_impl; }

    // The physics of the current World.
    static PhysicsWorld& Current();

private:
    std::unique_ptr<PhysicsWorldImpl> m_impl;
};

} // namespace engine
