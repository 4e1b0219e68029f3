/*
 * Checks the bounds, visibility and overlap helpers on small scenes whose answers can be worked
 * out by hand. Cube and ExpectBox serve the bounds tests, where a box is the position plus or
 * minus half a unit, merged over the children. The helpers that measure an object at another pose
 * must leave its transform as it was, so position and rotation are read again afterwards. The
 * overlap tests step the physics scene once before they ask.
 */
#include "tools/debug/RenderUtils.h"
#include "tools/debug/CollisionHelper.h"

#include "engine/physics/PhysicsTestHelpers.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::Vector3;
using physicstest::PhysicsScene;

namespace {

// A rendered cube of size 1, without a collider. The position is set after parenting and is in
// world space, so a child's coordinates are not relative to its parent.
GameObject* Cube(const std::string& name, const Vector3& position, engine::Transform* parent = nullptr)
{
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(position);
    go->AddComponent<engine::MeshFilter>()->SetPrimitive(engine::PrimitiveType::CUBE);
    go->AddComponent<engine::MeshRenderer>();
    return go;
}

// Compares whole corners by distance, so an error on any axis fails, z included, although the
// message prints only x and y.
void ExpectBox(const Vector3& min, const Vector3& max, const engine::Bounds& bounds)
{
    EXPECT_LT(Vector3::Distance(min, bounds.min()), 1e-4f) << bounds.min().x << " " << bounds.min().y;
    EXPECT_LT(Vector3::Distance(max, bounds.max()), 1e-4f) << bounds.max().x << " " << bounds.max().y;
}

} // namespace

TEST(RenderUtils, AnObjectWithoutRenderersHasTheEmptyBoundsAtTheOrigin)
{
    PhysicsScene scene;
    GameObject* go = GameObject::Create("Nothing");
    go->transform()->SetPosition({3.0f, 4.0f, 5.0f});
    // The box is at the origin and not at the object's (3, 4, 5), so callers can't take its centre
    // for the object's position.
    ExpectBox(Vector3::zero(), Vector3::zero(), RenderUtils::GetRenderableBounds(go, true));
}

TEST(RenderUtils, MergesTheRenderersUnderTheObjectAndLeavesInactiveOnesOutUnlessAsked)
{
    PhysicsScene scene;
    GameObject* root = Cube("Root", Vector3::zero());
    Cube("Right", {4.0f, 0.0f, 0.0f}, root->transform());
    Cube("Hidden", {0.0f, -6.0f, 0.0f}, root->transform())->SetActive(false);
    // The cube at x = 4 reaches 4.5. The hidden one at y = -6 lowers the minimum to -6.5 only in
    // the second call, where the last argument lets inactive objects in.
    ExpectBox({-0.5f, -0.5f, -0.5f}, {4.5f, 0.5f, 0.5f}, RenderUtils::GetRenderableBounds(root, false));
    ExpectBox({-0.5f, -6.5f, -0.5f}, {4.5f, 0.5f, 0.5f}, RenderUtils::GetRenderableBounds(root, true));
}

TEST(RenderUtils, PlacedFormsMeasureAtThePoseGivenAndPutTheObjectBack)
{
    PhysicsScene scene;
    GameObject* root = Cube("Root", {1.0f, 2.0f, 3.0f});
    Cube("Right", {5.0f, 2.0f, 3.0f}, root->transform());
    // The child stands 4 to the right of the root and moves along with it: from 10 - 0.5 to 10 + 4
    // + 0.5.
    ExpectBox({9.5f, -0.5f, -0.5f}, {14.5f, 0.5f, 0.5f},
              RenderUtils::GetRenderableBounds(root, {10.0f, 0.0f, 0.0f}, engine::Quaternion::identity(),
                                               Vector3::one(), false));
    EXPECT_LT(Vector3::Distance({1.0f, 2.0f, 3.0f}, root->transform()->position()), 1e-5f);
    // Local: at the origin, unturned; without children only the root's own cube.
    root->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 45.0f, 0.0f));
    // With the 45 degree turn left in, the box would come out wider in z; these are the sizes of
    // the unturned pair.
    ExpectBox({-0.5f, -0.5f, -0.5f}, {4.5f, 0.5f, 0.5f},
              RenderUtils::GetLocalRenderableBounds(root, true, false));
    ExpectBox({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f},
              RenderUtils::GetLocalRenderableBounds(root, false, false));
    EXPECT_LT(Vector3::Distance({1.0f, 2.0f, 3.0f}, root->transform()->position()), 1e-5f);
    // The rotation has to be put back as well as the position.
    EXPECT_NEAR(45.0f, root->transform()->eulerAngles().y, 1e-3f);
}

