// Contacts are tracked only while one side has a behaviour that overrides a
// contact callback; these tests pin what listeners see when that changes.
#include "PhysicsTestHelpers.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <vector>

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

// Only the pairs of listening objects are visited: pairs that end (a box destroyed) and begin (a
// box set down) among several listening ones leave every other pair reporting once per step.
TEST(ContactListeners, ListeningPairsThatComeAndGoLeaveTheOthersReporting)
{
    PhysicsScene scene;
    MakeFloor();
    std::vector<Listener*> listeners;
    for (int i = 0; i < 5; ++i)
    {
        BoxCollider* box = MakeBox("Box", {2.0f * static_cast<float>(i), 0.5f, 0.0f});
        MakeBody(box);
        listeners.push_back(box->gameObject()->AddComponent<Listener>());
    }
    // A pair nobody hears, made and ended among them.
    BoxCollider* quiet = MakeBox("Quiet", {-2.0f, 0.5f, 0.0f});
    MakeBody(quiet);
    scene.Step(10);
    Object::DestroyImmediate(listeners[0]->gameObject());
    Object::DestroyImmediate(listeners[2]->gameObject());
    Object::DestroyImmediate(quiet->gameObject());
    BoxCollider* late = MakeBox("Late", {-4.0f, 0.5f, 0.0f});
    MakeBody(late);
    auto* lateListener = late->gameObject()->AddComponent<Listener>();
    const std::vector<Listener*> kept{listeners[1], listeners[3], listeners[4]};
    std::vector<int> stays;
    for (const Listener* listener : kept)
        stays.push_back(listener->collisionStays);
    scene.Step(5);
    for (size_t i = 0; i < kept.size(); ++i)
    {
        EXPECT_EQ(kept[i]->collisionEnters, 1) << i;
        EXPECT_EQ(kept[i]->collisionStays, stays[i] + 5) << i;
        EXPECT_EQ(kept[i]->collisionExits, 0) << i;
    }
    EXPECT_EQ(lateListener->collisionEnters, 1);
    EXPECT_EQ(lateListener->collisionStays, 4);
}

} // namespace
