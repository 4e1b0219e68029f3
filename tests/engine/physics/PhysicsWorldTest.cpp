/*
 * Checks what happens when the world steps: falling and resting, contact and trigger callbacks,
 * layers, teleports, compound bodies, changes made inside callbacks, and static colliders joining
 * in batches. The usual path is to build a scene, step it a known number of frames and compare
 * poses, velocities and Listener counters with values worked out by hand. Counters add up over a
 * whole test, so the later expectations include earlier phases. The last groups mix steps and
 * queries, because either one brings waiting static colliders into the world.
 */
#include "engine/physics/PhysicsWorld.h"

#include "PhysicsTestHelpers.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace engine;
using namespace physicstest;

namespace {

TEST(PhysicsWorld, DynamicBoxFallsAndComesToRestOnStaticFloor)
{
    PhysicsScene scene;
    MakeFloor();
    BoxCollider* box = MakeBox("Box", {0.0f, 3.0f, 0.0f});
    Rigidbody* body = MakeBody(box);

    // A third of a second drops the box by roughly 0.5, so it is still in the air and moving down.
    scene.Step(20);
    EXPECT_LT(box->transform()->position().y, 3.0f);
    EXPECT_LT(body->velocity().y, 0.0f);

    // That makes 4 s in all; the fall of 2.5 units takes about 0.7 s, and the rest is time to
    // settle.
    scene.Step(220);
    // A unit box resting on the floor's top (y = 0) has its centre at 0.5.
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.05f);
    EXPECT_LT(body->velocity().magnitude(), 0.05f);
    EXPECT_NEAR(box->transform()->position().x, 0.0f, 0.01f);
}

