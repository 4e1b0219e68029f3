/*
 * Drives tweens by stepping a World by hand and compares the values they write with results worked
 * out from start, end, duration and ease. Property supplies the getter and setter, so a test can
 * see both the current value and how often it was written. Progress comes from the world's steps,
 * while the Tween handle configures, queries or kills the running tween, and dropping the handle
 * does not stop it. Time is counted in frames, mostly of 0.25 s, so a one-second tween ends on the
 * fourth step.
 */
#include "engine/tween/Tween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Binary-exact frame time, so that progress lands on exact fractions.
constexpr float DT = 0.25f;

// A float property with a count of writes.
struct Property
{
    float value = 0.0f;
    // Tells a tween that has stopped writing from one that keeps writing the same value, which the
    // value alone cannot show.
    int writes = 0;

    // Both lambdas capture this, so the Property must stay at the same address for as long as the
    // tween can still be stepped. The tests keep it as a local and take no step after it goes out
    // of scope.
    Tween To(float end, float duration)
    {
        return Tweens::To([this] { return value; },
                          [this](float v) {
                              value = v;
                              ++writes;
                          },
                          end, duration);
    }
};

class TweenTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture object for each test, so tweens left running by one test are
    // not in the world of the next.
    World world;
};

TEST_F(TweenTest, StartValueIsCapturedAtTheFirstUpdateNotAtCreation)
{
    Property p;
    p.To(10.0f, 1.0f).SetEase(Ease::LINEAR);
    // Moves the value between creation and the first step. A start captured at creation would be 0
    // and give 2.5 below instead of 4.
    p.value = 2.0f;
    world.Step(DT);
    // From 2, a quarter of the way to 10.
    EXPECT_FLOAT_EQ(p.value, 4.0f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad)
{
    Property p;
    Tween tween = p.To(10.0f, 1.0f);
    world.StepFrames(2, DT);
    // OutQuad(0.5) = 1 - 0.5² = 0.75.
    EXPECT_FLOAT_EQ(p.value, 7.5f);

    Property unset;
    // Setting UNSET explicitly must give the same curve as never calling SetEase, hence the same
    // 7.5 after half the duration.
    unset.To(10.0f, 1.0f).SetEase(Ease::UNSET);
    world.StepFrames(2, DT);
    EXPECT_FLOAT_EQ(unset.value, 7.5f);
}

struct EaseCase
{
    Ease ease = Ease::UNSET;
    float progress = 0.0f; // eased value at half duration
};

// Joins the world fixture to the parameter interface, so that TEST_P bodies can use both world and
// GetParam().
class TweenEaseTest : public TweenTest, public ::testing::WithParamInterface<EaseCase>
{
};

// Eased values at x = 0.5 from the curve formulas (c1 = 1.70158, c3 = c1 + 1).
INSTANTIATE_TEST_SUITE_P(Eases, TweenEaseTest,
                         ::testing::Values(EaseCase{Ease::LINEAR, 0.5f}, EaseCase{Ease::IN_QUAD, 0.25f},
                                           EaseCase{Ease::IN_BACK, -0.0876975f},   // c3/8 - c1/4
                                           EaseCase{Ease::OUT_BACK, 1.0876975f})); // 1 - c3/8 + c1/4

TEST_P(TweenEaseTest, EaseShapesTheValueAndOvershootingEasesExtrapolate)
{
    // From 4 to 8: start + (end - start) × e, outside [4, 8] when e is outside [0, 1].
    Property p;
    // A start other than 0 makes the start part of the result: IN_BACK gives 4 - 4 × 0.0876975 =
    // 3.64921, below the start, and OUT_BACK gives 8.35079, beyond the end. A clamped ease would
    // fail in both cases.
    p.value = 4.0f;
    p.To(8.0f, 1.0f).SetEase(GetParam().ease);
    world.StepFrames(2, DT);
    EXPECT_NEAR(p.value, 4.0f + 4.0f * GetParam().progress, 1e-5f);
}

TEST_F(TweenTest, CompletionWritesTheExactEndValueOnceAndFiresOnComplete)
{
    // 1.1 + (-0.3 - 1.1) × 1 rounds to -0.30000007 in floats: the end must be written, not computed.
    Property p;
    p.value = 1.1f;
    int completed = 0;
    Tween tween = p.To(-0.3f, 1.0f).SetEase(Ease::LINEAR).OnComplete([&] { ++completed; });
    // Three frames reach 0.9 s, just short of the end. The fourth reaches 1.2 s, so completion
    // also has to cope with a frame that runs past the duration.
    world.StepFrames(3, 0.3f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(completed, 0);
    world.Step(0.3f);
    EXPECT_EQ(p.value, -0.3f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsActive());

    // Taken after completion: three more frames must neither write again nor fire the callback
    // again.
    const int writes = p.writes;
    world.StepFrames(3, DT);
    EXPECT_EQ(p.writes, writes);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheFirstUpdate)
{
    Property p;
    p.value = 1.1f;
    int completed = 0;
    Tween tween = p.To(-0.3f, 0.0f).OnComplete([&] { ++completed; });
    // Even with nothing to wait for, creation does not finish the tween. It stays active until a
    // step, which leaves time to chain OnComplete.
    EXPECT_TRUE(tween.IsActive());
    world.Step(DT);
    EXPECT_EQ(p.value, -0.3f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(tween.IsComplete());
}

TEST_F(TweenTest, KillLeavesTheValueWhereItIsWithoutOnComplete)
{
    Property p;
    int completed = 0;
    Tween tween = p.To(10.0f, 1.0f).SetEase(Ease::LINEAR).OnComplete([&] { ++completed; });
    world.Step(DT);
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
    // Two more seconds would be enough to finish the tween if it still ran, so the value staying
    // at 2.5 shows that the kill held.
    world.StepFrames(8, DT);
    EXPECT_FLOAT_EQ(p.value, 2.5f);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(tween.IsComplete());
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndFiresOnCompleteOnce)
{
    Property p;
    int completed = 0;
    Tween tween = p.To(10.0f, 1.0f).OnComplete([&] { ++completed; });
    world.Step(DT);
    // The end value and the callback arrive inside this call, before any further step. The second
    // Kill(true) below finds the tween ended and must not fire again.
    tween.Kill(true);
    EXPECT_EQ(p.value, 10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(tween.IsComplete());
    tween.Kill(true);
    world.StepFrames(2, DT);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, KillingTwiceOrAfterTheEndIsSafeAndDoesNothing)
{
    Property p;
    int completed = 0;
    Tween killed = p.To(10.0f, 1.0f);
    killed.Kill();
    killed.Kill();
    // Asking for completion after a plain kill comes too late: the tween stays killed and does not
    // count as complete.
    killed.Kill(true);
    EXPECT_FALSE(killed.IsComplete());

    Tween finished = p.To(5.0f, 0.5f).OnComplete([&] { ++completed; });
    world.StepFrames(4, DT);
    // Long after the manager let it go, the handle still reads it.
    EXPECT_TRUE(finished.IsComplete());
    EXPECT_FALSE(finished.IsActive());
    finished.Kill();
    finished.Kill(true);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(p.value, 5.0f);
    // Changing a finished tween must not revive it. If the new loops or callback took effect, the
    // next step could raise completed above 1.
    finished.SetEase(Ease::LINEAR).SetLoops(3).OnComplete([&] { ++completed; });
    world.Step(DT);
    EXPECT_EQ(completed, 1);

    // A default-constructed handle refers to no tween, yet it accepts the calls and reports
    // inactive with duration 0.
    Tween empty;
    empty.Kill(true);
    EXPECT_FALSE(empty.IsActive());
    EXPECT_EQ(empty.Duration(), 0.0f);
}

TEST_F(TweenTest, TweenBoundToADestroyedObjectStopsSilently)
{
    GameObject* owner = GameObject::Create("owner");
    Property p;
    int completed = 0;
    Tween tween = p.To(10.0f, 1.0f).SetTarget(owner).OnComplete([&] { ++completed; });
    world.Step(DT);
    EXPECT_TRUE(tween.IsActive());

    Object::Destroy(owner);
    world.Step(DT); // destruction happens at the end of this frame
    // Sampled only after the frame that destroys the owner, because the tween may still write
    // during that frame. The eight frames that follow outlast the remaining half second, so a
    // surviving tween would be caught by the write count and the callback.
    const int writes = p.writes;
    world.StepFrames(8, DT);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(p.writes, writes);
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, TweensOnInactiveObjectsKeepRunning)
{
    GameObject* owner = GameObject::Create("owner");
    // Deactivating the target, unlike destroying it, does not pause the tween: a quarter of the
    // way to 10 is still reached.
    owner->SetActive(false);
    Property p;
    p.To(10.0f, 1.0f).SetTarget(owner).SetEase(Ease::LINEAR);
    world.Step(DT);
    EXPECT_FLOAT_EQ(p.value, 2.5f);
}

TEST_F(TweenTest, NewestTweenOnTheSamePropertyWins)
{
    Property p;
    p.To(10.0f, 1.0f).SetEase(Ease::LINEAR);
    world.Step(DT);
    // Both tweens stay alive and write in creation order within a frame, so the newer one has the
    // last word. The older one reaches 10 on frame 4 and the newer one ends at -10 on frame 5.
    p.To(-10.0f, 1.0f).SetEase(Ease::LINEAR);
    world.Step(DT);
    // The older tween wrote 5, then the newer one started from there: 5 + (-10 - 5) / 4.
    EXPECT_FLOAT_EQ(p.value, 1.25f);
    world.StepFrames(3, DT);
    EXPECT_EQ(p.value, -10.0f);
}

TEST_F(TweenTest, DelayWaitsAndTheRestOfTheFrameCounts)
{
    Property p;
    Tween tween = p.To(10.0f, 1.0f).SetEase(Ease::LINEAR).SetDelay(0.4f);
    world.Step(DT);
    EXPECT_EQ(p.writes, 0);
    p.value = 2.0f; // still waiting: this is the start value
    world.Step(DT);
    // 0.1 s past the delay: 2 + 8 × 0.1.
    EXPECT_NEAR(p.value, 2.8f, 1e-5f);
    // The duration covers the movement alone and leaves out the 0.4 s of delay.
    EXPECT_FLOAT_EQ(tween.Duration(), 1.0f);
}

TEST_F(TweenTest, RestartLoopsReplayTheCapturedStartValue)
{
    Property p;
    int completed = 0;
    Tween tween = p.To(10.0f, 1.0f).SetEase(Ease::LINEAR).SetLoops(3).OnComplete([&] { ++completed; });
    world.StepFrames(5, DT);
    // Second loop, a quarter in, from the captured 0 (not from 10).
    EXPECT_FLOAT_EQ(p.value, 2.5f);
    // An outside write in mid-loop does not become a new start: the next step computes 0 + 10 ×
    // 0.5 = 5 and overwrites the 100.
    p.value = 100.0f;
    world.Step(DT);
    EXPECT_FLOAT_EQ(p.value, 5.0f);
    // Three loops of four frames make twelve. These steps reach the eleventh, so the tween is
    // still active, and the callback fires once on the twelfth, not once per loop.
    world.StepFrames(5, DT);
    EXPECT_TRUE(tween.IsActive());
    world.Step(DT);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(p.value, 10.0f);
}

TEST_F(TweenTest, InfiniteLoopsNeverComplete)
{
    Property p;
    int completed = 0;
    Tween tween = p.To(10.0f, 0.5f).SetLoops(-1).OnComplete([&] { ++completed; });
    // 100 frames are 25 s, or 50 loops of 0.5 s, without the callback firing once.
    world.StepFrames(100, DT);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(world.tweens().activeCount(), 1u);
}

TEST_F(TweenTest, ScaledTweensFollowTheTimeScaleUnscaledOnesIgnoreIt)
{
    Property scaled;
    Property unscaled;
    scaled.To(10.0f, 1.0f).SetEase(Ease::LINEAR);
    unscaled.To(10.0f, 1.0f).SetEase(Ease::LINEAR).SetUpdate(true);
    Time::SetTimeScale(0.2f);
    world.StepFrames(2, DT);
    // Scaled: 0.5 s × 0.2 = 0.1 s in. Unscaled: 0.5 s in.
    EXPECT_NEAR(scaled.value, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(unscaled.value, 5.0f);

    // At scale 0 the scaled tween stands still, while the unscaled one moves on to 0.75 s.
    Time::SetTimeScale(0.0f);
    world.Step(DT);
    EXPECT_NEAR(scaled.value, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(unscaled.value, 7.5f);
}

TEST_F(TweenTest, OnUpdateRunsAfterEveryWrite)
{
    Property p;
    std::vector<float> seen;
    // The callback reads the property itself, so the list holds the expected values only if it
    // runs after the setter. The last two of the eight frames come after the end and must add
    // nothing.
    p.To(10.0f, 1.0f).SetEase(Ease::LINEAR).SetDelay(0.5f).OnUpdate([&] { seen.push_back(p.value); });
    world.StepFrames(8, DT);
    // Nothing during the delay; then 0 (the delay ended with the frame), 2.5, 5, 7.5, 10.
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 2.5f, 5.0f, 7.5f, 10.0f}));
}

TEST_F(TweenTest, VectorValueTweenInterpolatesEachAxis)
{
    Vector3 value(1.0f, 2.0f, 3.0f);
    // The lambdas capture the local by reference, so it has to outlive the steps below. After one
    // frame y is 2 + (-2 - 2) × 0.25 = 1, while z has equal start and end and stays put.
    Tweens::To([&] { return value; }, [&](const Vector3& v) { value = v; }, Vector3(5.0f, -2.0f, 3.0f), 1.0f)
        .SetEase(Ease::LINEAR);
    world.Step(DT);
    EXPECT_FLOAT_EQ(value.x, 2.0f);
    EXPECT_FLOAT_EQ(value.y, 1.0f);
    EXPECT_FLOAT_EQ(value.z, 3.0f);
    world.StepFrames(3, DT);
    EXPECT_EQ(value.x, 5.0f);
    EXPECT_EQ(value.y, -2.0f);
}

} // namespace
