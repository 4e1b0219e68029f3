#include "engine/physics/PhysicsMaterial.h"

#include "PhysicsTestHelpers.h"
#include "engine/content/ScriptableObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace engine;
using namespace physicstest;

namespace {

using Mode = PhysicsMaterialCombine;

struct CombineCase
{
    Mode a;
    Mode b;
    float expected; // of 0.2 and 0.8
};

class PhysicsMaterialCombineTable : public testing::TestWithParam<CombineCase>
{
};

TEST_P(PhysicsMaterialCombineTable, TheLaterModeOfTheTwoDecides)
{
    const CombineCase& c = GetParam();
    EXPECT_FLOAT_EQ(PhysicsMaterial::Combine(0.2f, c.a, 0.8f, c.b), c.expected);
    EXPECT_FLOAT_EQ(PhysicsMaterial::Combine(0.8f, c.b, 0.2f, c.a), c.expected);
}

INSTANTIATE_TEST_SUITE_P(PhysicsMaterial, PhysicsMaterialCombineTable,
                         testing::Values(CombineCase{Mode::AVERAGE, Mode::AVERAGE, 0.5f},
                                         CombineCase{Mode::MINIMUM, Mode::MINIMUM, 0.2f},
                                         CombineCase{Mode::MULTIPLY, Mode::MULTIPLY, 0.16f},
                                         CombineCase{Mode::MAXIMUM, Mode::MAXIMUM, 0.8f},
                                         CombineCase{Mode::AVERAGE, Mode::MINIMUM, 0.2f},
                                         CombineCase{Mode::MINIMUM, Mode::MULTIPLY, 0.16f},
                                         CombineCase{Mode::AVERAGE, Mode::MAXIMUM, 0.8f},
                                         CombineCase{Mode::MULTIPLY, Mode::MAXIMUM, 0.8f}));

TEST(PhysicsMaterial, TheDefaultGripsAtSixTenthsAndDoesNotBounce)
{
    const PhysicsMaterial& material = PhysicsMaterial::defaultMaterial();
    EXPECT_FLOAT_EQ(material.dynamicFriction(), 0.6f);
    EXPECT_FLOAT_EQ(material.staticFriction(), 0.6f);
    EXPECT_FLOAT_EQ(material.bounciness(), 0.0f);
    EXPECT_EQ(material.frictionCombine(), Mode::AVERAGE);
    EXPECT_EQ(material.bounceCombine(), Mode::AVERAGE);
}

std::shared_ptr<PhysicsMaterial> Material(float friction, float bounciness, Mode combine = Mode::AVERAGE)
{
    auto material = ScriptableObject::CreateInstance<PhysicsMaterial>();
    material->SetDynamicFriction(friction);
    material->SetStaticFriction(friction);
    material->SetBounciness(bounciness);
    material->SetFrictionCombine(combine);
    material->SetBounceCombine(combine);
    return material;
}

struct SlopeCase
{
    const char* name;
    float friction; // of the box and the slope, combined as the average
    bool slides;
};

class PhysicsMaterialSlope : public testing::TestWithParam<SlopeCase>
{
};

// A box set down on a 30 degree slope: it slides when the friction is below tan 30 = 0.577.
TEST_P(PhysicsMaterialSlope, ABoxSlidesOnlyWhenFrictionCannotHoldIt)
{
    const SlopeCase& c = GetParam();
    PhysicsScene scene;
    const Quaternion tilt = Quaternion::Euler(0.0f, 0.0f, 30.0f);
    BoxCollider* slope = MakeBox("Slope", Vector3::zero(), {20.0f, 1.0f, 20.0f});
    slope->transform()->SetRotation(tilt);
    slope->SetMaterial(Material(c.friction, 0.0f));
    const Vector3 start = tilt * Vector3(0.0f, 1.0f, 0.0f);
    BoxCollider* box = MakeBox("Box", start);
    box->transform()->SetRotation(tilt);
    box->SetMaterial(Material(c.friction, 0.0f));
    MakeBody(box);
    scene.Step(120);
    const float travelled = (box->transform()->position() - start).magnitude();
    if (c.slides)
        EXPECT_GT(travelled, 1.0f) << c.name;
    else
        EXPECT_LT(travelled, 0.1f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(PhysicsMaterial, PhysicsMaterialSlope,
                         testing::Values(SlopeCase{"grippy", 0.9f, false}, SlopeCase{"slippery", 0.2f, true},
                                         SlopeCase{"ice", 0.0f, true}),
                         [](const testing::TestParamInfo<SlopeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(PhysicsMaterial, StaticFrictionHoldsWhatDynamicFrictionWouldLetSlide)
{
    PhysicsScene scene;
    const Quaternion tilt = Quaternion::Euler(0.0f, 0.0f, 30.0f);
    BoxCollider* slope = MakeBox("Slope", Vector3::zero(), {20.0f, 1.0f, 20.0f});
    slope->transform()->SetRotation(tilt);
    auto material = Material(0.2f, 0.0f);
    material->SetStaticFriction(0.9f);
    slope->SetMaterial(material);
    const Vector3 start = tilt * Vector3(0.0f, 1.0f, 0.0f);
    BoxCollider* box = MakeBox("Box", start);
    box->transform()->SetRotation(tilt);
    box->SetMaterial(material);
    MakeBody(box);
    scene.Step(120);
    EXPECT_LT((box->transform()->position() - start).magnitude(), 0.1f);
}

struct SwapCase
{
    const char* name;
    bool swapSlope;   // else the box
    bool boxIsAChild; // the box's collider on a child of its body: a part of a compound
};

class PhysicsMaterialSwap : public testing::TestWithParam<SwapCase>
{
};

// A box held on the 30 degree slope (0.9 on both sides) slides once one side turns to ice: the
// average, 0.45, is below tan 30. The new material applies to a collider already simulated, from
// its next contact points: the box is set down again, a little above the slope.
TEST_P(PhysicsMaterialSwap, AMaterialSetOnALiveColliderAppliesToItsNextContacts)
{
    const SwapCase& c = GetParam();
    PhysicsScene scene;
    const Quaternion tilt = Quaternion::Euler(0.0f, 0.0f, 30.0f);
    BoxCollider* slope = MakeBox("Slope", Vector3::zero(), {20.0f, 1.0f, 20.0f});
    slope->transform()->SetRotation(tilt);
    slope->SetMaterial(Material(0.9f, 0.0f));
    const Vector3 start = tilt * Vector3(0.0f, 1.0f, 0.0f);
    BoxCollider* box = MakeBox("Box", start);
    box->SetMaterial(Material(0.9f, 0.0f));
    GameObject* bodyObject = box->gameObject();
    if (c.boxIsAChild)
    {
        bodyObject = GameObject::Create("Body");
        bodyObject->transform()->SetPosition(start);
        box->transform()->SetParent(bodyObject->transform());
        // A second part keeps the body a compound of two.
        auto* other = GameObject::Create("Other", bodyObject->transform())->AddComponent<SphereCollider>();
        other->SetRadius(0.1f);
    }
    bodyObject->transform()->SetRotation(tilt);
    bodyObject->AddComponent<Rigidbody>();
    scene.Step(60);
    const Vector3 held = box->transform()->position();
    EXPECT_LT((held - start).magnitude(), 0.1f) << c.name;

    (c.swapSlope ? slope : box)->SetMaterial(Material(0.0f, 0.0f));
    bodyObject->transform()->SetPosition(tilt * Vector3(0.0f, 1.1f, 0.0f));
    // Sliding at g (sin 30 - 0.45 cos 30), about 1.1 m/s², it covers some 2 m in two seconds.
    scene.Step(120);
    EXPECT_GT((box->transform()->position() - held).magnitude(), 1.0f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(PhysicsMaterial, PhysicsMaterialSwap,
                         testing::Values(SwapCase{"body", false, false},
                                         SwapCase{"compound_part", false, true},
                                         SwapCase{"static", true, false}),
                         [](const testing::TestParamInfo<SwapCase>& info) {
                             return std::string(info.param.name);
                         });

// The highest point after the first bounce of a ball dropped from 2 m onto the floor.
float ReboundHeight(const std::shared_ptr<PhysicsMaterial>& ball,
                    const std::shared_ptr<PhysicsMaterial>& floor)
{
    PhysicsScene scene;
    MakeFloor()->SetMaterial(floor);
    GameObject* go = GameObject::Create("Ball");
    go->transform()->SetPosition({0.0f, 2.5f, 0.0f});
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->SetMaterial(ball);
    Rigidbody* body = MakeBody(sphere);
    bool falling = true;
    float highest = 0.0f;
    for (int frame = 0; frame < 240; ++frame)
    {
        scene.Step();
        const float vy = body->velocity().y;
        if (falling && vy > 0.0f)
            falling = false;
        if (!falling)
            highest = std::max(highest, go->transform()->position().y - 0.5f);
        if (!falling && vy < 0.0f)
            break;
    }
    return highest;
}

TEST(PhysicsMaterial, BouncinessSetsTheRebound)
{
    // Without bounciness the ball stays down.
    EXPECT_LT(ReboundHeight(nullptr, nullptr), 0.05f);
    // Fully elastic ball and floor: back to near the drop height.
    EXPECT_GT(ReboundHeight(Material(0.6f, 1.0f), Material(0.6f, 1.0f)), 1.6f);
    // Half the speed back is a quarter of the height.
    const float half = ReboundHeight(Material(0.6f, 0.5f), Material(0.6f, 0.5f));
    EXPECT_GT(half, 0.3f);
    EXPECT_LT(half, 0.75f);
    // A bouncy ball on a dead floor: the average halves it, the maximum keeps it.
    EXPECT_LT(ReboundHeight(Material(0.6f, 1.0f), nullptr), 0.75f);
    EXPECT_GT(ReboundHeight(Material(0.6f, 1.0f, Mode::MAXIMUM), nullptr), 1.6f);
}

} // namespace
