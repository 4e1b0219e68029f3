/*
 * Builds sequences of tweens, intervals and callbacks and steps a World in quarter seconds,
 * checking what the animated values and recorded events are at known times. Items are put on a
 * timeline while the sequence is being built; from the first frame on, the sequence drives them
 * and refuses further ones. The tests cover where each slot starts, when start values are
 * captured, how loops replay them, and what killing or completing a sequence does to the tweens
 * inside.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// A quarter is exact in binary, so the frames add up to slot boundaries such as 0.5 s and 1 s
// without drift.
constexpr float DT = 0.25f;

// Both lambdas hold a reference to the caller's float, so it must outlive the tween's updates.
// Linear easing keeps the expected values simple fractions of the way to the end.
Tween LinearTo(float& value, float end, float duration)
{
    return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
        .SetEase(Ease::LINEAR);
}

class SequenceTest : public ::testing::Test
{
protected:
    World world;
};

TEST_F(SequenceTest, JoinStartsWithThePreviousAppendAndAppendStartsAfterEverything)
{
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(LinearTo(a, 10.0f, 1.0f)).Join(LinearTo(b, 10.0f, 2.0f)).Append(LinearTo(c, 10.0f, 1.0f));
    // a takes 1 s and b 2 s from the same start, so c's slot runs from 2 s to 3 s.
    EXPECT_FLOAT_EQ(sequence.Duration(), 3.0f); // c starts when b, the longer, ends

    world.Step(DT);
    EXPECT_FLOAT_EQ(a, 2.5f);
    EXPECT_FLOAT_EQ(b, 1.25f);
    EXPECT_EQ(c, 0.0f);

    c = 4.0f; // c captures its start when its slot begins, at 2 s
    // Nine frames are 2.25 s in total. Had c captured its start when it was appended, it would now
    // stand at 2.5.
    world.StepFrames(8, DT);
    EXPECT_EQ(a, 10.0f);
    EXPECT_FLOAT_EQ(c, 5.5f); // 0.25 s in: 4 + 6 / 4
}

TEST_F(SequenceTest, OnCompleteFiresWhenTheLongestItemEnds)
{
    float a = 0.0f;
    float b = 0.0f;
    int completed = 0;
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(LinearTo(a, 1.0f, 1.0f)).Join(LinearTo(b, 1.0f, 1.5f));
    sequence.OnComplete([&] { ++completed; });
    // Five frames are 1.25 s: a has ended but b runs until 1.5 s, so the sequence is not complete
    // before the sixth.
    world.StepFrames(5, DT);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(sequence.IsActive());
    world.Step(DT);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(sequence.IsComplete());
    EXPECT_EQ(b, 1.0f);
    world.StepFrames(4, DT);
    EXPECT_EQ(completed, 1);
}

TEST_F(SequenceTest, InfiniteRestartLoopReplaysTheCapturedStarts)
{
    GameObject* go = GameObject::Create("pulse");
    Transform* t = go->transform();
    const Vector3 a(2.0f, 2.0f, 2.0f);
    const Vector3 b(0.5f, 0.5f, 0.5f);
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(Tweens::Scale(t, a, 0.5f).SetEase(Ease::LINEAR))
        .Append(Tweens::Scale(t, b, 0.5f).SetEase(Ease::LINEAR));
    sequence.SetLoops(-1);
    t->SetLocalScale(Vector3(4.0f, 4.0f, 4.0f)); // the first step's start: captured at its first update

    world.Step(DT);
    EXPECT_FLOAT_EQ(t->localScale().x, 3.0f); // halfway from 4 to 2
    // At 0.75 s the second step is half done. It started from 2, where the first step had ended.
    world.StepFrames(2, DT);
    EXPECT_FLOAT_EQ(t->localScale().x, 1.25f); // halfway from 2 to 0.5

    for (int loop = 0; loop < 3; ++loop)
    {
        // A round takes 1 s, so two more frames are 0.25 s into the next one. Had step 1 captured
        // its start again, it would begin from 0.5 and give 1.25 here, not 3.
        world.StepFrames(2, DT);
        // Every loop: step 1 from the captured 4 (not from b), step 2 from a.
        EXPECT_FLOAT_EQ(t->localScale().x, 3.0f) << "loop " << loop;
        world.StepFrames(2, DT);
        EXPECT_FLOAT_EQ(t->localScale().x, 1.25f) << "loop " << loop;
    }
    EXPECT_TRUE(sequence.IsActive());
}

TEST_F(SequenceTest, IntervalsAndCallbacksTakeTheirPlaceInTheTimeline)
{
    std::vector<std::string> events;
    float value = 0.0f;
    auto record = [&](const char* name) {
        // Notes the value at the moment of the call, so the events also show whether the tween had
        // written before or after the callback.
        events.push_back(name + std::string(value == 1.0f ? " at 1" : " at 0"));
    };
    Sequence sequence = Tweens::NewSequence();
    sequence.AppendCallback([&] { record("start"); })
        .AppendInterval(0.5f)
        .Append(LinearTo(value, 1.0f, 0.5f))
        .AppendCallback([&] { record("end"); });
    sequence.SetLoops(2);
    // Callbacks take no time; the interval and the tween make up the whole second.
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);

    world.Step(DT);
    EXPECT_EQ(events, (std::vector<std::string>{"start at 0"}));
    EXPECT_EQ(value, 0.0f); // still in the interval
    // At 1 s the first loop ends and the second begins: its first callback runs in the same frame, before
    // the tween (whose slot starts at 0.5 s) has written anything.
    world.StepFrames(3, DT);
    EXPECT_EQ(events, (std::vector<std::string>{"start at 0", "end at 1", "start at 1"}));
    world.Step(DT);
    // 1.25 s is inside the second round's interval, so the tween has not rewound the value yet.
    EXPECT_EQ(value, 1.0f);
    // 1.5 s is exactly where the tween's slot begins again, so it writes its start.
    world.Step(DT);
    EXPECT_EQ(value, 0.0f); // replayed from the captured start
    world.StepFrames(2, DT);
    // At 2 s the second and last round ends, and no third start is recorded.
    EXPECT_EQ(events, (std::vector<std::string>{"start at 0", "end at 1", "start at 1", "end at 1"}));
    EXPECT_TRUE(sequence.IsComplete());
}

TEST_F(SequenceTest, NestedTweensMoveOnlyWithTheirSequence)
{
    float value = 0.0f;
    Tween inner = LinearTo(value, 10.0f, 1.0f);
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(inner);
    // The sequence runs on unscaled time, so it goes on although the time scale below is 0.
    sequence.SetDelay(0.5f).SetUpdate(true);
    // The inner tween's own update mode does not count: the sequence's does.
    inner.SetUpdate(false);
    Time::SetTimeScale(0.0f);
    // These two frames use up the delay of 0.5 s, so the third is the first to move the value.
    world.StepFrames(2, DT);
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(inner.IsActive());
    // The nested tween is not counted beside its sequence.
    EXPECT_EQ(world.tweens().activeCount(), 1u);
    world.Step(DT);
    EXPECT_FLOAT_EQ(value, 2.5f);

    sequence.Kill();
    // Killing the sequence takes the inner tween with it, and the value stays where it was.
    EXPECT_FALSE(inner.IsActive());
    world.Step(DT);
    EXPECT_FLOAT_EQ(value, 2.5f);
}

TEST_F(SequenceTest, NestedDelaysAndLoopsLengthenTheirSlot)
{
    float a = 0.0f;
    float b = 0.0f;
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(LinearTo(a, 1.0f, 0.5f).SetDelay(0.25f).SetLoops(2)).Append(LinearTo(b, 1.0f, 0.5f));
    // 0.25 + 2 × 0.5 before b.
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.75f);
    // 0.5 s less the delay leaves 0.25 s, half of a's first loop.
    world.StepFrames(2, DT);
    EXPECT_FLOAT_EQ(a, 0.5f);
    world.StepFrames(3, DT);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 0.0f);
    world.Step(DT);
    EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(SequenceTest, KillWithCompleteFinishesEverythingInside)
{
    float a = 0.0f;
    float b = 0.0f;
    std::vector<std::string> events;
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(LinearTo(a, 1.0f, 1.0f).OnComplete([&] { events.push_back("a"); }))
        .AppendCallback([&] { events.push_back("callback"); })
        .Append(LinearTo(b, 1.0f, 1.0f).OnComplete([&] { events.push_back("b"); }));
    sequence.OnComplete([&] { events.push_back("sequence"); });
    world.Step(DT);
    // Only 0.25 s has been played. Completing runs the rest in timeline order, including the
    // callback not yet reached, and the sequence's own completion comes last.
    sequence.Kill(true);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "callback", "b", "sequence"}));
}

TEST_F(SequenceTest, EmptySequenceCompletesOnTheFirstUpdate)
{
    int completed = 0;
    Sequence sequence = Tweens::NewSequence();
    sequence.OnComplete([&] { ++completed; });
    // With a duration of 0 there is nothing to wait for, but completion still comes from an
    // update, not from building the sequence.
    world.Step(DT);
    EXPECT_EQ(completed, 1);
}

TEST_F(SequenceTest, RefusesItemsItCannotOwn)
{
    LogCapture log;
    float value = 0.0f;
    Sequence sequence = Tweens::NewSequence();
    Tween inner = LinearTo(value, 1.0f, 1.0f);
    sequence.Append(inner);
    Sequence other = Tweens::NewSequence();
    other.Append(inner); // already owned
    sequence.Append(sequence);
    Tween killed = LinearTo(value, 1.0f, 1.0f);
    killed.Kill();
    other.Append(killed);
    Tween playing = LinearTo(value, 1.0f, 1.0f);
    // This frame does two things the refusals below rely on: it plays the free tween by itself,
    // and it starts the first sequence.
    world.Step(DT);
    Sequence fresh = Tweens::NewSequence();
    fresh.Append(playing);         // has played on its own
    sequence.AppendInterval(1.0f); // has started
    // The five are: a tween that already has an owner, a sequence added to itself, a killed tween,
    // one that has played by itself, and an interval added after the start.
    EXPECT_EQ(log.Count("Sequence: cannot add"), 5u);
    // Just the inner tween counts; an accepted interval would have made it 2.
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);
    EXPECT_FLOAT_EQ(other.Duration(), 0.0f);
    EXPECT_FLOAT_EQ(fresh.Duration(), 0.0f);
}

TEST_F(SequenceTest, CallbackMayKillItsOwnSequence)
{
    float a = 0.0f;
    float b = 0.0f;
    int completed = 0;
    Sequence sequence = Tweens::NewSequence();
    // The callback kills the sequence at 0.5 s, in the middle of its own update. The update must
    // then stop, so that b, whose slot begins at that same moment, is not touched.
    sequence.Append(LinearTo(a, 1.0f, 0.5f))
        .AppendCallback([&] { sequence.Kill(); })
        .Append(LinearTo(b, 1.0f, 0.5f));
    sequence.OnComplete([&] { ++completed; });
    // Four frames are 1 s, long enough for the whole timeline, so b staying at 0 is due to the
    // kill. A plain Kill does not count as completing.
    world.StepFrames(4, DT);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(completed, 0);
}

} // namespace