TEST(PhysicsWorld, ContactEnterFiresOnceStayEveryStepExitOnSeparation)
{
    PhysicsScene scene;
    BoxCollider* floor = MakeFloor();
    auto* floorListener = floor->gameObject()->AddComponent<Listener>();
    BoxCollider* box = MakeBox("Box", {0.0f, 1.0f, 0.0f});
    Rigidbody* body = MakeBody(box);
    auto* listener = box->gameObject()->AddComponent<Listener>();

    int frames = 0;
    // Stepping one frame at a time stops right after the enter, so the velocity and normal read
    // below are those of the impact and not of a later stay. The limit of 120 ends the loop if no
    // contact comes.
    while (listener->collisionEnters == 0 && frames++ < 120)
        scene.Step();
    ASSERT_EQ(listener->collisionEnters, 1);
    EXPECT_EQ(floorListener->collisionEnters, 1);
    EXPECT_EQ(listener->lastOther, "Floor");
    EXPECT_EQ(floorListener->lastOther, "Box");
    // The box falls onto the floor: seen from the box the floor comes up at
    // it, seen from the floor the box goes down; normals point at the receiver.
    EXPECT_GT(listener->lastRelativeVelocity.y, 0.5f);
    EXPECT_LT(floorListener->lastRelativeVelocity.y, -0.5f);
    EXPECT_GT(listener->lastContactCount, 0);
    EXPECT_NEAR(listener->lastNormal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(floorListener->lastNormal.y, -1.0f, 1e-3f);

    // The baseline is read once contact exists; from there 30 steps must give exactly 30 stays,
    // also while the box lies still.
    const int staysBefore = listener->collisionStays;
    scene.Step(30);
    EXPECT_EQ(listener->collisionEnters, 1);
    EXPECT_EQ(listener->collisionStays, staysBefore + 30);
    EXPECT_EQ(floorListener->collisionStays, listener->collisionStays);
    EXPECT_EQ(listener->collisionExits, 0);

    // With no gravity and no velocity the box hangs at y = 5 after the move, so nothing can bring
    // it back into contact.
    body->SetUseGravity(false);
    body->SetVelocity(Vector3::zero());
    box->transform()->SetPosition({0.0f, 5.0f, 0.0f});
    scene.Step();
    EXPECT_EQ(listener->collisionExits, 1);
    EXPECT_EQ(floorListener->collisionExits, 1);
    // The exit is the latest record, and it carries no contacts.
    EXPECT_EQ(listener->lastContactCount, 0);
    // More steps apart must neither repeat the exit nor report a new enter.
    scene.Step(5);
    EXPECT_EQ(listener->collisionExits, 1);
    EXPECT_EQ(listener->collisionEnters, 1);
}

TEST(PhysicsWorld, TriggerEnterFiresOncePerEntry)
{
    PhysicsScene scene;
    BoxCollider* zone = MakeBox("Zone", Vector3::zero(), {2.0f, 2.0f, 2.0f});
    zone->SetIsTrigger(true);
    auto* zoneListener = zone->gameObject()->AddComponent<Listener>();
    BoxCollider* mover = MakeBox("Mover", {-5.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f});
    // A body is needed on one side, as two static colliders report no trigger. Kinematic keeps the
    // mover where the test puts it.
    MakeBody(mover)->SetIsKinematic(true);
    auto* listener = mover->gameObject()->AddComponent<Listener>();

    scene.Step();
    EXPECT_EQ(listener->triggerEnters, 0);
    // Each round goes in, stays and leaves again, so the second enter is a real new entry and not
    // a repeat of the first.
    for (int entry = 1; entry <= 2; ++entry)
    {
        mover->transform()->SetPosition(Vector3::zero());
        scene.Step();
        EXPECT_EQ(listener->triggerEnters, entry);
        EXPECT_EQ(zoneListener->triggerEnters, entry);
        scene.Step(3);
        EXPECT_EQ(listener->triggerEnters, entry);
        EXPECT_EQ(zoneListener->lastOther, "Mover");
        EXPECT_EQ(listener->lastOther, "Zone");
        mover->transform()->SetPosition({5.0f, 0.0f, 0.0f});
        scene.Step();
        EXPECT_EQ(listener->triggerExits, entry);
        EXPECT_EQ(zoneListener->triggerExits, entry);
    }
    // Each of the two rounds has one step for the enter, three for stays and one for the exit: 2 *
    // 3 = 6.
    EXPECT_EQ(listener->triggerStays, 6);
    // A trigger makes no contacts.
    EXPECT_EQ(listener->collisionEnters, 0);
}

// One row of the reporting table. The second object has no body in any row, and firstKinematic is
// read only when firstHasBody is set.
struct MatrixCase
{
    const char* name;
    bool firstHasBody;
    bool firstKinematic;
    bool secondIsTrigger;
    bool expectContact;
    bool expectTrigger;
};

class PhysicsWorldReporting : public testing::TestWithParam<MatrixCase>
{
};

TEST_P(PhysicsWorldReporting, FollowsTheReportingMatrix)
{
    const MatrixCase& c = GetParam();
    PhysicsScene scene;
    BoxCollider* first = MakeBox("First", {0.0f, 0.0f, 0.0f});
    if (c.firstHasBody)
    {
        Rigidbody* body = MakeBody(first, false);
        body->SetIsKinematic(c.firstKinematic);
    }
    // Centres 0.9 apart let two unit boxes overlap by 0.1, so a single step is enough to report
    // the pair.
    BoxCollider* second = MakeBox("Second", {0.0f, 0.9f, 0.0f});
    second->SetIsTrigger(c.secondIsTrigger);
    // The listener sits on the side without a body, so the rows also show that callbacks reach
    // that side.
    auto* listener = second->gameObject()->AddComponent<Listener>();
    scene.Step();
    EXPECT_EQ(listener->collisionEnters, c.expectContact ? 1 : 0) << c.name;
    EXPECT_EQ(listener->triggerEnters, c.expectTrigger ? 1 : 0) << c.name;
}

// The two rows in which neither side has a body expect silence although the boxes overlap; a
// kinematic body is enough for a report.
INSTANTIATE_TEST_SUITE_P(PhysicsWorld, PhysicsWorldReporting,
                         testing::Values(MatrixCase{"dynamic-static", true, false, false, true, false},
                                         MatrixCase{"kinematic-static", true, true, false, true, false},
                                         MatrixCase{"static-static", false, false, false, false, false},
                                         MatrixCase{"dynamic-trigger", true, false, true, false, true},
                                         MatrixCase{"kinematic-trigger", true, true, true, false, true},
                                         MatrixCase{"static-trigger", false, false, true, false, false}),
                         [](const testing::TestParamInfo<MatrixCase>& info) {
                             std::string name = info.param.name;
                             // GoogleTest does not accept hyphens in test names, so they become
                             // underscores.
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(PhysicsWorld, IgnoredLayersMakeNoContactsButStayInQueries)
{
    PhysicsScene scene;
    BoxCollider* floor = MakeFloor();
    floor->gameObject()->SetLayer(9);
    BoxCollider* box = MakeBox("Box", {0.0f, 0.6f, 0.0f});
    box->gameObject()->SetLayer(8);
    MakeBody(box);
    auto* listener = box->gameObject()->AddComponent<Listener>();

    Physics::IgnoreLayerCollision(8, 9);
    // Asked with the layers swapped: the ignored pair has no order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    // One second of free fall is about 4.9 units, which takes the box far below the floor's top.
    scene.Step(60);
    EXPECT_EQ(listener->collisionEnters, 0);
    EXPECT_LT(box->transform()->position().y, -1.0f);
    // The ray runs down at z = 5, clear of the box, so what it hits is the floor: the matrix holds
    // for contacts and not for queries.
    EXPECT_TRUE(Physics::Raycast({0.0f, 10.0f, 5.0f}, Vector3::down()));

    // Collisions again from the next step on.
    Physics::IgnoreLayerCollision(8, 9, false);
    // A move keeps the velocity, so the box still falls at nearly 10 units per second, about 0.16
    // a step. That is more than the gap of 0.1, and the floor must still stop it.
    box->transform()->SetPosition({0.0f, 0.6f, 0.0f});
    scene.Step(30);
    EXPECT_EQ(listener->collisionEnters, 1);
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.05f);
}

// One row of the layer table: the object named by moveFloor goes to the given layer while the
// other stays on layer 0.
struct LayerMoveCase
{
    const char* name;
    bool moveFloor; // the static side changes layer, else the body
    int layer;
};

class PhysicsWorldLayerMove : public testing::TestWithParam<LayerMoveCase>
{
};

// An object that changes layer takes that layer's row of the matrix from the next step on: into
// an ignored pair it falls through, back out of it it lands again.
TEST_P(PhysicsWorldLayerMove, TakesTheRowOfItsNewLayer)
{
    const LayerMoveCase& c = GetParam();
    PhysicsScene scene;
    BoxCollider* floor = MakeFloor();
    BoxCollider* box = MakeBox("Box", {0.0f, 0.6f, 0.0f});
    MakeBody(box);
    auto* listener = box->gameObject()->AddComponent<Listener>();
    // Set while both objects are still on layer 0, so the first landing is unaffected and the
    // later change can come from SetLayer alone.
    Physics::IgnoreLayerCollision(c.layer, 0);
    scene.Step(30);
    ASSERT_EQ(listener->collisionEnters, 1) << c.name;
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.05f) << c.name;

    GameObject* moved = c.moveFloor ? floor->gameObject() : box->gameObject();
    moved->SetLayer(c.layer);
    scene.Step(60);
    // Leaving the layer ends a contact that was resting, and that must be reported as one exit.
    EXPECT_EQ(listener->collisionExits, 1) << c.name;
    EXPECT_LT(box->transform()->position().y, -1.0f) << c.name;

    moved->SetLayer(0);
    box->transform()->SetPosition({0.0f, 0.6f, 0.0f});
    scene.Step(30);
    // The count includes the first landing: one enter before the move and one after the return.
    EXPECT_EQ(listener->collisionEnters, 2) << c.name;
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.05f) << c.name;
}

