/*
 * Checks the ready-made tweens for transforms: moves, scales, rotations, punches and shakes, as
 * well as killing by target. Tests build GameObjects in the fixture's World, start a tween on a
 * Transform and step the world, then compare the transform with hand-computed points. Frames of
 * 0.25 s or 0.125 s land on known points of a motion, while 1/60 s frames sample it finely up to
 * its end. Two comparisons are used: a tolerance for values on the way, and exact equality where a
 * tween must leave no rounding error behind.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace engine;

namespace {

constexpr float DT = 0.25f;
constexpr float FRAME = 1.0f / 60.0f;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Compares with == and no tolerance, so a component that is recomputed and lands one rounding step
// away fails. 0 and -0 count as equal.
void ExpectSameBits(const Vector3& actual, const Vector3& expected)
{
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
}

// Moves its object by a fixed step in every Update, before the tween phase.
class Drifter : public Behaviour
{
public:
    Vector3 m_step;
    // Adds to whatever position it finds instead of setting an absolute one, so its movement mixes
    // with the offset that a shake has left in the transform.
    void Update() override { transform()->SetLocalPosition(transform()->localPosition() + m_step); }
};

class TweensTest : public ::testing::Test
{
protected:
    World world;
};

TEST_F(TweensTest, MoveHeadsForTheWorldPointGivenAtCreation)
{
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    GameObject* child = GameObject::Create("child", parent->transform());
    // The child starts at its parent's place, world x = 10, so after a quarter x is 10 + (5 - 10)
    // × 0.25 = 8.75.
    Tweens::Move(child->transform(), Vector3(5.0f, 1.0f, 0.0f), 1.0f).SetEase(Ease::LINEAR);
    world.Step(DT);
    ExpectNear(child->transform()->position(), Vector3(8.75f, 0.25f, 0.0f), 1e-5f);

    // The end is a point, not the parent: it stays put when the parent moves.
    parent->transform()->SetPosition(Vector3(20.0f, 0.0f, 0.0f));
    // Moving the parent has dragged the child along. The remaining steps must still write world
    // positions, or the child would end 10 units off.
    world.StepFrames(3, DT);
    ExpectNear(child->transform()->position(), Vector3(5.0f, 1.0f, 0.0f), 1e-5f);
}

TEST_F(TweensTest, LocalMoveAndScaleEndExactlyOnTheirLocalValues)
{
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    GameObject* child = GameObject::Create("child", parent->transform());
    Transform* t = child->transform();
    t->SetLocalScale(Vector3(1.1f, 1.1f, 1.1f));
    // Both tweens drive the same transform at once without disturbing each other, because they
    // write different properties. Their 0.5 s end on the second frame.
    Tweens::LocalMove(t, Vector3(1.1f, -0.3f, 2.0f), 0.5f);
    Tweens::Scale(t, Vector3(-0.3f, 2.0f, 1.0f), 0.5f);
    world.StepFrames(2, DT);
    ExpectSameBits(t->localPosition(), Vector3(1.1f, -0.3f, 2.0f));
    ExpectSameBits(t->localScale(), Vector3(-0.3f, 2.0f, 1.0f));
    // The world position is derived through the parent, 10 + 1.1 in x, so it is held only to a
    // tolerance, unlike the local values above.
    ExpectNear(t->position(), Vector3(11.1f, -0.3f, 2.0f), 1e-5f);
}

TEST_F(TweensTest, RotateTakesTheShortWayRound)
{
    Transform* t = GameObject::Create("turner")->transform();
    t->SetRotation(Quaternion::Euler(0.0f, 10.0f, 0.0f));
    const Quaternion end = Quaternion::Euler(0.0f, 350.0f, 0.0f);
    // From 10° to 350° is 20° the short way, through 0°, and 340° the long way.
    Tweens::Rotate(t, end, 1.0f).SetEase(Ease::LINEAR);
    world.StepFrames(2, DT);
    // Halfway between 10° and -10° is 0°, not 180°.
    EXPECT_NEAR(Quaternion::Angle(t->rotation(), Quaternion::identity()), 0.0f, 0.05f);
    world.StepFrames(2, DT);
    EXPECT_NEAR(Quaternion::Angle(t->rotation(), end), 0.0f, 0.05f);
}

TEST_F(TweensTest, OvershootingEaseTurnsPastTheEnd)
{
    Transform* t = GameObject::Create("turner")->transform();
    // An interpolation clamped to [0, 1] would stop at 90° and miss the overshoot.
    Tweens::Rotate(t, Quaternion::Euler(0.0f, 90.0f, 0.0f), 1.0f).SetEase(Ease::OUT_BACK);
    world.StepFrames(2, DT);
    // OutBack(0.5) = 1.0876975, so 90° × 1.0876975 from the start.
    EXPECT_NEAR(Quaternion::Angle(t->rotation(), Quaternion::identity()), 97.8928f, 0.05f);
}

TEST_F(TweensTest, LocalRotateWorksInTheParentFrame)
{
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetRotation(Quaternion::Euler(0.0f, 45.0f, 0.0f));
    Transform* t = GameObject::Create("child", parent->transform())->transform();
    const Quaternion end = Quaternion::Euler(30.0f, 0.0f, 0.0f);
    Tweens::LocalRotate(t, end, 0.5f);
    world.StepFrames(2, DT);
    // Compares the local rotation, since the parent's 45° turn makes the child's world rotation
    // differ from the requested end.
    EXPECT_NEAR(Quaternion::Angle(t->localRotation(), end), 0.0f, 0.05f);
}

TEST_F(TweensTest, TransformTweenDiesWithItsGameObject)
{
    GameObject* go = GameObject::Create("doomed");
    // No SetTarget call is needed: Move and ShakePosition tie the tween to the transform's object
    // themselves.
    Tween move = Tweens::Move(go->transform(), Vector3(1.0f, 0.0f, 0.0f), 1.0f);
    Tween shake = Tweens::ShakePosition(go->transform(), 1.0f);
    world.Step(DT);
    Object::DestroyImmediate(go);
    world.StepFrames(2, DT);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(shake.IsActive());
    EXPECT_FALSE(move.IsComplete());
    // Being inactive is not enough: the manager must also have dropped both tweens from its count.
    EXPECT_EQ(world.tweens().activeCount(), 0u);
}

TEST_F(TweensTest, KillByTargetReachesIntoSequences)
{
    GameObject* go = GameObject::Create("a");
    GameObject* other = GameObject::Create("b");
    Tween move = Tweens::Move(go->transform(), Vector3(1.0f, 0.0f, 0.0f), 1.0f);
    Tween scale = Tweens::Scale(go->transform(), Vector3(2.0f, 2.0f, 2.0f), 1.0f);
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(scale);
    Tween survivor = Tweens::Move(other->transform(), Vector3(1.0f, 0.0f, 0.0f), 1.0f);
    world.Step(DT);
    // The count of 2 is the free move plus the scale nested in the sequence. The tween on the
    // other object is not counted, and a second call finds nothing left.
    EXPECT_EQ(Tweens::Kill(go), 2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_TRUE(sequence.IsActive()); // the rest of a sequence plays on
    EXPECT_TRUE(survivor.IsActive());
    EXPECT_EQ(Tweens::Kill(go), 0);
}

struct PunchCase
{
    // Scales the backward swings alone: 1 keeps them at full size and 0 removes them.
    float elasticity = 1.0f;
};

class PunchScaleTest : public TweensTest, public ::testing::WithParamInterface<PunchCase>
{
};

INSTANTIATE_TEST_SUITE_P(Elasticities, PunchScaleTest,
                         ::testing::Values(PunchCase{1.0f}, PunchCase{0.5f}, PunchCase{0.0f}));

TEST_P(PunchScaleTest, SwingsForwardThenBackAndForthDecayingToTheStart)
{
    const float e = GetParam().elasticity;
    Transform* t = GameObject::Create("punched")->transform();
    const Vector3 start(1.1f, 0.9f, 1.0f);
    const Vector3 punch(0.6f, 0.3f, 0.0f);
    t->SetLocalScale(start);
    // vibrato 4 over 1 s: 4 swings of 0.25 s, sized 1, 2/3, 1/3, 0 of the punch, every second one backwards
    // and scaled by the elasticity. Each frame of 0.25 s lands on a turning point.
    Tween punchTween = Tweens::PunchScale(t, punch, 1.0f, 4, e);
    // With elasticity 0.5 the sizes are 1, -1/3 and 1/3, so x goes from 1.1 to 1.7, 0.9 and 1.3.
    // With 0 the second point is the start itself.
    const float expected[] = {1.0f, -2.0f / 3.0f * e, 1.0f / 3.0f};
    for (float size : expected)
    {
        world.Step(DT);
        ExpectNear(t->localScale(), start + punch * size, 1e-5f);
    }
    // The fourth swing has size 0 and must restore the start exactly, without leftovers from
    // adding and removing offsets.
    world.Step(DT);
    EXPECT_TRUE(punchTween.IsComplete());
    ExpectSameBits(t->localScale(), start);
}

TEST_F(TweensTest, PunchWithDefaultsEndsExactlyAtTheStart)
{
    Transform* t = GameObject::Create("punched")->transform();
    const Vector3 start(1.1f, 0.7f, 1.3f);
    t->SetLocalScale(start);
    Tween punch = Tweens::PunchScale(t, Vector3(0.5f, 0.5f, 0.5f), 0.35f);
    float largest = 0.0f;
    // 30 frames are 0.5 s, comfortably longer than the 0.35 s punch.
    for (int frame = 0; frame < 30; ++frame)
    {
        world.Step(FRAME);
        largest = std::max(largest, (t->localScale() - start).magnitude());
    }
    EXPECT_TRUE(punch.IsComplete());
    // Guards against a punch that does nothing, which would also end exactly at the start.
    EXPECT_GT(largest, 0.1f);
    ExpectSameBits(t->localScale(), start);
}

TEST_F(TweensTest, ShakeEndsBitExactlyAtRest)
{
    Transform* t = GameObject::Create("shaken")->transform();
    const Vector3 rest(1.1f, 2.3f, -0.7f);
    t->SetLocalPosition(rest);
    Tween shake = Tweens::ShakePosition(t, 0.5f, 0.8f);
    float largest = 0.0f;
    // 40 frames are about 0.67 s, so the 0.5 s shake is over before the checks.
    for (int frame = 0; frame < 40; ++frame)
    {
        world.Step(FRAME);
        largest = std::max(largest, (t->localPosition() - rest).magnitude());
    }
    EXPECT_TRUE(shake.IsComplete());
    EXPECT_GT(largest, 0.1f);
    ExpectSameBits(t->localPosition(), rest);
}

class ShakeRandomnessTest : public TweensTest, public ::testing::WithParamInterface<float>
{
};

// 0 demands a straight reversal at each turning point, while 30 and 90 allow a deviation of up to
// that many degrees.
INSTANTIATE_TEST_SUITE_P(Randomness, ShakeRandomnessTest, ::testing::Values(0.0f, 30.0f, 90.0f));

TEST_P(ShakeRandomnessTest, EachMoveTurnsBackWithinTheRandomnessAndFades)
{
    const float randomness = GetParam();
    Transform* t = GameObject::Create("shaken")->transform();
    // vibrato 8 over 1 s: 8 moves of 0.125 s; each frame of 0.125 s lands on a turning point. The strength
    // falls from 2 at the first point to 0 at the last (the eighth), by 2/7 per point.
    Tweens::ShakePosition(t, 1.0f, 2.0f, 8, randomness);
    Vector3 previous;
    float largestTurn = 0.0f;
    for (int point = 0; point < 7; ++point)
    {
        world.Step(0.125f);
        // The object starts at the origin, so its local position is the shake offset itself.
        const Vector3 offset = t->localPosition();
        // Point 0 has magnitude 2, point 3 has 2 × 4/7 ≈ 1.143 and point 6 has 2/7 ≈ 0.286.
        EXPECT_NEAR(offset.magnitude(), 2.0f * (1.0f - static_cast<float>(point) / 7.0f), 1e-4f) << point;
        // The first point has no predecessor to turn back from. Later turns are measured against
        // the reversed previous offset, so 0° means straight back.
        if (point > 0)
        {
            const float turn = Vector3::Angle(offset, -previous);
            EXPECT_LE(turn, randomness + 0.1f) << point;
            largestTurn = std::max(largestTurn, turn);
        }
        previous = offset;
    }
    if (randomness > 0.0f)
    {
        // Without this, a shake that ignored its randomness and always reversed exactly would pass
        // the upper limits above.
        EXPECT_GT(largestTurn, 1.0f);
    }
    world.Step(0.125f);
    ExpectSameBits(t->localPosition(), Vector3::zero());
}

TEST_F(TweensTest, ShakeStrengthIsPerAxis)
{
    Transform* t = GameObject::Create("shaken")->transform();
    // The strength vector limits each axis on its own. With 0 for y that axis must stay exactly 0,
    // not merely small.
    Tween shake = Tweens::ShakePosition(t, 1.0f, Vector3(2.0f, 0.0f, 0.5f), 10, 90.0f, false, false);
    float largestX = 0.0f;
    while (shake.IsActive())
    {
        world.Step(FRAME);
        const Vector3 p = t->localPosition();
        EXPECT_EQ(p.y, 0.0f);
        EXPECT_LE(std::abs(p.x), 2.0f + 1e-4f);
        EXPECT_LE(std::abs(p.z), 0.5f + 1e-4f);
        largestX = std::max(largestX, std::abs(p.x));
    }
    EXPECT_GT(largestX, 0.5f);
}

TEST_F(TweensTest, SnappedShakeMovesByWholeUnits)
{
    Transform* t = GameObject::Create("shaken")->transform();
    // Whole-number rest values keep the subtraction below exact. With a rest such as 1.1, rounding
    // could make a whole offset look fractional.
    const Vector3 rest(1.0f, 2.0f, 3.0f);
    t->SetLocalPosition(rest);
    Tween shake = Tweens::ShakePosition(t, 0.5f, 3.0f, 10, 90.0f, true);
    while (shake.IsActive())
    {
        world.Step(FRAME);
        const Vector3 offset = t->localPosition() - rest;
        EXPECT_EQ(offset.x, std::round(offset.x));
        EXPECT_EQ(offset.y, std::round(offset.y));
        EXPECT_EQ(offset.z, std::round(offset.z));
    }
    ExpectSameBits(t->localPosition(), rest);
}

TEST_F(TweensTest, ShakeIsReproducibleFromTheSeed)
{
    auto record = [&](uint64_t seed) {
        // Seeding comes before the shake is created, so its random draws follow from the seed.
        // Recording 42 a second time shows that seeding restarts the sequence even after other
        // draws.
        world.tweens().Seed(seed);
        Transform* t = GameObject::Create("shaken")->transform();
        Tween shake = Tweens::ShakePosition(t, 0.5f);
        std::vector<float> path;
        while (shake.IsActive())
        {
            world.Step(FRAME);
            path.push_back(t->localPosition().x);
            path.push_back(t->localPosition().y);
            path.push_back(t->localPosition().z);
        }
        return path;
    };
    const std::vector<float> first = record(42);
    EXPECT_EQ(record(42), first);
    EXPECT_NE(record(43), first);
}

TEST_F(TweensTest, OverlappingShakesReturnToRest)
{
    Transform* t = GameObject::Create("shaken")->transform();
    const Vector3 rest(1.1f, 2.3f, -0.7f);
    t->SetLocalPosition(rest);
    Tween first = Tweens::ShakePosition(t, 0.5f, 1.0f);
    world.StepFrames(10, FRAME);
    // Starts after 10 frames, while the first shake still displaces the object. Taking that
    // displaced position for the rest would leave the object off at the end.
    Tween second = Tweens::ShakePosition(t, 0.8f, Vector3(0.5f, 2.0f, 0.0f));
    // The first shake ends at about frame 30 and the second at about frame 58, so 70 frames in
    // total cover both.
    world.StepFrames(60, FRAME);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    ExpectNear(t->localPosition(), rest, 1e-5f);
}

TEST_F(TweensTest, ShakeKeepsOtherMovesOfTheObject)
{
    GameObject* go = GameObject::Create("walker");
    go->AddComponent<Drifter>()->m_step = Vector3(0.01f, 0.0f, 0.02f);
    Transform* t = go->transform();
    // The shake has to add its offset to the moving position. Writing a remembered rest plus
    // offset would wipe out the drift.
    Tween shake = Tweens::ShakePosition(t, 0.5f, 1.0f);
    world.StepFrames(40, FRAME);
    EXPECT_FALSE(shake.IsActive());
    // 40 frames of drift, and no shake left over.
    ExpectNear(t->localPosition(), Vector3(0.4f, 0.0f, 0.8f), 1e-4f);
}

} // namespace
