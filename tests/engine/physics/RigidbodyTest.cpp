/*
 * Drives rigid bodies through small scenes and checks what the simulation makes of them. The usual
 * path is to create a PhysicsScene, build bodies with the shared helpers, change them, step the
 * world and then read velocity, position, sleep state or contact counts. Forces are only queued
 * until a step, so their effect is read after one. Three tables feed parameterised fixtures: force
 * modes, explosions, and changes made to a scene that has gone to sleep. The sleep tests first run
 * enough steps for the bodies to settle, because they check that a sleeping scene still reports
 * contacts and still reacts.
 */
#include "engine/physics/Rigidbody.h"

#include "PhysicsTestHelpers.h"
#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace engine;
using namespace physicstest;

namespace {

// The same push of 10 is used for each mode, so the expected values differ only through the mode
// and the step length.
struct ForceCase
{
    const char* name;
    ForceMode mode;
    float step;
    float expected; // Δv along x after one step for a force of 10 on 2 kg
};

class RigidbodyForce : public testing::TestWithParam<ForceCase>
{
};

TEST_P(RigidbodyForce, OneStepChangesTheVelocityByTheModesRule)
{
    const ForceCase& c = GetParam();
    PhysicsScene scene;
    // The engine's fixed delta time and the step handed to the world must agree, because a
    // continuous force is scaled by the step. The slow motion cases change both together.
    Time::SetFixedDeltaTime(c.step);
    // The false turns gravity off, so the velocity comes from the force alone.
    Rigidbody* body = MakeBody(MakeBox("Box", Vector3::zero()), false);
    // A mass other than 1 separates the modes that divide by mass from those that do not: over
    // 0.02 a force gives 0.1 but an acceleration 0.2, and an impulse gives 5 but a velocity change
    // 10.
    body->SetMass(2.0f);
    body->AddForce({10.0f, 0.0f, 0.0f}, c.mode);
    // Nothing happens before the step.
    EXPECT_FLOAT_EQ(body->velocity().x, 0.0f);
    scene.world.Step(c.step);
    EXPECT_NEAR(body->velocity().x, c.expected, 1e-5f) << c.name;
    // Applied once: the next step keeps the velocity.
    scene.world.Step(c.step);
    EXPECT_NEAR(body->velocity().x, c.expected, 1e-5f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Rigidbody, RigidbodyForce,
                         testing::Values(
                             // Continuous: Δv = F · step / m = 10 · 0.02 / 2.
                             ForceCase{"force", ForceMode::FORCE, 0.02f, 0.1f},
                             // Slow motion at 0.2 shortens the step to 0.004: a fifth of the push.
                             ForceCase{"force_slow_motion", ForceMode::FORCE, 0.004f, 0.02f},
                             ForceCase{"acceleration", ForceMode::ACCELERATION, 0.02f, 0.2f},
                             // Instant: Δv = F / m, whatever the step.
                             ForceCase{"impulse", ForceMode::IMPULSE, 0.02f, 5.0f},
                             ForceCase{"impulse_slow_motion", ForceMode::IMPULSE, 0.004f, 5.0f},
                             ForceCase{"velocity_change", ForceMode::VELOCITY_CHANGE, 0.02f, 10.0f}),
                         [](const testing::TestParamInfo<ForceCase>& info) {
                             // GoogleTest builds the test's name from this string, so a case name
                             // must be unique in its table and hold only ASCII letters, digits and
                             // underscores.
                             return std::string(info.param.name);
                         });

// Pushes of different modes queued before one step must add up, each by its own rule, instead of
// the last one replacing the others. The expected numbers hold for a mass of 1, which this test
// leaves unset.
TEST(Rigidbody, ForcesAccumulateUntilTheNextStep)
{
    PhysicsScene scene;
    Rigidbody* body = MakeBody(MakeBox("Box", Vector3::zero()), false);
    body->AddForce({1.0f, 0.0f, 0.0f}, ForceMode::IMPULSE);
    body->AddForce({0.0f, 2.0f, 0.0f}, ForceMode::IMPULSE);
    body->AddForce({60.0f, 0.0f, 0.0f}, ForceMode::FORCE);
    scene.Step();
    // 1 + 60 · (1/60) along x, 2 along y.
    EXPECT_NEAR(body->velocity().x, 2.0f, 1e-5f);
    EXPECT_NEAR(body->velocity().y, 2.0f, 1e-5f);
}

// A push on a kinematic body is dropped, not stored. The second half proves it: had the first push
// of 5 been kept, the body would leave the last step with 10 along z instead of 5.
TEST(Rigidbody, KinematicBodiesIgnoreForcesUntilMadeDynamic)
{
    PhysicsScene scene;
    BoxCollider* box = MakeBox("Box", Vector3::zero());
    Rigidbody* body = MakeBody(box);
    body->SetIsKinematic(true);
    body->AddForce({0.0f, 0.0f, 5.0f}, ForceMode::VELOCITY_CHANGE);
    // Several steps, so that even a small drift from a wrongly applied push would add up and show.
    scene.Step(10);
    EXPECT_NEAR(box->transform()->position().magnitude(), 0.0f, 1e-6f);

    // Made dynamic and pushed in the same breath: the push counts.
    body->SetIsKinematic(false);
    body->SetUseGravity(false);
    body->AddForce({0.0f, 0.0f, 5.0f}, ForceMode::VELOCITY_CHANGE);
    scene.Step();
    EXPECT_NEAR(body->velocity().z, 5.0f, 1e-5f);
    // The new velocity already moves the body within the step that applied it, so one step covers
    // 5 · DT and not zero.
    EXPECT_NEAR(box->transform()->position().z, 5.0f * DT, 1e-5f);
}

// Activation counts from the moment of the call, not from the next step. The two pushes use
// different axes so that the result shows which of them arrived.
TEST(Rigidbody, ABodyActivatedInTheFrameTakesForces)
{
    PhysicsScene scene;
    BoxCollider* box = MakeBox("Fragment", Vector3::zero());
    Rigidbody* body = MakeBody(box, false);
    box->gameObject()->SetActive(false);
    // Made while inactive, so it must be lost: activating the object again may not replay it.
    body->AddForce({3.0f, 0.0f, 0.0f}, ForceMode::VELOCITY_CHANGE);
    box->gameObject()->SetActive(true);
    body->AddForce({0.0f, 0.0f, 4.0f}, ForceMode::VELOCITY_CHANGE);
    scene.Step();
    // Only the push made while active counts.
    EXPECT_NEAR(body->velocity().x, 0.0f, 1e-6f);
    EXPECT_NEAR(body->velocity().z, 4.0f, 1e-5f);
}

// One explosion at the origin with a force of 10. The cases vary where the body stands, the radius
// and how far the origin is lowered for the direction.
struct ExplosionCase
{
    const char* name;
    Vector3 bodyPosition;
    float radius;
    // Lowers the point the push comes from, which tilts the push upwards. It changes the direction
    // only; the falloff is still measured from the real centre.
    float upwardsModifier;
    Vector3 expected; // velocity after an impulse explosion of 10 at the origin on 1 kg
};

class RigidbodyExplosion : public testing::TestWithParam<ExplosionCase>
{
};

TEST_P(RigidbodyExplosion, FollowsTheFalloffAndDirection)
{
    const ExplosionCase& c = GetParam();
    PhysicsScene scene;
    // The distance runs to the body's position, not to the nearest face of its box. At x = 2 the
    // near face of this 0.2 box is 1.9 away, which would give 8.1 instead of the expected 8.
    // Gravity is off, so y holds the explosion's push alone.
    Rigidbody* body = MakeBody(MakeBox("Box", c.bodyPosition, {0.2f, 0.2f, 0.2f}), false);
    body->AddExplosionForce(10.0f, Vector3::zero(), c.radius, c.upwardsModifier, ForceMode::IMPULSE);
    scene.Step();
    const Vector3 v = body->velocity();
    EXPECT_NEAR(v.x, c.expected.x, 1e-4f) << c.name;
    EXPECT_NEAR(v.y, c.expected.y, 1e-4f) << c.name;
    EXPECT_NEAR(v.z, c.expected.z, 1e-4f) << c.name;
}

// The first three cases walk along the falloff on different axes and signs: distance 2 of 10
// leaves 8, distance 5 leaves 5 and distance 8 leaves 2. Past the radius the push is zero, not
// negative. The cases with a modifier use radius 5 and lower the origin by 4, which makes the
// centre and the lowered origin give clearly different distances.
INSTANTIATE_TEST_SUITE_P(
    Rigidbody, RigidbodyExplosion,
    testing::Values(
        // Magnitude 10 · (1 − d / 10).
        ExplosionCase{"near", {2.0f, 0.0f, 0.0f}, 10.0f, 0.0f, {8.0f, 0.0f, 0.0f}},
        ExplosionCase{"half_way", {0.0f, 0.0f, -5.0f}, 10.0f, 0.0f, {0.0f, 0.0f, -5.0f}},
        ExplosionCase{"far", {0.0f, 8.0f, 0.0f}, 10.0f, 0.0f, {0.0f, 2.0f, 0.0f}},
        ExplosionCase{"beyond_radius", {12.0f, 0.0f, 0.0f}, 10.0f, 0.0f, {0.0f, 0.0f, 0.0f}},
        // Radius 0: no falloff at any distance.
        ExplosionCase{"no_radius", {50.0f, 0.0f, 0.0f}, 0.0f, 0.0f, {10.0f, 0.0f, 0.0f}},
        // At the centre the lowered origin gives the direction: straight up at full force.
        ExplosionCase{"centre_with_modifier", {0.0f, 0.0f, 0.0f}, 10.0f, 1.0f, {0.0f, 10.0f, 0.0f}},
        // d = 3 of 5: magnitude 4; direction from (0, −4, 0) to (3, 0, 0) is (0.6, 0.8, 0).
        ExplosionCase{"modifier_tilts_direction", {3.0f, 0.0f, 0.0f}, 5.0f, 4.0f, {2.4f, 3.2f, 0.0f}},
        // 4.5 from the centre but 6.02 from the lowered origin: the falloff
        // still uses the centre (magnitude 1), direction (0.747, 0.664, 0).
        ExplosionCase{
            "modifier_keeps_falloff_sphere", {4.5f, 0.0f, 0.0f}, 5.0f, 4.0f, {0.7474f, 0.6644f, 0.0f}},
        ExplosionCase{"modifier_does_not_widen_radius", {6.0f, 0.0f, 0.0f}, 5.0f, 4.0f, {0.0f, 0.0f, 0.0f}}),
    [](const testing::TestParamInfo<ExplosionCase>& info) { return std::string(info.param.name); });

// Both boxes stand 1 from the centre, well inside the radius, where a dynamic body of 1 kg would
// get a velocity of 100 · (1 − 1 / 10) = 90. A leak would therefore be impossible to miss.
TEST(Rigidbody, ExplosionsLeaveKinematicAndInactiveBodiesAlone)
{
    PhysicsScene scene;
    BoxCollider* kinematicBox = MakeBox("Kinematic", {1.0f, 0.0f, 0.0f});
    Rigidbody* kinematic = MakeBody(kinematicBox, false);
    kinematic->SetIsKinematic(true);
    BoxCollider* sleepingBox = MakeBox("Inactive", {-1.0f, 0.0f, 0.0f});
    Rigidbody* inactive = MakeBody(sleepingBox, false);
    sleepingBox->gameObject()->SetActive(false);

    kinematic->AddExplosionForce(100.0f, Vector3::zero(), 10.0f, 0.0f, ForceMode::IMPULSE);
    inactive->AddExplosionForce(100.0f, Vector3::zero(), 10.0f, 0.0f, ForceMode::IMPULSE);
    scene.Step();
    // Activated only after a step has passed and then stepped again, so a push held back during
    // the inactive time would come out here.
    sleepingBox->gameObject()->SetActive(true);
    scene.Step();
    EXPECT_NEAR(kinematicBox->transform()->position().x, 1.0f, 1e-6f);
    EXPECT_NEAR(inactive->velocity().magnitude(), 0.0f, 1e-6f);
    EXPECT_NEAR(sleepingBox->transform()->position().x, -1.0f, 1e-6f);
}

// Deactivation must not lose the velocity. It has to be readable while the body is out of the
// simulation, and be given back when the body returns.
TEST(Rigidbody, DisabledBodyKeepsItsVelocityForLater)
{
    PhysicsScene scene;
    Rigidbody* body = MakeBody(MakeBox("Box", Vector3::zero()), false);
    body->SetVelocity({0.0f, 0.0f, 2.0f});
    body->gameObject()->SetActive(false);
    EXPECT_NEAR(body->velocity().z, 2.0f, 1e-6f);
    body->gameObject()->SetActive(true);
    scene.Step();
    EXPECT_NEAR(body->velocity().z, 2.0f, 1e-5f);
}

// A copied object must carry the values set on the original, so each one checked here is set
// explicitly first. The end of the test looks the collider fields up by name in the type registry,
// where content finds them.
TEST(Rigidbody, CopiesAndContentCarryTheEditorFields)
{
    PhysicsScene scene;
    BoxCollider* box = MakeBox("Crate", {0.0f, 5.0f, 0.0f}, {2.0f, 1.0f, 3.0f});
    box->SetCenter({0.0f, 0.5f, 0.0f});
    box->SetIsTrigger(true);
    Rigidbody* body = MakeBody(box, false);
    body->SetMass(4.0f);
    body->SetIsKinematic(true);
    body->SetDrag(0.3f);

    GameObject* copy = Instantiate(box->gameObject());
    auto* copiedBody = copy->GetComponent<Rigidbody>();
    auto* copiedBox = copy->GetComponent<BoxCollider>();
    ASSERT_NE(copiedBody, nullptr);
    ASSERT_NE(copiedBox, nullptr);
    EXPECT_FLOAT_EQ(copiedBody->mass(), 4.0f);
    EXPECT_TRUE(copiedBody->isKinematic());
    EXPECT_FALSE(copiedBody->useGravity());
    EXPECT_FLOAT_EQ(copiedBody->drag(), 0.3f);
    EXPECT_TRUE(copiedBox->isTrigger());
    EXPECT_EQ(copiedBox->size(), Vector3(2.0f, 1.0f, 3.0f));
    EXPECT_EQ(copiedBox->center(), Vector3(0.0f, 0.5f, 0.0f));
    // The copied collider has to link to the body on its own object. A link carried over unchanged
    // would still point at the original's body.
    EXPECT_EQ(copiedBox->attachedRigidbody(), copiedBody);

    const TypeInfo* capsule = TypeRegistry::Instance().Find("engine::CapsuleCollider");
    ASSERT_NE(capsule, nullptr);
    // These strings must match the registered field names exactly, so renaming a field also means
    // changing it here and in content that uses the old name.
    for (const char* field : {"m_isTrigger", "m_center", "m_radius", "m_height", "m_direction"})
        EXPECT_NE(capsule->FindField(field), nullptr) << field;
    EXPECT_NE(TypeRegistry::Instance().Find("engine::MeshCollider")->FindField("m_points"), nullptr);
}

} // namespace

namespace {

// A still kinematic platform sleeps with what rests on it, and wakes it when it moves again.
TEST(Rigidbody, AStillKinematicBodySleepsAndWakesWhatRestsOnItWhenMoved)
{
    PhysicsScene scene;
    // The platform is 1 high and centred at 0, so its top is at 0.5. The box above is centred at 1
    // and starts resting on it, with no fall to wait for.
    BoxCollider* platform = MakeBox("Platform", {0.0f, 0.0f, 0.0f}, {4.0f, 1.0f, 4.0f});
    Rigidbody* platformBody = MakeBody(platform, false);
    platformBody->SetIsKinematic(true);
    Rigidbody* box = MakeBody(MakeBox("Box", {0.0f, 1.0f, 0.0f}));
    // Two seconds still for the platform, then two more for the box it kept awake.
    scene.Step(300);
    EXPECT_TRUE(box->IsSleeping());
    EXPECT_TRUE(platformBody->IsSleeping());

    for (int frame = 0; frame < 30; ++frame)
    {
        // The position is worked out from the frame number, so the platform rises 0.02 a step and
        // ends at exactly 0.6. The box should then be near 1.6; the check at 1.4 leaves room for
        // it to lag or bounce a little.
        platform->transform()->SetPosition({0.0f, 0.02f * static_cast<float>(frame + 1), 0.0f});
        scene.Step();
    }
    EXPECT_FALSE(box->IsSleeping());
    EXPECT_GT(box->transform()->position().y, 1.4f);
}

// Debris collides with the world and other layers, not with debris.
TEST(Rigidbody, DebrisFallsThroughDebrisOntoTheFloor)
{
    PhysicsScene scene;
    MakeFloor();
    // Lower starts on the floor, whose top is at y = 0, directly under where Upper will fall.
    BoxCollider* lower = MakeBox("Lower", {0.0f, 0.5f, 0.0f});
    lower->gameObject()->SetLayer(Physics::DEBRIS_LAYER);
    MakeBody(lower);
    BoxCollider* upper = MakeBox("Upper", {0.0f, 2.0f, 0.0f});
    upper->gameObject()->SetLayer(Physics::DEBRIS_LAYER);
    MakeBody(upper);
    // The counterpart at x = 3, far enough from the other pair not to touch it. This box keeps its
    // default layer, so debris dropped on it must stop.
    BoxCollider* plain = MakeBox("Plain", {3.0f, 0.5f, 0.0f});
    MakeBody(plain);
    BoxCollider* onPlain = MakeBox("OnPlain", {3.0f, 2.0f, 0.0f});
    onPlain->gameObject()->SetLayer(Physics::DEBRIS_LAYER);
    MakeBody(onPlain);
    scene.Step(120);
    // Upper ends at the same height as Lower, so the two overlap. Had they collided, Upper would
    // have stopped at 1.5, as the debris on the plain box does.
    EXPECT_NEAR(upper->transform()->position().y, 0.5f, 0.05f);
    EXPECT_NEAR(lower->transform()->position().y, 0.5f, 0.05f);
    EXPECT_NEAR(onPlain->transform()->position().y, 1.5f, 0.05f);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Physics::DEBRIS_LAYER, Physics::DEBRIS_LAYER));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(Physics::DEBRIS_LAYER, 0));
}

} // namespace