// Both sides are tried because one is static and the other moves. Layer 31 covers the last bit of
// a 32-bit mask.
INSTANTIATE_TEST_SUITE_P(PhysicsWorld, PhysicsWorldLayerMove,
                         testing::Values(LayerMoveCase{"body", false, 8}, LayerMoveCase{"floor", true, 8},
                                         LayerMoveCase{"body_top_layer", false, 31},
                                         LayerMoveCase{"floor_top_layer", true, 31}),
                         [](const testing::TestParamInfo<LayerMoveCase>& info) { return info.param.name; });

TEST(PhysicsWorld, MovingATransformTeleportsTheBodyAndKeepsItsVelocity)
{
    PhysicsScene scene;
    GameObject* rig = GameObject::Create("Rig");
    BoxCollider* box = MakeBox("Box", Vector3::zero());
    box->transform()->SetParent(rig->transform());
    // Without gravity the velocity along x is the only motion, so each step adds exactly DT to x.
    Rigidbody* body = MakeBody(box, false);
    body->SetVelocity({1.0f, 0.0f, 0.0f});
    scene.Step();
    EXPECT_NEAR(box->transform()->position().x, DT, 1e-5f);

    // The body must take up the new position before it moves on: 10 plus one step of DT, neither
    // the old path nor a bare 10.
    box->transform()->SetPosition({10.0f, 0.0f, 0.0f});
    scene.Step();
    EXPECT_NEAR(box->transform()->position().x, 10.0f + DT, 1e-4f);
    EXPECT_NEAR(body->velocity().x, 1.0f, 1e-5f);

    // Moving an ancestor carries the body along.
    rig->transform()->SetPosition({0.0f, 20.0f, 0.0f});
    scene.Step();
    EXPECT_NEAR(box->transform()->position().y, 20.0f, 1e-4f);
    // Two steps have passed since x was set to 10, and raising the rig must not lose the distance
    // covered in the first.
    EXPECT_NEAR(box->transform()->position().x, 10.0f + 2.0f * DT, 1e-4f);
    EXPECT_NEAR(body->velocity().x, 1.0f, 1e-5f);
}

