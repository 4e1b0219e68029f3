/*
 * Checks ray casts and overlap queries, and where a ray meets the different collider shapes. Tests
 * make a PhysicsScene first, add objects with MakeBox or GameObject::Create, then ask the static
 * Physics functions, which are handed no world, so the scene has to live as long as the queries.
 * Most tests query without a single step, so new colliders, moves and flag changes must reach the
 * query by themselves. Two tables drive the parameterised suites: one pairs the global trigger
 * switch with the per-call setting, the other lists shapes with the x of their near face.
 */
#include "engine/physics/Physics.h"

#include "PhysicsTestHelpers.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace physicstest;

namespace {

TEST(PhysicsQueries, RaycastReportsTheClosestHit)
{
    PhysicsScene scene;
    // The far box is made first, so a cast that returned hits in creation order would fail.
    MakeBox("Far", {0.0f, 0.0f, 10.0f});
    BoxCollider* near = MakeBox("Near", {0.0f, 0.0f, 5.0f});

    RaycastHit hit;
    // The direction has length 2 on purpose: distance must come back in world units (4.5), not in
    // multiples of the direction (2.25).
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), {0.0f, 0.0f, 2.0f}, hit));
    EXPECT_EQ(hit.collider, near);
    EXPECT_EQ(hit.gameObject()->name(), "Near");
    // Nothing here has a Rigidbody, so the hit reports null for it while collider and gameObject
    // are set.
    EXPECT_EQ(hit.rigidbody(), nullptr);
    // The near face of a unit box centred at z = 5 is at z = 4.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);

    // The limit of 4 ends half a unit short of the near face at 4.5.
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward(), 4.0f));
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::back()));
    // A direction without length has to count as a miss.
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::zero()));
}

TEST(PhysicsQueries, LayerMaskSelectsColliders)
{
    PhysicsScene scene;
    BoxCollider* near = MakeBox("Near", {0.0f, 0.0f, 5.0f});
    near->gameObject()->SetLayer(3);
    BoxCollider* far = MakeBox("Far", {0.0f, 0.0f, 10.0f});

    RaycastHit hit;
    // The mask has every bit but 3 set, so the ray passes through the near box and goes on to the
    // far one.
    ASSERT_TRUE(
        Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, Physics::INFINITE_DISTANCE, ~(1 << 3)));
    EXPECT_EQ(hit.collider, far);
    ASSERT_TRUE(
        Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, Physics::INFINITE_DISTANCE, 1 << 3));
    EXPECT_EQ(hit.collider, near);
    // Neither box is on layer 4, so a mask of that bit alone leaves nothing to hit.
    EXPECT_FALSE(
        Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, Physics::INFINITE_DISTANCE, 1 << 4));
}

// One row of the trigger table: globalSwitch is the scene-wide setting, interaction the argument
// of the single cast, hitsTrigger which of the two boxes should win.
struct TriggerQueryCase
{
    const char* name;
    bool globalSwitch;
    QueryTriggerInteraction interaction;
    bool hitsTrigger;
};

class PhysicsQueriesTriggers : public testing::TestWithParam<TriggerQueryCase>
{
};

// The trigger stands in front of a solid wall, so the cast hits something in every case and the
// name of the hit object tells whether the trigger was seen.
TEST_P(PhysicsQueriesTriggers, TriggersAreSeenOnlyWhenAsked)
{
    const TriggerQueryCase& c = GetParam();
    PhysicsScene scene;
    BoxCollider* trigger = MakeBox("Trigger", {0.0f, 0.0f, 5.0f});
    trigger->SetIsTrigger(true);
    MakeBox("Wall", {0.0f, 0.0f, 10.0f});

    Physics::SetQueriesHitTriggers(c.globalSwitch);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, Physics::INFINITE_DISTANCE,
                                 Physics::ALL_LAYERS, c.interaction));
    EXPECT_EQ(hit.gameObject()->name(), c.hitsTrigger ? "Trigger" : "Wall") << c.name;
}