namespace {

// Once everything sleeps the world stops stepping Bullet; what it reports must not change, and a
// push must still wake the pile.
TEST(Rigidbody, ASettledSceneKeepsReportingItsContactsAndWakesWhenPushed)
{
    PhysicsScene scene;
    MakeFloor();
    BoxCollider* box = MakeBox("Box", {0.0f, 0.5f, 0.0f});
    Rigidbody* body = MakeBody(box);
    auto* listener = box->gameObject()->AddComponent<Listener>();
    scene.Step(120);
    ASSERT_TRUE(body->IsSleeping());
    // Counted from after the body has fallen asleep, so the difference below covers only steps of
    // a sleeping scene.
    const int stays = listener->collisionStays;
    scene.Step(10);
    // One stay for each of the ten steps, no more and no fewer. A contact that merely stopped
    // being simulated must not be reported as ended either.
    EXPECT_EQ(listener->collisionStays, stays + 10);
    EXPECT_EQ(listener->collisionExits, 0);
    EXPECT_EQ(listener->lastOther, "Floor");

    // The force is the only change made here, so AddForce itself has to wake the body; otherwise
    // the push would wait in a scene that no longer steps.
    body->AddForce({0.0f, 0.0f, 300.0f});
    scene.Step(10);
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_GT(box->transform()->position().z, 0.05f);
}

} // namespace