TEST(PhysicsWorld, ChildCollidersFormOneBodyWithTheParent)
{
    PhysicsScene scene;
    MakeFloor();
    GameObject* root = GameObject::Create("Root");
    root->transform()->SetPosition({0.0f, 3.0f, 0.0f});
    auto* rootListener = root->AddComponent<Listener>();
    BoxCollider* leg = MakeBox("Leg", Vector3::zero());
    leg->transform()->SetParent(root->transform(), false);
    // The leg starts at y = 3 - 1 = 2 in the world. The root has no collider of its own, so
    // landing depends on the leg.
    leg->transform()->SetLocalPosition({0.0f, -1.0f, 0.0f});
    auto* legListener = leg->gameObject()->AddComponent<Listener>();
    // The body comes after the leg, so a collider that already exists has to find its new body on
    // the parent.
    auto* body = root->AddComponent<Rigidbody>();
    EXPECT_EQ(leg->attachedRigidbody(), body);

    scene.Step(240);
    // The leg rests on the floor and holds the root one unit above its centre.
    EXPECT_NEAR(leg->transform()->position().y, 0.5f, 0.05f);
    EXPECT_NEAR(root->transform()->position().y, 1.5f, 0.05f);
    // The same contact reaches both the object that has the collider and the one that has the
    // body, once each.
    EXPECT_EQ(legListener->collisionEnters, 1);
    EXPECT_EQ(rootListener->collisionEnters, 1);
    EXPECT_EQ(rootListener->lastOther, "Floor");

    // Without the body the leg is static where it is.
    body->SetEnabled(false);
    EXPECT_EQ(leg->attachedRigidbody(), nullptr);
    root->transform()->SetPosition({0.0f, 3.0f, 0.0f});
    // Half a second of falling would cost over a unit, so the leg staying at 3 - 1 = 2 shows that
    // no body moves it.
    scene.Step(30);
    EXPECT_NEAR(leg->transform()->position().y, 2.0f, 1e-4f);
}

// Destroys or deactivates from inside the callbacks.
class Wrecker : public Behaviour
{
public:
    // The first action removes the other object while the callback is still running; the other two
    // turn on the wrecker's own object.
    enum class Action
    {
        DESTROY_OTHER_NOW,
        DESTROY_SELF,
        DEACTIVATE_SELF,
    };
    Action action = Action::DESTROY_SELF;
    int calls = 0;

    // The call is counted before the action, and neither the collision nor a member is touched
    // after it, since either may be gone by then.
    void OnCollisionEnter(const Collision& collision) override
    {
        ++calls;
        if (action == Action::DESTROY_OTHER_NOW)
            Object::DestroyImmediate(collision.gameObject);
        else if (action == Action::DESTROY_SELF)
            Object::Destroy(gameObject());
        else
            gameObject()->SetActive(false);
    }
};

class PhysicsWorldDestroy : public testing::TestWithParam<Wrecker::Action>
{
};

