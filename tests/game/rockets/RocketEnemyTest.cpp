/*
 * Tests the aiming and mounting done by RocketEnemy::PrepareRocket, and the event subscriptions of
 * Rocket, on objects built by hand with no content mounted. The parameterized test turns a soldier
 * from several start poses and checks its final angles and where the spline and path end up. The
 * two plain tests cover a soldier without a target and a rocket being switched on and off.
 * ConfigParams and the GameplayEvents hub are static, so state left in them would reach later
 * tests.
 */
#include "game/rockets/RocketEnemy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/LineRenderer.h"
#include "engine/splines/Spline.h"
#include "engine/splines/SplineController.h"
#include "game/ConfigParams.h"
#include "game/GameplayEvents.h"
#include "game/rockets/Rocket.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using Grondal::Gameplay::Rocket;
using Grondal::Gameplay::RocketEnemy;

namespace {

// Compares angles around the circle, so 350 and -10 degrees count as equal although their plain
// difference is 360.
float AngleDifference(float a, float b)
{
    return std::fabs(engine::Mathf::DeltaAngle(a, b));
}

struct PrepareCase
{
    // Becomes the suffix of the gtest name, so it must be unique within the suite and contain no
    // spaces or punctuation.
    const char* name;
    Vector3 startEuler;
};

class RocketEnemyPrepare : public ::testing::TestWithParam<PrepareCase>
{
protected:
    void SetUp() override { ConfigParams::SetInstance(std::make_shared<ConfigParams>()); }
    void TearDown() override { ConfigParams::SetInstance(nullptr); }

    engine::World m_world;
};

// A soldier at (5, 0, 0) facing a target at (0, 4, 20): the look-at yaw is
// atan2(-5, 20) = -14.04 degrees, so it ends at 25.96 degrees with +40.
TEST_P(RocketEnemyPrepare, YawsTowardsTheTargetPlusTheOffsetKeepingPitchAndRoll)
{
    const Vector3 r0 = GetParam().startEuler;
    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPosition({0, 4, 20});
    GameObject* soldier = GameObject::Create("Soldier");
    soldier->transform()->SetPosition({5, 0, 0});
    soldier->transform()->SetLocalEulerAngles(r0);
    GameObject* mount = GameObject::Create("Mount");
    mount->transform()->SetParent(soldier->transform(), false);
    mount->transform()->SetLocalPosition({0.3f, 1.5f, 0.5f});
    auto* enemy = soldier->AddComponent<RocketEnemy>();
    EXPECT_FLOAT_EQ(40.0f, enemy->offset()); // the default
    enemy->SetTargetTransform(target->transform());
    enemy->SetSplineParent(mount->transform());

    GameObject* splineObject = GameObject::Create("Spline");
    // The spline and path start away from the origin, so a reparenting that merely kept the old
    // pose would fail the zero checks below.
    splineObject->transform()->SetPosition({-3, 2, 7});
    splineObject->transform()->SetRotation(Quaternion::Euler(0, 33, 0));
    auto* spline = splineObject->AddComponent<engine::Spline>();
    // In the kit, spline and path share one object; here they are separate, so PrepareRocket has
    // to mount each of them.
    GameObject* path = GameObject::Create("Path");
    path->AddComponent<engine::LineRenderer>();
    path->transform()->SetLocalPosition({1, 1, 1});

    enemy->PrepareRocket(spline, path);

    const Vector3 euler = soldier->transform()->localEulerAngles();
    // The target's height of 4 plays no part in the yaw. Start yaws of 180, 0 and 90 must all end
    // at the same 25.96, so the old yaw is replaced, not added to.
    const float lookYaw = std::atan2(-5.0f, 20.0f) * engine::Mathf::Rad2Deg;
    EXPECT_LT(AngleDifference(lookYaw + 40.0f, euler.y), 1e-3f);
    EXPECT_LT(AngleDifference(r0.x, euler.x), 1e-3f);
    EXPECT_LT(AngleDifference(r0.z, euler.z), 1e-3f);

    for (GameObject* mounted : {splineObject, path})
    {
        EXPECT_EQ(mount->transform(), mounted->transform()->parent());
        EXPECT_EQ(Vector3::zero(), mounted->transform()->localPosition());
        EXPECT_EQ(Quaternion::identity(), mounted->transform()->localRotation());
    }
}

INSTANTIATE_TEST_SUITE_P(StartPoses, RocketEnemyPrepare,
                         ::testing::Values(PrepareCase{"Upright", {0, 180, 0}},
                                           PrepareCase{"PitchedAndRolled", {10, 0, 5}},
                                           PrepareCase{"PitchedForward", {350, 90, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RocketEnemy, WithoutATargetTheSoldierKeepsItsFacing)
{
    engine::World world;
    ConfigParams::SetInstance(std::make_shared<ConfigParams>());
    GameObject* soldier = GameObject::Create("Soldier");
    soldier->transform()->SetLocalEulerAngles({0, 120, 0});
    auto* enemy = soldier->AddComponent<RocketEnemy>();
    // Two calls would expose an offset applied without a target: the yaw would go from 120 to 160
    // and then 200. Null arguments must be tolerated as well.
    enemy->PrepareRocket(nullptr, nullptr);
    enemy->PrepareRocket(nullptr, nullptr);
    EXPECT_LT(AngleDifference(120.0f, soldier->transform()->localEulerAngles().y), 1e-3f);
    ConfigParams::SetInstance(nullptr);
}

TEST(Rocket, ListensToTheEndOfItsSplineOnlyWhileActive)
{
    engine::World world;
    GameObject* go = GameObject::Create("Rocket");
    // Switched off before the components are added, so that adding Rocket does not subscribe it
    // yet.
    go->SetActive(false);
    auto* controller = go->AddComponent<engine::SplineController>();
    auto* rocket = go->AddComponent<Rocket>();
    EXPECT_EQ(0u, controller->endReached.listenerCount());
    // Measured as a baseline, since the hub is static and the test should not assume it is empty.
    const size_t slowMoSubscribers = GameplayEvents::SlowMoStart.size();

    // The third argument ends up as the controller's speed; the null arguments do not prevent
    // activation.
    rocket->SetData(nullptr, nullptr, 7.0f, 2.0f); // activates it
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(1u, controller->endReached.listenerCount());
    EXPECT_EQ(slowMoSubscribers + 1, GameplayEvents::SlowMoStart.size());
    EXPECT_FLOAT_EQ(7.0f, controller->speed());

    // Deactivating must undo both subscriptions, or each new flight would add another and the
    // static hub would keep a listener beyond the rocket's life.
    go->SetActive(false);
    EXPECT_EQ(0u, controller->endReached.listenerCount());
    EXPECT_EQ(slowMoSubscribers, GameplayEvents::SlowMoStart.size());
}

} // namespace