namespace {

// A scene whose every body sleeps: a box on the floor (its collider on a child of the body's
// object), and a static wall under a plain "Rig" object at x = 10.
struct SettledScene
{
    // Both colliders are created on their own and parented afterwards, and the scene then runs for
    // 120 steps so that the body comes to rest.
    SettledScene()
    {
        MakeFloor();
        GameObject* boxObject = GameObject::Create("Body");
        boxObject->transform()->SetPosition({0.0f, 0.5f, 0.0f});
        body = boxObject->AddComponent<Rigidbody>();
        box = MakeBox("Box", Vector3::zero());
        // The false keeps the local position, so the box sits at the body's place and becomes its
        // collider. The wall below follows its rig to x = 10 in the same way.
        box->transform()->SetParent(boxObject->transform(), false);
        rig = GameObject::Create("Rig")->transform();
        rig->SetPosition({10.0f, 0.0f, 0.0f});
        wall = MakeBox("Wall", Vector3::zero());
        wall->transform()->SetParent(rig, false);
        scene.Step(120);
    }
    // The collider the ray straight down at x hits first, by name; "" for none.
    static std::string HitBelow(float x)
    {
        RaycastHit hit;
        // The ray starts at y = 10, above the highest place a case moves anything to, so whatever
        // stands on the floor is hit before the floor.
        if (!Physics::Raycast({x, 10.0f, 0.0f}, Vector3::down(), hit))
            return "";
        return hit.collider->gameObject()->name();
    }

