/*
 * Drives the giant through screen taps, hub events and moving rockets in the small scene of
 * HandsFixture, and checks the hands' poses, the animation states, the props' parents and the
 * recorded events. A tap on a prop starts a timed reach, then a pick, then the move to the hold
 * pose that ends in ReadyToThrow; a second tap throws, and the animation's release event lets the
 * prop go. Blocks, restarts and further presses cut into that chain at chosen moments. The waits
 * are worked out from the durations in MakeConfig, so a changed duration there means new waits
 * here.
 */
#include "game/giant/Giant.h"

#include "HandsFixture.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/enemies/Enemy.h"
#include "game/giant/Blocker.h"
#include "template/common/MeshOutline.h"

#include <gtest/gtest.h>

using Grondal::Gameplay::Giant;
using Grondal::Gameplay::ThrowableObject;
using namespace hands_test;

namespace {

// Looks the hand up by name on every call and uses the result unchecked, so the scene must contain
// an object of that name.
engine::Animator* RightAnimator()
{
    return engine::GameObject::Find("Right Hand")->GetComponent<engine::Animator>();
}

engine::Animator* LeftAnimator()
{
    return engine::GameObject::Find("Left Hand")->GetComponent<engine::Animator>();
}

// Compares by distance, as positions reached through a tween and parent transforms are rarely
// equal bit for bit. Larger tolerances serve the negative checks: "not within 0.5" means the prop
// has clearly moved.
bool Near(const engine::Vector3& a, const engine::Vector3& b, float tolerance = 1e-3f)
{
    return (a - b).magnitude() <= tolerance;
}

// Compares by the angle between the two, because a quaternion and its negation are the same
// rotation although their components differ.
bool SameRotation(const engine::Quaternion& a, const engine::Quaternion& b)
{
    return engine::Quaternion::Angle(a, b) < 0.1f;
}

class GiantTest : public HandsFixture
{
};

// Follows one crate through the whole chain, checking hand, animation and events at each stage.
// The other tests rely on this order and interrupt it.
TEST_F(GiantTest, ReachPickHoldAndThrowReachTheSoldierInOrder)
{
    // Has to exist before the throw, so that it is listening when the hit writes its line.
    engine::LogCapture log;
    // Copied before the tap, because the crate itself is later carried off by the hand.
    const engine::Vector3 cratePosition = m_crate->transform()->position();
    TapWorld(cratePosition);
    ASSERT_EQ(1u, m_recorder->selected.size());
    EXPECT_EQ(m_crate, m_recorder->selected[0]);
    EXPECT_EQ(m_crate, m_giant->throwableObject());

    // The reach lands on where the crate stood, with the grab rotation.
    Seconds(0.52f);
    // The wait above is 31 frames, one more than the 30 of the 0.5 s reach. The hand has just
    // arrived and the pick has only begun.
    EXPECT_TRUE(Near(cratePosition, m_giant->rightHand()->position()));
    EXPECT_TRUE(
        SameRotation(MakeConfig()->GiantData.BarrelGrabRotation, m_giant->rightHand()->localRotation()));
    EXPECT_EQ(Giant::ANIM_ANIM_PLAYERPICK, RightAnimator()->currentStateName());

    ASSERT_TRUE(RunUntil("ReadyToThrow"));
    // By ReadyToThrow the crate hangs below the hand, and the hand is back at its default local
    // position.
    EXPECT_EQ(m_giant->crateParent(), m_crate->transform()->parent());
    EXPECT_EQ(Giant::ANIM_ANIM_PLAYEROBJECTINHAND, RightAnimator()->currentStateName());
    EXPECT_TRUE(
        Near(MakeConfig()->GiantData.RightHandDefaultPosition, m_giant->rightHand()->localPosition()));

    // Aim at the soldier's upper body: the crate drops a little on its way.
    engine::GameObject* soldier = engine::GameObject::Find("Soldier");
    TapWorld(soldier->transform()->position() + engine::Vector3(0.0f, 0.7f, 0.0f));
    ASSERT_EQ(1u, m_recorder->Count("ThrowObject"));
    EXPECT_EQ(Giant::ANIM_ANIM_PLAYERTHROW, RightAnimator()->currentStateName());
    // The destination is the crosshair's transform, not the soldier: the throw aims at a point,
    // and what gets hit is decided by the flight.
    EXPECT_EQ(engine::GameObject::Find("CrossHair")->transform(), m_giant->throwDestination());

    // The release event of the throw animation launches the crate.
    ASSERT_TRUE(RunUntil("ThrowObjectHitTarget"));
    // On release the crate is moved from the hand to the destination's transform. A later test
    // uses this change of parent to recognise the release.
    EXPECT_EQ(m_giant->throwDestination(), m_crate->transform()->parent());
    ASSERT_EQ(1u, m_recorder->hitTags.size());
    EXPECT_EQ("Enemy", m_recorder->hitTags[0]);
    EXPECT_TRUE(log.Contains("Enemy Hit"));
    EXPECT_TRUE(soldier->GetComponent<Grondal::Gameplay::Enemy>()->IsDead());
    EXPECT_TRUE(m_crate->hasExploded());

    Seconds(0.5f);
    EXPECT_EQ(Giant::ANIM_ANIM_PLAYERIDLE3, RightAnimator()->currentStateName());
}

struct ParentCase
{
    const char* prop;
    const char* parent;
};

class GiantParentTest : public HandsFixture, public ::testing::WithParamInterface<ParentCase>
{
};

// Both kinds of prop are grabbed with BarrelGrabRotation, the crate included. Only the parent they
// end up under differs.
TEST_P(GiantParentTest, AGrabbedPropGoesToItsTypesParentAfterTheSameReachRotation)
{
    ThrowableObject* prop = Prop(GetParam().prop);
    TapWorld(prop->transform()->position());
    Seconds(0.52f);
    EXPECT_TRUE(
        SameRotation(MakeConfig()->GiantData.BarrelGrabRotation, m_giant->rightHand()->localRotation()));
    ASSERT_TRUE(RunUntil("ReadyToThrow"));
    EXPECT_EQ(Find(GetParam().parent), prop->transform()->parent());
}

INSTANTIATE_TEST_SUITE_P(Types, GiantParentTest,
                         ::testing::Values(ParentCase{"Crate", "Crate Parent"},
                                           ParentCase{"Barrel", "Barrel Parent"}));

// Here the crate is already in the hand when the barrel is pressed, unlike the tests where the
// first prop was never reached. The giant then tracks the barrel alone, while the crate keeps its
// place under its own parent.
TEST_F(GiantTest, PressingAnotherPropWhileHoldingStartsANewReachAndLeavesTheFirstInTheHand)
{
    GrabUntilReady(m_crate);
    TapWorld(m_barrel->transform()->position());
    EXPECT_EQ(m_barrel, m_giant->throwableObject());
    ASSERT_TRUE(RunUntil("ReadyToThrow"));
    EXPECT_EQ(Find("Crate Parent"), m_crate->transform()->parent());
    EXPECT_EQ(Find("Barrel Parent"), m_barrel->transform()->parent());
}

TEST_F(GiantTest, AReachSupersededByAnotherPressNeverGrabsTheNewProp)
{
    TapWorld(m_crate->transform()->position());
    Seconds(0.2f);
    TapWorld(m_barrel->transform()->position());
    const engine::Vector3 barrelPosition = m_barrel->transform()->position();
    // The first reach ends first; its pick must not grab the barrel from afar.
    Seconds(0.45f);
    // Counting frames: a tap takes 2, the gap 12, the second tap 2 and the last wait 27, which
    // makes 43. The first reach needed 30 and is over. The second began no earlier than frame 15
    // and also needs 30, so the hand is still on its way.
    EXPECT_NE(Find("Barrel Parent"), m_barrel->transform()->parent());
    ASSERT_TRUE(RunUntil("ReadyToThrow"));
    // Two presses, yet one finished grab: the superseded reach must not raise an event of its own.
    EXPECT_EQ(1u, m_recorder->Count("ReadyToThrow"));
    EXPECT_EQ(Find("Barrel Parent"), m_barrel->transform()->parent());
    EXPECT_NE(Find("Crate Parent"), m_crate->transform()->parent());
    EXPECT_FALSE(Near(barrelPosition, m_barrel->transform()->position(), 0.5f)); // carried to the hold pose
}

// A prop pressed and then abandoned for another before the hand reached it
// goes back to rest: pressable, unlit, its own tag, and a press selects it.
struct AbandonCase
{
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    const char* abandoned;
    const char* chosen;
    // Seconds between the two presses: the reach takes 0.3 s.
    float gap;
};

class GiantAbandonTest : public GiantTest, public ::testing::WithParamInterface<AbandonCase>
{
};

TEST_P(GiantAbandonTest, AnAbandonedPropCanBePressedAgainAndOnlyTheHeldOneIsOutlined)
{
    const AbandonCase& c = GetParam();
    ThrowableObject* abandoned = Prop(c.abandoned);
    ThrowableObject* chosen = Prop(c.chosen);
    TapWorld(abandoned->transform()->position());
    Seconds(c.gap);
    TapWorld(chosen->transform()->position());
    ASSERT_TRUE(RunUntil("ReadyToThrow"));

    // The abandoned prop must be back to its resting state in every respect. The collider and the
    // tag matter for the second press below, the outline for showing which prop is chosen.
    EXPECT_EQ("ThrowableObjeect", abandoned->gameObject()->tag());
    EXPECT_TRUE(abandoned->GetComponent<engine::Collider>()->enabled());
    EXPECT_FALSE(abandoned->GetComponent<VQGameplay::MeshOutline>()->enabled());
    EXPECT_TRUE(abandoned->canExplode());
    EXPECT_TRUE(chosen->GetComponent<VQGameplay::MeshOutline>()->enabled());

    // Drops the two earlier selections, so the count below covers the new press alone.
    m_recorder->Clear();
    TapWorld(abandoned->transform()->position());
    EXPECT_EQ(1u, m_recorder->Count("ObjectSelected"));
    EXPECT_EQ(abandoned, m_giant->throwableObject());
    EXPECT_TRUE(abandoned->GetComponent<VQGameplay::MeshOutline>()->enabled());
}

// The gaps come to 0, 9 and 12 frames, all shorter than the 30-frame reach, so the first prop is
// always left before the hand arrives. The last row swaps the props to show that neither kind is
// special.
INSTANTIATE_TEST_SUITE_P(Presses, GiantAbandonTest,
                         ::testing::Values(AbandonCase{"CrateForBarrelAtOnce", "Crate", "Barrel", 0.0f},
                                           AbandonCase{"CrateForBarrelMidReach", "Crate", "Barrel", 0.15f},
                                           AbandonCase{"BarrelForCrateMidReach", "Barrel", "Crate", 0.2f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two events behave differently when repeated: a second move leaves the running state alone, a
// second idle enters its state again. The normalized time tells the cases apart, as the state name
// is the same either way.
TEST_F(GiantTest, TheLeftHandStartsMovingOnceAndRestartsIdleOnEveryIdle)
{
    GameplayEvents::SendCameraMove();
    EXPECT_EQ(Giant::ANIM_ANIM_PLAYER_MOVEAROUND, LeftAnimator()->currentStateName());
    Seconds(0.3f);
    const float progressed = LeftAnimator()->normalizedTime();
    GameplayEvents::SendCameraMove();
    m_world.Step(FRAME);
    // Entering the state again would have thrown the time back to almost zero, below the value
    // noted before.
    EXPECT_GT(LeftAnimator()->normalizedTime(), progressed); // not entered again
    EXPECT_TRUE(m_giant->isPlayingMoveIdle());

    GameplayEvents::SendCameraIdle();
    EXPECT_EQ(Giant::ANIM_ANIM_PLAYERIDLE3, LeftAnimator()->currentStateName());
    EXPECT_FALSE(m_giant->isPlayingMoveIdle());
    Seconds(0.5f);
    GameplayEvents::SendCameraIdle();
    m_world.Step(FRAME);
    // Without a new entry the 0.5 s wait alone would have brought the 2 s state to about 0.25.
    EXPECT_LT(LeftAnimator()->normalizedTime(), 0.1f); // 2 s state: entered again, 1/60 s in
}

// The reach runs on scaled time and the move to the block pose on real time, so halving the time
// scale stretches only the first.
TEST_F(GiantTest, SlowMotionSlowsTheReachButNotTheBlockingPose)
{
    engine::Time::SetTimeScale(0.5f);
    const engine::Vector3 cratePosition = m_crate->transform()->position();
    TapWorld(cratePosition);
    // 0.5 s of reach takes 1 s of real time at half speed.
    Seconds(0.5f);
    // 32 frames have passed, counting the tap. At half speed that is about 0.27 s of a 0.5 s
    // reach, so the hand is still well short.
    EXPECT_FALSE(Near(cratePosition, m_giant->rightHand()->position(), 0.05f));
    Seconds(0.55f);
    // With 33 frames more the total is 65, or about 0.54 s of scaled time, just past the end of
    // the reach.
    EXPECT_TRUE(Near(cratePosition, m_giant->rightHand()->position()));

    GameplayEvents::SendBlockRocket();
    Seconds(0.52f); // BlockMoveDuration in real time
    // A move on scaled time would be only about halfway here.
    EXPECT_TRUE(Near(MakeConfig()->GiantData.BlockerPosition, m_giant->rightHand()->localPosition()));
}

// The way back has two parts on different clocks: a scaled delay, then an unscaled move. The time
// scale is lowered after the hand has reached the block pose, so only the return is affected.
TEST_F(GiantTest, ABlockedRocketBurstsTheHeldPropAndTheHandReturnsToRestInRealTime)
{
    GrabUntilReady(m_crate);
    GameplayEvents::SendBlockRocket();
    Seconds(0.6f);
    engine::Time::SetTimeScale(0.5f);
    GameplayEvents::SendRocketBlocked();
    // Checked without running a frame: the burst happens inside the event call, not after the
    // delay.
    EXPECT_TRUE(m_crate->hasExploded());
    // ResetHandDelay 0.5 s of scaled time = 1 s real, then 0.5 s unscaled.
    Seconds(0.9f);
    // 0.9 s of real time is 0.45 s scaled, still within the 0.5 s delay, so the hand has not left
    // the block pose.
    EXPECT_TRUE(Near(MakeConfig()->GiantData.BlockerPosition, m_giant->rightHand()->localPosition()));
    Seconds(0.7f);
    // Now 1.6 s have passed in real time, more than the 1 s of stretched delay and the 0.5 s move
    // together.
    EXPECT_TRUE(
        Near(MakeConfig()->GiantData.RightHandDefaultPosition, m_giant->rightHand()->localPosition()));
    EXPECT_TRUE(SameRotation(engine::Quaternion::identity(), m_giant->rightHand()->localRotation()));
    EXPECT_EQ(Giant::ANIM_ANIM_PLAYERIDLE3, RightAnimator()->currentStateName());
}

// The engine reference compares equal to null once its object is destroyed, which the raw m_crate
// pointer cannot show. It is therefore taken before the restart.
TEST_F(GiantTest, ARestartTakesTheHeldPropAwayAndBringsTheHandToRest)
{
    const engine::Ref<Grondal::Gameplay::ThrowableObject> crate(m_crate);
    GrabUntilReady(m_crate);
    GameplayEvents::SendRestartGameEvent();
    Seconds(1.0f);
    EXPECT_EQ(crate, nullptr);
    // The giant must let go of the prop too, or it would keep pointing at a destroyed object.
    EXPECT_EQ(m_giant->throwableObject(), nullptr);
    EXPECT_TRUE(
        Near(MakeConfig()->GiantData.RightHandDefaultPosition, m_giant->rightHand()->localPosition()));
    EXPECT_EQ(Giant::ANIM_ANIM_PLAYERIDLE3, RightAnimator()->currentStateName());
}

// Counterpart of the test above: once released, the prop is no longer the giant's to take away.
// Both throw steps are called directly, so the restart follows the release with no frame between
// them.
TEST_F(GiantTest, ARestartLeavesAThrownPropFlying)
{
    const engine::Ref<Grondal::Gameplay::ThrowableObject> crate(m_crate);
    GrabUntilReady(m_crate);
    m_giant->OnThrowObject(engine::GameObject::Find("CrossHair")->transform());
    m_giant->ThrowObject(); // the release event
    GameplayEvents::SendRestartGameEvent();
    Seconds(0.1f);
    EXPECT_NE(crate, nullptr);
}

// No prop was ever pressed, so the blocked event finds nothing to burst, but the hand's return
// must not depend on that. 1.1 s covers the 0.5 s delay and the 0.5 s move at normal speed.
TEST_F(GiantTest, ABlockWithoutAnyPropStillReturnsTheHandToRest)
{
    GameplayEvents::SendBlockRocket();
    Seconds(0.6f);
    GameplayEvents::SendRocketBlocked();
    EXPECT_EQ(0u, m_recorder->Count("Explode"));
    Seconds(1.1f);
    EXPECT_TRUE(
        Near(MakeConfig()->GiantData.RightHandDefaultPosition, m_giant->rightHand()->localPosition()));
}

TEST_F(GiantTest, ABlockAfterTheThrowLeavesTheFlyingPropAlone)
{
    GrabUntilReady(m_crate);
    TapWorld(engine::GameObject::Find("Soldier")->transform()->position());
    // Steps frame by frame, for at most 2 s, and stops as soon as the crate changes parent. That
    // is the moment of release, when the crate is in flight and has not burst on a target.
    for (int i = 0; i < 120 && m_crate->transform()->parent() != m_giant->throwDestination(); ++i)
        m_world.Step(FRAME);
    ASSERT_EQ(m_giant->throwDestination(), m_crate->transform()->parent());
    GameplayEvents::SendRocketBlocked();
    EXPECT_FALSE(m_crate->hasExploded());
}

// The grab hangs on the pick state being played. With a controller that has only the idle state
// the chain must stop quietly after the reach, with no grab and no ReadyToThrow.
TEST_F(GiantTest, AHandAnimatorWithoutThePickStateStopsTheChainAtTheReach)
{
    auto controller = std::make_shared<engine::AnimatorController>();
    engine::AnimationClip idle;
    idle.name = Giant::ANIM_ANIM_PLAYERIDLE3;
    idle.loop = true;
    controller->SetStates({idle}, idle.name);
    RightAnimator()->SetController(controller);

    TapWorld(m_crate->transform()->position());
    // A fixed wait, since the expected result is that nothing happens. 3 s is far longer than the
    // 0.5 s reach and the 0.5 s way back.
    Seconds(3.0f);
    EXPECT_EQ(0u, m_recorder->Count("ReadyToThrow"));
    EXPECT_NE(Find("Crate Parent"), m_crate->transform()->parent());
}

// A ball tagged "Rocket" shot at a point.
engine::GameObject* ShootRocket(const engine::Vector3& from, const engine::Vector3& velocity)
{
    engine::GameObject* rocket = engine::GameObject::Create("Rocket");
    rocket->SetTag("Rocket");
    rocket->transform()->SetPosition(from);
    rocket->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
    auto* body = rocket->AddComponent<engine::Rigidbody>();
    // Without gravity the ball keeps a straight line and a steady speed, so its time of arrival is
    // simply distance divided by speed.
    body->SetUseGravity(false);
    body->SetVelocity(velocity);
    return rocket;
}

TEST_F(GiantTest, ARocketStrikingTheBlockerCountsOnceAndSwitchesTheBlockerOff)
{
    engine::Transform* blocker = Find("Blocker");
    const engine::Vector3 target = blocker->position();
    // 3 m at 10 m/s takes 0.3 s, so the strike falls inside the 0.5 s wait.
    ShootRocket(target + engine::Vector3(0.0f, 0.0f, 3.0f), engine::Vector3(0.0f, 0.0f, -10.0f));
    Seconds(0.5f);
    EXPECT_EQ(1u, m_recorder->Count("RocketBlocked"));
    EXPECT_FALSE(blocker->gameObject()->activeSelf());
    // The same shot again. The blocker is inactive by now, so the count has to stay at one.
    ShootRocket(target + engine::Vector3(0.0f, 0.0f, 3.0f), engine::Vector3(0.0f, 0.0f, -10.0f));
    Seconds(0.5f);
    EXPECT_EQ(1u, m_recorder->Count("RocketBlocked"));
}

// Unlike the blocker, the body trigger stays on after a hit and counts again whenever a rocket
// comes in from outside.
TEST_F(GiantTest, EveryEntryOfARocketIntoTheBodyIsAHit)
{
    const engine::Vector3 centre = Find("Body Trigger")->position();
    engine::GameObject* rocket =
        ShootRocket(centre + engine::Vector3(4.0f, 0.0f, 0.0f), engine::Vector3(-10.0f, 0.0f, 0.0f));
    Seconds(1.0f); // through the 2 m sphere and out the other side
    // In 1 s the rocket goes from 4 m on one side to about 6 m on the other. Passing through and
    // leaving counts as one hit, not two.
    EXPECT_EQ(1u, m_recorder->Count("RocketHitGiant"));
    // Sends the same rocket back through the sphere, which makes a second entry.
    rocket->GetComponent<engine::Rigidbody>()->SetVelocity(engine::Vector3(10.0f, 0.0f, 0.0f));
    Seconds(1.0f);
    EXPECT_EQ(2u, m_recorder->Count("RocketHitGiant"));
}

} // namespace
