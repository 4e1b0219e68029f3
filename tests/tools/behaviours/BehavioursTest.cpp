/*
 * Tests a set of small behaviours one by one: relays that turn trigger and contact callbacks into
 * events, a timed self-destruct, a chunk's end point, a named event, and two components that hide
 * an object or remove themselves. The relay tests add listeners that record into local variables,
 * run the physics and then compare the record. The timing tests count frames of 1/60 s and watch
 * the object through a Ref, which turns false on destruction. PhysicsScene comes first in each
 * test because the objects are created in its world.
 */
#include "tools/behaviours/Chunk.h"
#include "tools/behaviours/ContactRelay.h"
#include "tools/behaviours/DesktopApp.h"
#include "tools/behaviours/EventPropagator.h"
#include "tools/behaviours/HiddenOnPlay.h"
#include "tools/behaviours/KillMePlease.h"
#include "tools/behaviours/TriggerRelay.h"
#include "tools/behaviours/TriggerRelay2D.h"

#include "engine/physics/PhysicsTestHelpers.h"

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::GameObject;
using engine::Vector3;
using physicstest::PhysicsScene;

namespace {

constexpr float DT = physicstest::DT;

// A kinematic box that slides through a trigger zone at x = 0 from x = -3 to
// x = 3, one unit per step.
struct TriggerPass
{
    // Creates its objects at once, so a PhysicsScene must already exist when a TriggerPass is
    // declared.
    TriggerPass()
    {
        zone = physicstest::MakeBox("Zone", Vector3::zero(), {1.0f, 1.0f, 1.0f});
        zone->SetIsTrigger(true);
        mover = physicstest::MakeBox("Mover", {-3.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f});
        physicstest::MakeBody(mover)->SetIsKinematic(true);
    }
    // Takes seven steps, placing the box before each one. It starts and ends outside the zone, so
    // a single run yields both an enter and an exit.
    void Run(PhysicsScene& scene)
    {
        for (int x = -3; x <= 3; ++x)
        {
            mover->transform()->SetPosition({static_cast<float>(x), 0.0f, 0.0f});
            scene.Step();
        }
    }
    engine::BoxCollider* zone = nullptr;
    engine::BoxCollider* mover = nullptr;
};

} // namespace

TEST(TriggerRelay, RelaysEnterStayAndExitWithTheOtherCollider)
{
    PhysicsScene scene;
    TriggerPass pass;
    auto* relay = pass.zone->gameObject()->AddComponent<VQGameplay::TriggerRelay>();
    std::vector<std::string> seen;
    relay->onEnterEvents().AddListener(
        &seen, [&](engine::Collider* c) { seen.push_back("enter " + c->gameObject()->name()); });
    // How many stays arrive is left open; the test fixes just the first and last entries.
    relay->onStayEvents().AddListener(&seen, [&](engine::Collider*) { seen.push_back("stay"); });
    relay->onExitEvents().AddListener(
        &seen, [&](engine::Collider* c) { seen.push_back("exit " + c->gameObject()->name()); });
    pass.Run(scene);
    // Fatal on purpose: front() and back() on an empty vector are undefined.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ("enter Mover", seen.front());
    EXPECT_EQ("exit Mover", seen.back());
}

TEST(TriggerRelay2D, RaisesOnEnterOnlyAndNothingWhenTheColliderLeaves)
{
    PhysicsScene scene;
    TriggerPass pass;
    auto* relay = pass.zone->gameObject()->AddComponent<VQGameplay::TriggerRelay2D>();
    int raised = 0;
    relay->events().AddListener(&raised, [&](engine::Collider*) { ++raised; });
    pass.Run(scene);
    // The box stayed inside for several steps and then left: one raise only.
    EXPECT_EQ(1, raised);
}

TEST(ContactRelay, RelaysABoxLandingOnTheFloor)
{
    PhysicsScene scene;
    physicstest::MakeFloor();
    engine::BoxCollider* box = physicstest::MakeBox("Box", {0.0f, 0.6f, 0.0f});
    // Unlike the trigger tests, the body is not made kinematic, so gravity brings it down onto the
    // floor.
    physicstest::MakeBody(box);
    auto* relay = box->gameObject()->AddComponent<VQGameplay::ContactRelay>();
    int enters = 0;
    int stays = 0;
    std::string other;
    relay->onEnterEvents().AddListener(&enters, [&](const engine::Collision& c) {
        ++enters;
        other = c.gameObject->name();
    });
    relay->onStayEvents().AddListener(&stays, [&](const engine::Collision&) { ++stays; });
    scene.Step(30);
    // Landing counts as one contact: a box that bounced clear and came down again would raise a
    // second enter.
    EXPECT_EQ(1, enters);
    EXPECT_EQ("Floor", other);
    // Once at rest the box keeps touching the floor, so the stays go on for much of the 30 steps.
    // The loose bound allows for the time spent falling.
    EXPECT_GT(stays, 10);
}