TEST_P(PhysicsWorldDestroy, DestroyingInsideACallbackIsSafe)
{
    PhysicsScene scene;
    BoxCollider* floor = MakeFloor();
    auto* floorListener = floor->gameObject()->AddComponent<Listener>();
    // The box starts 0.1 deep in the floor, so the first contact comes without a fall.
    BoxCollider* box = MakeBox("Box", {0.0f, 0.4f, 0.0f});
    MakeBody(box);
    // Holds the object so that the test can ask later whether it still exists; the plain box
    // pointer cannot tell.
    Ref<GameObject> boxObject(box->gameObject());
    auto* wrecker = box->gameObject()->AddComponent<Wrecker>();
    wrecker->action = GetParam();
    // Two wreckers share one object, so the second is next in line for the same contact when the
    // first has already acted.
    auto* second = box->gameObject()->AddComponent<Wrecker>();
    second->action = GetParam();

    scene.Step(10);
    if (GetParam() == Wrecker::Action::DESTROY_OTHER_NOW)
    {
        // The first wrecker destroyed the floor; nobody hears of it again.
        EXPECT_TRUE(boxObject);
        // The sum is checked because it does not matter which of the two is called, as long as the
        // other is not.
        EXPECT_EQ(wrecker->calls + second->calls, 1);
        // At x = 10 the ray misses the box and would hit the floor if it were still there.
        EXPECT_FALSE(Physics::Raycast({10.0f, 5.0f, 0.0f}, Vector3::down()));
        // floorListener went with the floor, so the checks below must not be reached in this case.
        return;
    }
    // The floor hears of the contact even though the box removed or deactivated itself in its own
    // callback.
    EXPECT_EQ(floorListener->collisionEnters, 1);
    if (GetParam() == Wrecker::Action::DESTROY_SELF)
    {
        // Both wrecker pointers are dead once the box is gone, which is why this branch does not
        // read their counters.
        EXPECT_FALSE(boxObject);
        // Destroyed objects leave without an exit.
        EXPECT_EQ(floorListener->collisionExits, 0);
    }
    else
    {
        // A deactivated object still exists, so its wreckers may be read here, and the floor gets
        // the exit that a destroyed box does not cause.
        ASSERT_TRUE(boxObject);
        EXPECT_EQ(wrecker->calls, 1);
        // The box's second behaviour was disabled by the first: no call.
        EXPECT_EQ(second->calls, 0);
        EXPECT_EQ(floorListener->collisionExits, 1);
    }
    scene.Step(5);
    EXPECT_EQ(floorListener->collisionEnters, 1);
}

INSTANTIATE_TEST_SUITE_P(PhysicsWorld, PhysicsWorldDestroy,
                         testing::Values(Wrecker::Action::DESTROY_OTHER_NOW, Wrecker::Action::DESTROY_SELF,
                                         Wrecker::Action::DEACTIVATE_SELF));

TEST(PhysicsWorld, DisablingAColliderEndsItsContactsWithAnExit)
{
    PhysicsScene scene;
    BoxCollider* floor = MakeFloor();
    BoxCollider* box = MakeBox("Box", {0.0f, 0.5f, 0.0f});
    MakeBody(box);
    auto* listener = box->gameObject()->AddComponent<Listener>();
    scene.Step(5);
    ASSERT_EQ(listener->collisionEnters, 1);
    // It is the static side that goes. Its object lives on, so the exit can still name it.
    floor->SetEnabled(false);
    scene.Step();
    EXPECT_EQ(listener->collisionExits, 1);
    EXPECT_EQ(listener->lastOther, "Floor");
}

TEST(PhysicsWorld, StepFollowsTheFixedDeltaTime)
{
    PhysicsScene scene;
    // Replaces the DT that the scene has just set. The frames below go straight to the world,
    // since scene.Step would advance by DT and no longer give one step per frame.
    Time::SetFixedDeltaTime(0.02f);
    BoxCollider* box = MakeBox("Box", Vector3::zero());
    Rigidbody* body = MakeBody(box);
    // 0.1 s of frames: five steps of 0.02 s under gravity.
    for (int i = 0; i < 5; ++i)
        scene.world.Step(0.02f);
    // Five steps of 0.02 s make 0.1 s, so the speed reaches 0.981 downwards.
    EXPECT_NEAR(body->velocity().y, -9.81f * 0.1f, 1e-4f);
    // Gravity is a setting of the world.
    Physics::SetGravity({0.0f, 0.0f, 0.0f});
    // Without gravity one more step must leave the speed as it was.
    scene.world.Step(0.02f);
    EXPECT_NEAR(body->velocity().y, -9.81f * 0.1f, 1e-4f);
}

} // namespace

