// Contacts are tracked only while one side has a behaviour that overrides a
// contact callback; these tests pin what listeners see when that changes.
#include "PhysicsTestHelpers.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace physicstest;

namespace {

// Overrides only per-frame or only trigger callbacks: neither listens to contacts.
class UpdateOnly : public Behaviour
{
public:
    void Update() override {}
};

class TriggerOnly : public Behaviour
{
public:
    void OnTriggerEnter(Collider*) override { ++enters; }
    int enters = 0;
};

// A unit box resting on the floor, nothing listening yet. `onChild` puts the
// box's collider on a child of the body's object.
struct RestingBox
{
    explicit RestingBox(bool onChild = false)
    {
        floor = MakeFloor();
        box = MakeBox("Box", {0.0f, 0.5f, 0.0f});
        bodyObject = box->gameObject();
        if (onChild)
        {
            bodyObject = GameObject::Create("Root");
            bodyObject->transform()->SetPosition({0.0f, 0.5f, 0.0f});
            box->transform()->SetParent(bodyObject->transform(), true);
        }
        body = bodyObject->AddComponent<Rigidbody>();
    }

    BoxCollider* floor = nullptr;
    BoxCollider* box = nullptr;
    GameObject* bodyObject = nullptr;
    Rigidbody* body = nullptr;
};

TEST(ContactListeners, AListenerAddedDuringAContactGetsEnterAtTheNextStepThenStays)
{
    enum class Where
    {
        BOX,
        FLOOR,
        BODY_OF_CHILD_COLLIDER,
    };
    struct Case
    {
        const char* name;
        Where where;
        bool bystanders; // behaviours that listen to nothing, on both sides
    };
    const Case cases[] = {
        {"on the box", Where::BOX, false},
        {"on the static floor", Where::FLOOR, false},
        {"on the body's object, collider on a child", Where::BODY_OF_CHILD_COLLIDER, false},
        {"beside behaviours that do not listen", Where::BOX, true},
    };
    for (const Case& c : cases)
    {
        PhysicsScene scene;
        RestingBox rest(c.where == Where::BODY_OF_CHILD_COLLIDER);
        TriggerOnly* triggerOnly = nullptr;
        if (c.bystanders)
        {
            rest.box->gameObject()->AddComponent<UpdateOnly>();
            triggerOnly = rest.floor->gameObject()->AddComponent<TriggerOnly>();
        }
        scene.Step(10);

        GameObject* host = c.where == Where::FLOOR ? rest.floor->gameObject() : rest.bodyObject;
        auto* listener = host->AddComponent<Listener>();
        scene.Step();
        EXPECT_EQ(listener->collisionEnters, 1) << c.name;
        EXPECT_EQ(listener->collisionStays, 0) << c.name;
        EXPECT_EQ(listener->lastOther, c.where == Where::FLOOR ? "Box" : "Floor") << c.name;
        EXPECT_GT(listener->lastContactCount, 0) << c.name;

        scene.Step(3);
        EXPECT_EQ(listener->collisionEnters, 1) << c.name;
        EXPECT_EQ(listener->collisionStays, 3) << c.name;
        EXPECT_EQ(listener->collisionExits, 0) << c.name;
        if (triggerOnly != nullptr)
        {
            EXPECT_EQ(triggerOnly->enters, 0) << c.name;
        }
    }
}

TEST(ContactListeners, AListenerAddedInsideATriggerGetsTriggerEnterAtTheNextStep)
{
    PhysicsScene scene;
    BoxCollider* zone = MakeBox("Zone", Vector3::zero(), {2.0f, 2.0f, 2.0f});
    zone->SetIsTrigger(true);
    BoxCollider* mover = MakeBox("Mover", Vector3::zero(), {0.5f, 0.5f, 0.5f});
    MakeBody(mover)->SetIsKinematic(true);
    scene.Step(3);

    auto* listener = mover->gameObject()->AddComponent<Listener>();
    scene.Step();
    EXPECT_EQ(listener->triggerEnters, 1);
    EXPECT_EQ(listener->lastOther, "Zone");
    scene.Step(2);
    EXPECT_EQ(listener->triggerEnters, 1);
    EXPECT_EQ(listener->triggerStays, 2);
    EXPECT_EQ(listener->collisionEnters, 0);
}

TEST(ContactListeners, RemovingTheLastListenerAndAddingOneAgainReportsOneEnterAndNoExit)
{
    PhysicsScene scene;
    RestingBox rest;
    auto* first = rest.box->gameObject()->AddComponent<Listener>();
    scene.Step(5);
    ASSERT_EQ(first->collisionEnters, 1);
    ASSERT_EQ(first->collisionExits, 0);

    Object::Destroy(first);
    scene.Step(5);

    auto* second = rest.box->gameObject()->AddComponent<Listener>();
    scene.Step();
    EXPECT_EQ(second->collisionEnters, 1);
    EXPECT_EQ(second->collisionStays, 0);
    scene.Step(5);
    EXPECT_EQ(second->collisionEnters, 1);
    EXPECT_EQ(second->collisionStays, 5);
    EXPECT_EQ(second->collisionExits, 0);

    // Swapping listeners within one frame: the pair stays tracked, so the
    // newcomer continues with stays, and nobody hears an exit.
    auto* third = rest.box->gameObject()->AddComponent<Listener>();
    Object::Destroy(second);
    scene.Step(3);
    EXPECT_EQ(third->collisionEnters, 0);
    EXPECT_EQ(third->collisionStays, 3);
    EXPECT_EQ(third->collisionExits, 0);
}

TEST(ContactListeners, DisablingTheOnlyListenerKeepsItsContactsTracked)
{
    PhysicsScene scene;
    RestingBox rest;
    auto* listener = rest.box->gameObject()->AddComponent<Listener>();
    scene.Step(3);
    ASSERT_EQ(listener->collisionEnters, 1);
    const int stays = listener->collisionStays;

    listener->SetEnabled(false);
    scene.Step(4);
    EXPECT_EQ(listener->collisionStays, stays);
    listener->SetEnabled(true);
    scene.Step(2);
    // Back on, it carries on where it was: no second enter, no exit.
    EXPECT_EQ(listener->collisionEnters, 1);
    EXPECT_EQ(listener->collisionExits, 0);
    EXPECT_EQ(listener->collisionStays, stays + 2);
}

} // namespace