    // As a member it exists before the constructor body runs, which creates objects straight away.
    PhysicsScene scene;
    // Plain pointers to what the constructor made. A case that destroys one of these must not use
    // that pointer afterwards.
    Rigidbody* body = nullptr;
    BoxCollider* box = nullptr;
    Transform* rig = nullptr;
    BoxCollider* wall = nullptr;
};

struct SettledCase
{
    const char* name;
    // Changes the settled scene and checks that the simulation took the change.
    std::function<void(SettledScene& s)> run;
};

// Each case gets a freshly built scene, so no change made by one case reaches the next.
class RigidbodySettled : public testing::TestWithParam<SettledCase>
{
};

// Once everything sleeps, a step only looks at what changed: each kind of change still arrives.
TEST_P(RigidbodySettled, EveryKindOfChangeReachesASleepingScene)
{
    SettledScene s;
    // The cases mean nothing if the body is still awake, because an awake scene would notice the
    // changes anyway. A failure here ends the test before the case runs.
    ASSERT_TRUE(s.body->IsSleeping());
    GetParam().run(s);
}

INSTANTIATE_TEST_SUITE_P(
    Rigidbody, RigidbodySettled,
    testing::Values(SettledCase{"BodyMovedByCode",
                                [](SettledScene& s) {
                                    s.body->transform()->SetPosition({0.0f, 3.0f, 0.0f});
                                    s.scene.Step();
                                    EXPECT_FALSE(s.body->IsSleeping());
                                    // After one step the body has to be just below 3: the move was
                                    // taken over, and gravity already pulled in that same step.
                                    // Exactly 3 would mean it was moved but left asleep.
                                    EXPECT_GT(s.body->transform()->position().y, 2.9f);
                                    EXPECT_LT(s.body->transform()->position().y, 3.0f);
                                    s.scene.Step(90);
                                    EXPECT_NEAR(s.body->transform()->position().y, 0.5f, 0.05f);
                                }},
                    SettledCase{"StaticMovedByItsParentTwice",
                                [](SettledScene& s) {
                                    // Only the parent moves, so the wall's collider has to learn
                                    // of it through the hierarchy. The step after it uses that
                                    // change up, and the next moves must be noticed afresh.
                                    s.rig->SetPosition({20.0f, 0.0f, 0.0f});
                                    s.scene.Step();
                                    s.rig->SetPosition({30.0f, 0.0f, 0.0f});
                                    // Two moves before one step: the last one counts. The rays at
                                    // 10 and 20 then check that the wall left nothing behind where
                                    // it stood at earlier steps.
                                    s.rig->SetPosition({-10.0f, 0.0f, 0.0f});
                                    s.scene.Step();
                                    EXPECT_EQ(SettledScene::HitBelow(-10.0f), "Wall");
                                    EXPECT_EQ(SettledScene::HitBelow(10.0f), "Floor");
                                    EXPECT_EQ(SettledScene::HitBelow(20.0f), "Floor");
                                }},
                    SettledCase{"StaticParentedUnderAMovedObject",
                                [](SettledScene& s) {
                                    Transform* other = GameObject::Create("Other")->transform();
                                    other->SetPosition({-5.0f, 0.0f, 0.0f});
                                    s.wall->transform()->SetParent(other, false);
                                    // Takes in the change of parent by itself, so the move that
                                    // follows tests that the wall now listens to its new parent
                                    // and not only to its old one.
                                    s.scene.Step();
                                    other->SetPosition({-15.0f, 0.0f, 0.0f});
                                    s.scene.Step();
                                    EXPECT_EQ(SettledScene::HitBelow(-15.0f), "Wall");
                                    EXPECT_EQ(SettledScene::HitBelow(-5.0f), "Floor");
                                }},
                    SettledCase{"BodyLayerIntoAnIgnoredPair",
                                [](SettledScene& s) {
                                    Physics::IgnoreLayerCollision(8, 0);
                                    // The layer is set on the body's object while the collider
                                    // sits on a child, and the contact with the floor must still
                                    // end. The body was asleep on that floor, so it also has to
                                    // wake to fall.
                                    s.body->gameObject()->SetLayer(8);
                                    s.scene.Step(60);
                                    EXPECT_LT(s.body->transform()->position().y, -1.0f);
                                }},
                    SettledCase{"ListenerAddedToTheBodysObject",
                                [](SettledScene& s) {
                                    auto* listener = s.body->gameObject()->AddComponent<Listener>();
                                    s.scene.Step(3);
                                    // The contact is older than the listener, yet to the listener
                                    // it is new: the first of the three steps reports an enter and
                                    // the other two report stays.
                                    EXPECT_EQ(listener->collisionEnters, 1);
                                    EXPECT_EQ(listener->collisionStays, 2);
                                    EXPECT_EQ(listener->lastOther, "Floor");
                                }},
                    SettledCase{"ColliderDestroyedWhileItsMoveWaits",
                                [](SettledScene& s) {
                                    s.rig->SetPosition({-10.0f, 0.0f, 0.0f});
                                    // Queues a move for the body's collider as well, so both
                                    // kinds, static and attached to a body, are destroyed with a
                                    // change outstanding. The next step must not touch either of
                                    // them.
                                    s.box->transform()->SetLocalPosition({0.0f, 0.2f, 0.0f});
                                    Object::DestroyImmediate(s.wall->gameObject());
                                    // Destroys just the component; the object it sat on stays, and
                                    // so does the body.
                                    Object::DestroyImmediate(s.box);
                                    s.scene.Step();
                                    EXPECT_EQ(SettledScene::HitBelow(-10.0f), "Floor");
                                    // Without its only collider the body falls through the floor.
                                    s.scene.Step(60);
                                    EXPECT_LT(s.body->transform()->position().y, -1.0f);
                                }},
                    SettledCase{"BodyDestroyedWhileItsMoveAndForceWait",
                                [](SettledScene& s) {
                                    s.body->transform()->SetPosition({0.0f, 3.0f, 0.0f});
                                    s.body->AddForce({0.0f, 0.0f, 300.0f});
                                    // Removes the component but keeps its object and the child
                                    // with the box, so s.box stays valid while the waiting force
                                    // loses its target.
                                    Object::DestroyImmediate(s.body);
                                    s.scene.Step(30);
                                    // Its collider is static now, where the body was moved to.
                                    EXPECT_EQ(SettledScene::HitBelow(0.0f), "Box");
                                    // Thirty steps of gravity would have pulled a dynamic body
                                    // well below 3, so the tight tolerance shows that the box no
                                    // longer falls.
                                    EXPECT_NEAR(s.box->transform()->position().y, 3.0f, 1e-4f);
                                }}),
    [](const testing::TestParamInfo<SettledCase>& info) { return info.param.name; });

} // namespace
