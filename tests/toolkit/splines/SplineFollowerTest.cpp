/*
 * Sends a rider onto a track over a temporary bridge spline and steps the world until the follower
 * hands the controller over to the track. The first case follows one join from start to finish,
 * including the callback and the removal of the bridge. The second joins again while still on a
 * bridge and checks that the old bridge and its listener go, and that the controller's own
 * direction comes back at the end.
 */
#include "toolkit/splines/SplineFollower.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/splines/Spline.h"
#include "engine/splines/SplineController.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::Vector3;

TEST(SplineFollower, BridgesOntoTheSplineAndHandsOverAtTheJoinPoint)
{
    engine::World world;
    auto* track = GameObject::Create("Track")->AddComponent<engine::Spline>();
    // The track is 20 long and centred on the origin, so parameter 0.75 is x = -10 + 15 = 5, where
    // the bridge has to end.
    track->SetPoints({{-10, 0, 0}, {10, 0, 0}});
    GameObject* go = GameObject::Create("Rider");
    // The rider stands 6 units beside the track and, being unrotated, faces +z towards it.
    go->transform()->SetPosition({0, 0, -6});
    auto* follower = go->AddComponent<SplineFollower>();
    int switched = 0;
    follower->JoinSpline(track, 0.75f, [&switched] { ++switched; });
    ASSERT_TRUE(follower->IsOnBridge());
    engine::Spline* bridge = follower->bridge();
    ASSERT_NE(nullptr, bridge);
    EXPECT_EQ("- Bridge Spline to [Track]", bridge->gameObject()->name());
    // The bridge leaves along the object's forward and ends on the track.
    EXPECT_NEAR(1.0f, bridge->GetTangent(0).z, 1e-2f);
    EXPECT_NEAR(5.0f, bridge->GetPoint(1).x, 1e-3f);
    // The test adds no controller itself, so the follower has to have supplied this one.
    engine::SplineController* controller = follower->controller();
    ASSERT_NE(nullptr, controller);
    EXPECT_FLOAT_EQ(5.0f, controller->speed());
    // At most 600 steps, ten seconds of world time, so a handover that never comes fails the
    // checks below instead of looping forever.
    for (int i = 0; i < 600 && switched == 0; ++i)
        world.Step(1.0f / 60.0f);
    EXPECT_EQ(1, switched);
    EXPECT_FALSE(follower->IsOnBridge());
    EXPECT_EQ(track, controller->spline());
    // Parameter 0.75 of a 20-unit track is 15 units along.
    EXPECT_NEAR(15.0f, controller->position(), 1e-2f);
    // The bridge is checked for removal one step after the handover, not at once.
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(nullptr, follower->bridge());
}

TEST(SplineFollower, JoiningAgainDropsTheOldBridgeAndKeepsABackwardController)
{
    engine::World world;
    auto* first = GameObject::Create("First")->AddComponent<engine::Spline>();
    first->SetPoints({{-10, 0, 0}, {10, 0, 0}});
    auto* second = GameObject::Create("Second")->AddComponent<engine::Spline>();
    second->SetPoints({{-10, 0, 10}, {10, 0, 10}});
    GameObject* go = GameObject::Create("Rider");
    auto* controller = go->AddComponent<engine::SplineController>();
    // Set before the join, so the follower has a direction to remember while it rides the bridge
    // forwards.
    controller->SetDirection(engine::SplineController::Direction::BACKWARD);
    controller->SetSpeed(10.0f);
    auto* follower = go->AddComponent<SplineFollower>();
    follower->JoinSpline(first, nullptr);
    // Ridden forwards while on the bridge.
    EXPECT_EQ(engine::SplineController::Direction::FORWARD, controller->direction());
    // A Ref reads as null once its object is destroyed; a raw pointer would dangle and could not
    // be compared meaningfully.
    const engine::Ref<engine::Spline> oldBridge = follower->bridge();
    follower->JoinSpline(second, 0.0f, 0.2f, nullptr);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(nullptr, oldBridge.Get());
    // The listener for the first bridge must be gone; a leftover would make this 2 and could
    // trigger a second handover.
    EXPECT_EQ(1u, controller->endReached.listenerCount());
    for (int i = 0; i < 600 && follower->IsOnBridge(); ++i)
        world.Step(1.0f / 60.0f);
    EXPECT_EQ(second, controller->spline());
    EXPECT_EQ(engine::SplineController::Direction::BACKWARD, controller->direction());
    // The join was given the range 0 to 0.2, so the target must not lie beyond 0.2.
    EXPECT_LE(follower->targetPosition(), 0.2f);
}