namespace {

// Static colliders join the world together at the next flush (a step or a query), whatever their
// number and in whichever order they were made.
TEST(PhysicsWorld, EveryStaticColliderOfABatchIsInTheWorldAtTheNextQueryAndStep)
{
    PhysicsScene scene;
    // 37 is not a power of two: the batch's bit-reversed order skips the numbers beyond it.
    constexpr int COUNT = 37;
    // The walls stand at x = 0, 2, ... 72 with gaps of one unit, so each ray below can meet one
    // wall alone.
    for (int i = 0; i < COUNT; ++i)
        MakeBox("Wall" + std::to_string(i), {2.0f * static_cast<float>(i), 0.0f, 0.0f});
    for (int i = 0; i < COUNT; ++i)
    {
        RaycastHit hit;
        // The first of these casts brings in the whole batch, as no step has run yet.
        ASSERT_TRUE(Physics::Raycast({2.0f * static_cast<float>(i), 5.0f, 0.0f}, Vector3::down(), hit)) << i;
        EXPECT_EQ("Wall" + std::to_string(i), hit.collider->gameObject()->name());
    }
    // x = 4 is the place of wall 2 (2 * 2), and the top at 0.5 plus half the box gives a rest
    // height of 1.
    BoxCollider* box = MakeBox("Box", {4.0f, 3.0f, 0.0f});
    MakeBody(box);
    scene.Step(120);
    // Resting on Wall2, whose top is at y = 0.5.
    EXPECT_NEAR(box->transform()->position().y, 1.0f, 0.05f);
}

// Nothing is queried or stepped between making the boxes and removing two of them, so both are
// still waiting when they go. The box made last shows that the rest of the batch comes through.
TEST(PhysicsWorld, AStaticColliderGoneBeforeTheNextFlushNeverJoinsTheWorld)
{
    PhysicsScene scene;
    BoxCollider* disabled = MakeBox("Disabled", {0.0f, 0.0f, 0.0f});
    BoxCollider* destroyed = MakeBox("Destroyed", {3.0f, 0.0f, 0.0f});
    MakeBox("Kept", {6.0f, 0.0f, 0.0f});
    disabled->SetEnabled(false);
    Object::DestroyImmediate(destroyed->gameObject());
    EXPECT_FALSE(Physics::Raycast({0.0f, 5.0f, 0.0f}, Vector3::down()));
    EXPECT_FALSE(Physics::Raycast({3.0f, 5.0f, 0.0f}, Vector3::down()));
    EXPECT_TRUE(Physics::Raycast({6.0f, 5.0f, 0.0f}, Vector3::down()));
    // Enabled again after the flush it missed, the collider must join at the next one.
    disabled->SetEnabled(true);
    scene.Step();
    EXPECT_TRUE(Physics::Raycast({0.0f, 5.0f, 0.0f}, Vector3::down()));
}

} // namespace

namespace {

// A load of many static colliders joins the broadphase in one piece. These run it through what
// one-at-a-time joining gets right: queries, resting bodies made before the load, colliders of the
// load that move, change layer or go, and a second load on top.
class BulkStaticsTest : public ::testing::Test
{
protected:
    // 400 unit boxes 2 apart on a 20 × 20 grid at y = 0 (tops at 0.5), x and z from 0 to 38.
    void LoadGrid(float y = 0.0f)
    {
        // Column i % 20 gives x and row i / 20 gives z: wall 42 has column 2 and row 2 and stands
        // at (4, 4). In the first load the index in m_walls equals the number in the name.
        for (int i = 0; i < 400; ++i)
        {
            m_walls.push_back(MakeBox("Wall" + std::to_string(i), {2.0f * static_cast<float>(i % 20), y,
                                                                   2.0f * static_cast<float>(i / 20)}));
        }
    }
    // A ray start over wall i of the first load. From index 400 on, the z computed here lies
    // beyond the grid.
    static Vector3 Above(int i)
    {
        return {2.0f * static_cast<float>(i % 20), 5.0f, 2.0f * static_cast<float>(i / 20)};
    }

