/*
 * Shared pieces for the physics tests: a world to step, factories for boxes, floors and bodies,
 * and a behaviour that records callbacks. A test makes a PhysicsScene, builds objects with the
 * factories, adds a Listener where it wants to observe, steps the scene and reads the listener's
 * public counters. The factories return plain pointers to components that belong to their game
 * objects.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <functional>
#include <string>
#include <vector>

namespace physicstest {

// One physics step per frame.
constexpr float DT = 1.0f / 60.0f;

struct PhysicsScene
{
    // The fixed step is global, so each scene sets it again in case an earlier test changed it.
    // The world member is constructed before this body runs.
    PhysicsScene() { engine::Time::SetFixedDeltaTime(DT); }
    void Step(int frames = 1) { world.StepFrames(frames, DT); }

    engine::World world;
};

// Counts physics callbacks and keeps the last records.
class Listener : public engine::Behaviour
{
public:
    void OnCollisionEnter(const engine::Collision& collision) override { Record(collisionEnters, collision); }
    void OnCollisionStay(const engine::Collision& collision) override { Record(collisionStays, collision); }
    void OnCollisionExit(const engine::Collision& collision) override { Record(collisionExits, collision); }
    void OnTriggerEnter(engine::Collider* other) override { Trigger(triggerEnters, other); }
    void OnTriggerStay(engine::Collider* other) override { Trigger(triggerStays, other); }
    void OnTriggerExit(engine::Collider* other) override { Trigger(triggerExits, other); }

    int collisionEnters = 0;
    int collisionStays = 0;
    int collisionExits = 0;
    int triggerEnters = 0;
    int triggerStays = 0;
    int triggerExits = 0;
    std::string lastOther;
    engine::Vector3 lastRelativeVelocity;
    engine::Vector3 lastNormal;
    int lastContactCount = 0;
    // Called after the counters and last records are updated, so a handler can read them. It may
    // stay empty; the text tells collision from trigger, but not enter from exit.
    std::function<void(const std::string& event)> onEvent;

private:
    // Takes the counter by reference so enter, stay and exit share one path; the last records
    // therefore belong to whichever callback came latest.
    void Record(int& counter, const engine::Collision& collision)
    {
        ++counter;
        lastOther = collision.gameObject->name();
        lastRelativeVelocity = collision.relativeVelocity;
        lastContactCount = collision.contactCount();
        // Without contacts, as on an exit, lastNormal keeps its earlier value.
        if (collision.contactCount() > 0)
            lastNormal = collision.GetContact(0).normal;
        if (onEvent)
            onEvent("collision");
    }
    // Leaves velocity, normal and contact count alone, since a trigger callback brings just the
    // other collider.
    void Trigger(int& counter, engine::Collider* other)
    {
        ++counter;
        lastOther = other->gameObject()->name();
        if (onEvent)
            onEvent("trigger");
    }
};

// The size is given as full edge lengths, so the default of one reaches 0.5 from the centre on
// each axis.
inline engine::BoxCollider* MakeBox(const std::string& name, const engine::Vector3& position,
                                    const engine::Vector3& size = engine::Vector3::one())
{
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(position);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    return box;
}

// The top face at y = 0.
inline engine::BoxCollider* MakeFloor(const std::string& name = "Floor")
{
    // Half the height of 1 lies above the centre at -0.5. The floor reaches 20 units from the
    // origin along x and z.
    return MakeBox(name, {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
}

// Puts the body on the collider's own object; for a body on a parent, tests add the Rigidbody
// themselves.
inline engine::Rigidbody* MakeBody(engine::Collider* collider, bool useGravity = true)
{
    auto* body = collider->gameObject()->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(useGravity);
    return body;
}

} // namespace physicstest