// The last argument turns the case name into the test's suffix. GoogleTest accepts letters, digits
// and underscores there, so new rows need names of that form.
INSTANTIATE_TEST_SUITE_P(
    PhysicsQueries, PhysicsQueriesTriggers,
    testing::Values(
        TriggerQueryCase{"default_ignores", false, QueryTriggerInteraction::USE_GLOBAL, false},
        TriggerQueryCase{"switch_on_hits", true, QueryTriggerInteraction::USE_GLOBAL, true},
        TriggerQueryCase{"collide_overrides_switch", false, QueryTriggerInteraction::COLLIDE, true},
        TriggerQueryCase{"ignore_overrides_switch", true, QueryTriggerInteraction::IGNORE, false}),
    [](const testing::TestParamInfo<TriggerQueryCase>& info) { return std::string(info.param.name); });

// If the trigger cases run earlier in the same process, this also needs their switch not to
// outlive their scene.
TEST(PhysicsQueries, QueriesHitTriggersIsOffByDefault)
{
    PhysicsScene scene;
    EXPECT_FALSE(Physics::queriesHitTriggers());
}

TEST(PhysicsQueries, RaycastAllListsHitsNearestFirst)
{
    PhysicsScene scene;
    // Made in the order C, A, B, so the expected A, B, C can come from sorting by distance but not
    // from creation order.
    MakeBox("C", {0.0f, 0.0f, 9.0f});
    MakeBox("A", {0.0f, 0.0f, 3.0f});
    MakeBox("B", {0.0f, 0.0f, 6.0f});
    // Spans x from 4.5 to 5.5, well off the ray at x = 0, so it must not be counted.
    MakeBox("Aside", {5.0f, 0.0f, 6.0f});

    std::vector<RaycastHit> hits;
    ASSERT_EQ(Physics::RaycastAll(Vector3::zero(), Vector3::forward(), hits), 3);
    EXPECT_EQ(hits[0].gameObject()->name(), "A");
    EXPECT_EQ(hits[1].gameObject()->name(), "B");
    EXPECT_EQ(hits[2].gameObject()->name(), "C");
    EXPECT_NEAR(hits[1].distance, 5.5f, 1e-3f);
    // Near faces are at 2.5, 5.5 and 8.5; a limit of 6 keeps A and B and drops C.
    EXPECT_EQ(Physics::RaycastAll(Vector3::zero(), Vector3::forward(), hits, 6.0f), 2);
}

// The sphere reaches from -1 to 1 on x. Inside spans 0.5 to 1.5 and Trigger -1.5 to -0.5, so both
// are touched without being contained; Outside starts at 4.5.
TEST(PhysicsQueries, OverlapSphereFindsTouchedColliders)
{
    PhysicsScene scene;
    BoxCollider* inside = MakeBox("Inside", {1.0f, 0.0f, 0.0f});
    MakeBox("Outside", {5.0f, 0.0f, 0.0f});
    BoxCollider* trigger = MakeBox("Trigger", {-1.0f, 0.0f, 0.0f});
    trigger->SetIsTrigger(true);

    std::vector<Collider*> found;
    ASSERT_EQ(Physics::OverlapSphere(Vector3::zero(), 1.0f, found), 1);
    EXPECT_EQ(found[0], inside);
    // The same sphere now counts the trigger too, because the per-call setting asks for it.
    EXPECT_EQ(Physics::OverlapSphere(Vector3::zero(), 1.0f, found, Physics::ALL_LAYERS,
                                     QueryTriggerInteraction::COLLIDE),
              2);
}

// The casts after each change follow with no step in between, so disabling and enabling must act
// on queries directly and not wait for the simulation.
TEST(Collider, DisabledColliderLeavesRayCastsAtOnce)
{
    PhysicsScene scene;
    BoxCollider* box = MakeBox("Box", {0.0f, 0.0f, 5.0f});
    // Without gravity the box stays at z = 5 through the step, so a later miss can only come from
    // the disabling.
    MakeBody(box, false);
    scene.Step();
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward()));

    box->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward()));
    box->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward()));
    // The collider itself is enabled again here; it is the inactive object that must hide it.
    box->gameObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward()));
}

// The step puts the box into the world at its old place. The move after it is followed by queries
// alone, so both casts fail if the query still uses the stepped pose.
TEST(Collider, QueriesSeeTransformsMovedInTheFrame)
{
    PhysicsScene scene;
    BoxCollider* box = MakeBox("Box", {0.0f, 0.0f, 5.0f});
    scene.Step();
    box->transform()->SetPosition({0.0f, 10.0f, 0.0f});
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward()));
    EXPECT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::up()));
}