TEST(RenderUtils, IsVisibleByCameraTestsTheFrustum)
{
    PhysicsScene scene;
    GameObject* eye = GameObject::Create("Camera");
    eye->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = eye->AddComponent<engine::Camera>();
    // Ahead and Behind are both 10 units from the camera, on opposite sides, so distance can't
    // decide between them. Aside is 100 across at a depth of 10, about 84 degrees off the view
    // axis.
    auto* ahead = Cube("Ahead", Vector3::zero())->GetComponent<engine::MeshRenderer>();
    auto* behind = Cube("Behind", {0.0f, 0.0f, -20.0f})->GetComponent<engine::MeshRenderer>();
    auto* aside = Cube("Aside", {100.0f, 0.0f, 0.0f})->GetComponent<engine::MeshRenderer>();
    EXPECT_TRUE(RenderUtils::IsVisibleByCamera(ahead, camera));
    EXPECT_FALSE(RenderUtils::IsVisibleByCamera(behind, camera));
    EXPECT_FALSE(RenderUtils::IsVisibleByCamera(aside, camera));
}

TEST(CollisionHelper, ChecksOverlapsWithNearbyColliders)
{
    PhysicsScene scene;
    GameObject* target = physicstest::MakeBox("Target", Vector3::zero())->gameObject();
    GameObject* touching = physicstest::MakeBox("Touching", {0.8f, 0.0f, 0.0f})->gameObject();
    GameObject* apart = physicstest::MakeBox("Apart", {3.0f, 0.0f, 0.0f})->gameObject();
    GameObject* bare = GameObject::Create("Bare");
    scene.Step();
    // An object without a collider of its own can't be tested and is reported as intersecting.
    EXPECT_TRUE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(bare, {target}, 10.0f));
    EXPECT_FALSE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(target, {}, 10.0f));
    // The target is in its own list and has to be skipped, as the next check shows: there only
    // itself, a box out of reach and a null are listed, and the answer is false. Here Touching,
    // last in the list, decides, so the search must not stop at Apart.
    EXPECT_TRUE(
        CollisionHelper::DoesIntersectWithOtherSpawnedObjects(target, {target, apart, touching}, 10.0f));
    EXPECT_FALSE(
        CollisionHelper::DoesIntersectWithOtherSpawnedObjects(target, {target, apart, nullptr}, 10.0f));
    // Beyond the distance (strictly nearer counts): not looked at.
    EXPECT_FALSE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(target, {touching}, 0.8f));
}

TEST(CollisionHelper, SkipsNonConvexMeshCollidersWithALogLine)
{
    PhysicsScene scene;
    GameObject* target = physicstest::MakeBox("Target", Vector3::zero())->gameObject();
    GameObject* rock = GameObject::Create("Rock");
    // Created before the helper is called, so that it catches the line logged there.
    engine::LogCapture log;
    auto* mesh = rock->AddComponent<engine::MeshCollider>();
    // Four points around the origin, where the target stands: the false below comes from skipping
    // the collider, not from distance.
    mesh->SetPoints({{-1, -1, -1}, {1, -1, -1}, {0, 1, -1}, {0, 0, 1}});
    mesh->SetConvex(false);
    scene.Step();
    EXPECT_FALSE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(target, {rock}, 10.0f));
    EXPECT_TRUE(log.Contains("Overlapping will happen. Rock needs a convex mesh collider"));
}