TEST(KillMePlease, OnCreateCountsFromCreation)
{
    PhysicsScene scene;
    GameObject* go = GameObject::Create("Doomed");
    // The object is active, so the component has come alive before the time is set; the new time
    // must still take effect.
    go->AddComponent<VQGameplay::KillMePlease>()->SetKillTime(0.0f);
    engine::Ref<GameObject> ref(go);
    // A time of 0 does not destroy the object on the spot; it lives until the step below.
    ASSERT_TRUE(ref);
    // A time of 0: gone at the end of the first frame.
    scene.Step();
    EXPECT_FALSE(ref);
}

TEST(KillMePlease, WithoutOnCreateCountsFromTheFirstActiveFrame)
{
    PhysicsScene scene;
    GameObject* go = GameObject::Create("Doomed");
    // Inactive before the component is added, so its count cannot begin until SetActive(true)
    // further down.
    go->SetActive(false);
    auto* kill = go->AddComponent<VQGameplay::KillMePlease>();
    kill->SetOnCreate(false);
    kill->SetKillTime(0.5f);
    engine::Ref<GameObject> ref(go);
    // Half a second of inactivity does not count.
    scene.Step(60);
    ASSERT_TRUE(ref);
    go->SetActive(true);
    // 0.5 s is 30 frames from the start step: alive after 25, gone after 35.
    scene.Step(25);
    EXPECT_TRUE(ref);
    scene.Step(10);
    EXPECT_FALSE(ref);
}

TEST(Chunk, EndPointTurnsWithTheChunkAndIgnoresItsPosition)
{
    PhysicsScene scene;
    // The same results are expected at both positions, which shows that the position plays no
    // part.
    for (const Vector3& position : {Vector3::zero(), Vector3(5.0f, -2.0f, 7.0f)})
    {
        GameObject* go = GameObject::Create("Chunk");
        go->transform()->SetPosition(position);
        // The quarter turn about y that takes (0, 0, 1) to (1, 0, 0).
        go->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
        auto* chunk = go->AddComponent<VQGameplayDeprecated::Chunk>();
        chunk->SetEndPoint({0.0f, 0.0f, 10.0f});
        // The offset (0, 0, 10) is turned to (10, 0, 0). If the position were added, the second
        // pass would give (15, -2, 17).
        const Vector3 end = chunk->EndPoint();
        EXPECT_NEAR(10.0f, end.x, 1e-4f);
        EXPECT_NEAR(0.0f, end.y, 1e-4f);
        EXPECT_NEAR(0.0f, end.z, 1e-4f);
        const Vector3 forward = chunk->EndPointForward();
        EXPECT_NEAR(1.0f, forward.x, 1e-4f);
        EXPECT_NEAR(0.0f, forward.z, 1e-4f);
    }
}

TEST(EventPropagator, RaisesItsEventWithTheName)
{
    PhysicsScene scene;
    auto* propagator = GameObject::Create("Relay")->AddComponent<EventPropagator>();
    std::vector<std::string> names;
    propagator->event().AddListener(&names, [&](const std::string& name) { names.push_back(name); });
    propagator->PropagateEvent("Door");
    propagator->PropagateEvent("");
    // Comparing the whole list checks number, order and text together: one raise per call, with
    // the name passed on unchanged.
    EXPECT_EQ((std::vector<std::string>{"Door", ""}), names);
}

TEST(HiddenOnPlay, DeactivatesItsObjectWhenItComesAlive)
{
    PhysicsScene scene;
    GameObject* go = GameObject::Create("EditorOnly");
    // The object is active, so it is switched off within this call and no step is needed before
    // the check.
    go->AddComponent<HiddenOnPlay>();
    EXPECT_FALSE(go->activeSelf());
}

TEST(DesktopApp, RemovesItselfAtItsStartStep)
{
    PhysicsScene scene;
    GameObject* go = GameObject::Create("App");
    go->AddComponent<DesktopApp>();
    // The component goes during this first step. The object itself stays, so it can still be asked
    // for the component afterwards.
    scene.Step();
    EXPECT_EQ(nullptr, go->GetComponent<DesktopApp>());
}