// One row of the shape table. The make function adds a collider to the object it is given and
// returns it, so the test can set position and scale beforehand.
struct ShapeCase
{
    const char* name;
    std::function<Collider*(GameObject*)> make;
    float nearFace; // where a ray from the origin along +x meets the shape placed at x = 5
};

class ColliderShapes : public testing::TestWithParam<ShapeCase>
{
};

TEST_P(ColliderShapes, RaysMeetTheScaledShape)
{
    const ShapeCase& c = GetParam();
    PhysicsScene scene;
    GameObject* go = GameObject::Create(c.name);
    go->transform()->SetPosition({5.0f, 0.0f, 0.0f});
    // Set before the collider is added, so the shape has to take up a scale that is already there.
    go->transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
    Collider* collider = c.make(go);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::right(), hit)) << c.name;
    EXPECT_EQ(hit.collider, collider);
    EXPECT_NEAR(hit.point.x, c.nearFace, 0.02f) << c.name;
    // In each row the point the ray meets is also the shape's smallest x, so nearFace serves for
    // the bounds as well.
    const Bounds bounds = collider->bounds();
    EXPECT_NEAR(bounds.min().x, c.nearFace, 0.05f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Collider, ColliderShapes,
    testing::Values(
        // Unit box scaled by 2: half extent 1.
        ShapeCase{"box", [](GameObject* go) -> Collider* { return go->AddComponent<BoxCollider>(); }, 4.0f},
        // Centre (0.5, 0, 0) scaled by 2 moves the box one unit further.
        ShapeCase{"box_with_centre",
                  [](GameObject* go) -> Collider* {
                      auto* box = go->AddComponent<BoxCollider>();
                      // The centre is in local units: 5 + 0.5 * 2 - 1 gives a near face at 5.
                      box->SetCenter({0.5f, 0.0f, 0.0f});
                      return box;
                  },
                  5.0f},
        // Radius 0.5 scaled by 2.
        ShapeCase{"sphere", [](GameObject* go) -> Collider* { return go->AddComponent<SphereCollider>(); },
                  4.0f},
        // Along x: height 2 scaled by 2 is 4 end to end.
        ShapeCase{"capsule_x",
                  [](GameObject* go) -> Collider* {
                      auto* capsule = go->AddComponent<CapsuleCollider>();
                      // Half of the scaled length is 2, so the near end lies at 5 - 2 = 3.
                      capsule->SetDirection(CapsuleCollider::X_AXIS);
                      return capsule;
                  },
                  3.0f},
        // Upright: only the radius (1 after scaling) faces the ray.
        ShapeCase{"capsule_y",
                  [](GameObject* go) -> Collider* { return go->AddComponent<CapsuleCollider>(); }, 4.0f},
        // A tetrahedron with a vertex pointing at the ray: (-1, 0, 0) scaled by 2.
        ShapeCase{
            "convex_mesh",
            [](GameObject* go) -> Collider* {
                auto* mesh = go->AddComponent<MeshCollider>();
                // The other three vertices end up at x = 7, so the first one alone decides the
                // near face: 5 - 1 * 2 = 3.
                mesh->SetPoints(
                    {{-1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {1.0f, -1.0f, 1.0f}, {1.0f, -1.0f, -1.0f}});
                return mesh;
            },
            3.0f}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST(Collider, MeshColliderWithTooFewPointsCollidesWithNothing)
{
    PhysicsScene scene;
    GameObject* go = GameObject::Create("Flat");
    auto* mesh = go->AddComponent<MeshCollider>();
    // Three points span a triangle without volume. The ray at (0.2, 0.2) runs through its inside,
    // so a flat shape, had one been built, would be hit.
    mesh->SetPoints({{0.0f, 0.0f, 4.0f}, {1.0f, 0.0f, 4.0f}, {0.0f, 1.0f, 4.0f}});
    EXPECT_FALSE(Physics::Raycast({0.2f, 0.2f, 0.0f}, Vector3::forward()));
}

} // namespace