    // GoogleTest builds a new fixture for each test, so every test starts with its own world and
    // an empty wall list.
    PhysicsScene m_scene;
    std::vector<BoxCollider*> m_walls;
};

TEST_F(BulkStaticsTest, EveryColliderOfTheLoadIsHitWhereItStands)
{
    LoadGrid();
    // The two corners 0 and 399, the end of one row and the start of the next (19 and 20), and 210
    // near the middle at x = z = 20.
    for (int i : {0, 1, 19, 20, 210, 399})
    {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Above(i), Vector3::down(), hit)) << i;
        EXPECT_EQ(m_walls[static_cast<size_t>(i)], hit.collider);
        EXPECT_NEAR(0.5f, hit.point.y, 1e-4f);
    }
    // The point (1, 1) lies in the gap: the walls around it end at 0.5 and begin again at 1.5.
    EXPECT_FALSE(Physics::Raycast({1.0f, 5.0f, 1.0f}, Vector3::down()));
}

TEST_F(BulkStaticsTest, ABodyRestingWhereTheLoadAppearsLandsOnIt)
{
    // Awake, still, and already sunk 0.05 into where wall 42 will be: it meets the wall at once.
    BoxCollider* box = MakeBox("Box", {4.0f, 0.95f, 4.0f});
    Rigidbody* body = MakeBody(box, false);
    auto* listener = box->gameObject()->AddComponent<Listener>();
    // This step brings the body into the world before any wall exists, so the load has to find it
    // rather than the other way round.
    m_scene.Step();
    LoadGrid();
    m_scene.Step(5);
    EXPECT_EQ(1, listener->collisionEnters);
    EXPECT_EQ("Wall42", listener->lastOther);
    // Gravity stays off until the enter is checked. Now the box has to be carried: wall top 0.5
    // plus half a box is 1.
    body->SetUseGravity(true);
    m_scene.Step(120);
    EXPECT_NEAR(1.0f, box->transform()->position().y, 0.05f);
}

TEST_F(BulkStaticsTest, CollidersOfTheLoadMoveChangeLayerAndGoLikeAnyOther)
{
    LoadGrid();
    // The walls must have joined before they change, or this would only test colliders that are
    // still waiting.
    m_scene.Step();
    m_walls[5]->transform()->SetPosition({100.0f, 0.0f, 100.0f});
    m_walls[6]->gameObject()->SetLayer(3);
    // m_walls[7] is a dead pointer from here on; Above(7) below uses just the number.
    Object::DestroyImmediate(m_walls[7]->gameObject());
    m_scene.Step();
    EXPECT_FALSE(Physics::Raycast(Above(5), Vector3::down()));
    EXPECT_TRUE(Physics::Raycast({100.0f, 5.0f, 100.0f}, Vector3::down()));
    // The wall is still in place but no longer found under the mask without layer 3, while the
    // mask of layer 3 alone finds it.
    EXPECT_FALSE(Physics::Raycast(Above(6), Vector3::down(), Physics::INFINITE_DISTANCE, ~(1 << 3)));
    EXPECT_TRUE(Physics::Raycast(Above(6), Vector3::down(), Physics::INFINITE_DISTANCE, 1 << 3));
    EXPECT_FALSE(Physics::Raycast(Above(7), Vector3::down()));
    // An untouched neighbour shows that the changes to walls 5 to 7 did not take others with them.
    EXPECT_TRUE(Physics::Raycast(Above(8), Vector3::down()));
}

TEST_F(BulkStaticsTest, ASecondLoadJoinsTheFirst)
{
    LoadGrid();
    m_scene.Step();
    // The second grid lies under the first and is appended to m_walls, so indices 0 to 399 still
    // mean the upper walls.
    LoadGrid(-10.0f);
    m_scene.Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Above(33), Vector3::down(), hit));
    EXPECT_EQ(m_walls[33], hit.collider);
    std::vector<RaycastHit> hits;
    // The ray at x = 26, z = 2 meets wall 33 at y = 0.5 and the wall below it at y = -9.5.
    EXPECT_EQ(2, Physics::RaycastAll(Above(33), Vector3::down(), hits));
    // Everything goes with the scene: the world tears down cleanly.
    for (BoxCollider* wall : m_walls)
        Object::DestroyImmediate(wall->gameObject());
    // m_walls now holds dead pointers alone; the step and the cast must work with an emptied
    // world.
    m_scene.Step();
    EXPECT_FALSE(Physics::Raycast(Above(33), Vector3::down()));
}

} // namespace
