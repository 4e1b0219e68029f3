/*
 * Checks how long each kind of wait lasts and how nested routines pass control back and forth.
 * Routines are started from inside a host's Update through StartInNextFrame, which steps that
 * frame and returns its number, so expectations read as start plus a number of frames. Simple
 * waits record the absolute frame they resumed in; tests about order write "text@frame" entries
 * into a shared trace, together with probes for late update and rendering. The last test runs very
 * long chains of awaits within a single step.
 */
#include "engine/routines/Routine.h"

#include "engine/routines/RoutineProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using routinetest::Host;
using routinetest::MakeHost;
using routinetest::Note;
using routinetest::StartInNextFrame;
using routinetest::Trace;

namespace {

// 0.1 s is not exact in binary; every wait below ends well clear of a frame boundary.
constexpr float DT = 0.1f;
// Marks a wait that is expected not to end; a real frame count cannot be negative.
constexpr int64_t NEVER = -1;

using Frames = std::vector<int64_t>;

// Works for any awaiter. It is taken by value so that it lives in the coroutine frame for as long
// as the wait lasts.
template <typename Awaiter> Routine ResumeAfter(Awaiter wait, Frames* resumed)
{
    co_await wait;
    resumed->push_back(Time::frameCount());
}

// The trace is a plain pointer set after AddComponent, and Note writes through it unchecked, so it
// has to be set before the first step.
struct LateProbe : Behaviour
{
    void LateUpdate() override { Note(m_trace, "late update", m_start); }
    Trace* m_trace = nullptr;
    int64_t m_start = 0;
};

struct RenderProbe : WorldSystem
{
    void OnRender() override { Note(m_trace, "render", m_start); }
    Trace* m_trace = nullptr;
    int64_t m_start = 0;
};

Routine TwiceAtEndOfFrame(Trace* trace, int64_t start)
{
    co_await Wait::EndOfFrame();
    Note(trace, "end of frame", start);
    // Begun at the end of a frame, this wait must last until the end of the next one instead of
    // being met at once.
    co_await Wait::EndOfFrame();
    Note(trace, "end of frame", start);
}

// Both branches wait for the flag to become true, Until directly and While through its negation,
// so one set of expectations fits both. The counter records how often the predicate is called.
Routine WaitForFlag(bool until, const bool* flag, int* polls, Frames* resumed)
{
    if (until)
        co_await Wait::Until([=] {
            ++*polls;
            return *flag;
        });
    else
        co_await Wait::While([=] {
            ++*polls;
            return !*flag;
        });
    resumed->push_back(Time::frameCount());
}

// Authored delays of zero, as in an attack loop: each turn must still take a frame.
Routine ZeroDelayLoop(Frames* resumed)
{
    // Two turns with two waits each make four resumes, due in four consecutive frames.
    for (int i = 0; i < 2; ++i)
    {
        co_await Wait::Seconds(0.0f);
        resumed->push_back(Time::frameCount());
        co_await Wait::SecondsRealtime(0.0f);
        resumed->push_back(Time::frameCount());
    }
}

Routine Leaf(Trace* trace, int64_t start, std::string name, float seconds)
{
    Note(trace, name + " begins", start);
    // A negative length skips the wait entirely, so the routine ends inside the await; zero still
    // waits and costs a frame.
    if (seconds >= 0.0f)
        co_await Wait::Seconds(seconds);
    Note(trace, name + " ends", start);
}

Routine Middle(Trace* trace, int64_t start)
{
    Note(trace, "middle begins", start);
    co_await Leaf(trace, start, "inner", 0.0f);
    Note(trace, "middle ends", start);
}

// Goes through three kinds of child in turn: one that waits for several frames, one that ends at
// once, and one that itself awaits a child.
Routine Parent(Trace* trace, int64_t start)
{
    Note(trace, "parent begins", start);
    co_await Leaf(trace, start, "child", 0.25f);
    Note(trace, "parent resumes", start);
    // A child that never waits returns to the parent within the same frame.
    co_await Leaf(trace, start, "instant", -1.0f);
    Note(trace, "parent after instant", start);
    co_await Middle(trace, start);
    Note(trace, "parent ends", start);
}

} // namespace

TEST(Wait, ScaledSecondsStretchWithTheTimeScaleAndRealtimeSecondsDoNot)
{
    // A 0.95 s wait counts frames after the one it began in. Real time: 9 frames make 0.9 s, the 10th
    // makes 1.0 s. At a time scale of 0.2 a frame brings 0.02 s: 47 make 0.94 s, 48 make 0.96 s. At 2,
    // 0.2 s per frame: 4 make 0.8 s, 5 make 1.0 s.
    struct Case
    {
        const char* name;
        float timeScale;
        bool realtime;
        int64_t frames;
    };
    const Case cases[] = {
        {"scaled at 1", 1.0f, false, 10},  {"scaled at 0.2", 0.2f, false, 48},
        {"scaled at 2", 2.0f, false, 5},   {"scaled at 0 never ends", 0.0f, false, NEVER},
        {"realtime at 1", 1.0f, true, 10}, {"realtime at 0.2", 0.2f, true, 10},
        {"realtime at 0", 0.0f, true, 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        World world;
        Time::SetTimeScale(c.timeScale);
        Frames resumed;
        Routine routine = c.realtime ? ResumeAfter(Wait::SecondsRealtime(0.95f), &resumed)
                                     : ResumeAfter(Wait::Seconds(0.95f), &resumed);
        const int64_t start = StartInNextFrame(world, MakeHost(), std::move(routine), DT);
        // Well beyond the longest finite case of 48 frames, so an empty list at time scale 0 means
        // the wait is really stuck.
        world.StepFrames(200, DT);
        if (c.frames == NEVER)
            EXPECT_TRUE(resumed.empty());
        else
            EXPECT_EQ(resumed, Frames{start + c.frames});
    }
}

TEST(Wait, EveryWaitTakesAtLeastOneFrame)
{
    struct Case
    {
        const char* name;
        float timeScale;
        // A factory rather than a finished routine, because each case needs one bound to its own
        // result list.
        std::function<Routine(Frames*)> make;
    };
    const Case cases[] = {
        {"zero seconds", 1.0f, [](Frames* r) { return ResumeAfter(Wait::Seconds(0.0f), r); }},
        {"negative seconds", 1.0f, [](Frames* r) { return ResumeAfter(Wait::Seconds(-1.0f), r); }},
        {"zero seconds at time scale 0", 0.0f, [](Frames* r) { return ResumeAfter(Wait::Seconds(0.0f), r); }},
        {"less than a frame", 1.0f, [](Frames* r) { return ResumeAfter(Wait::Seconds(0.05f), r); }},
        {"zero real seconds", 1.0f, [](Frames* r) { return ResumeAfter(Wait::SecondsRealtime(0.0f), r); }},
        {"next frame", 1.0f, [](Frames* r) { return ResumeAfter(Wait::NextFrame(), r); }},
        {"until a true predicate", 1.0f,
         [](Frames* r) { return ResumeAfter(Wait::Until([] { return true; }), r); }},
        {"while a false predicate", 1.0f,
         [](Frames* r) { return ResumeAfter(Wait::While([] { return false; }), r); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        World world;
        Time::SetTimeScale(c.timeScale);
        Frames resumed;
        const int64_t start = StartInNextFrame(world, MakeHost(), c.make(&resumed), DT);
        // Even a wait that is already satisfied must not resume in the frame it began in.
        EXPECT_TRUE(resumed.empty());
        world.StepFrames(3, DT);
        EXPECT_EQ(resumed, Frames{start + 1});
    }
}

TEST(Wait, ALoopOfZeroSecondWaitsAdvancesOneFramePerWait)
{
    World world;
    Frames resumed;
    const int64_t start = StartInNextFrame(world, MakeHost(), ZeroDelayLoop(&resumed), DT);
    // Two steps more than the four waits need, so an extra resume would show up.
    world.StepFrames(6, DT);
    EXPECT_EQ(resumed, (Frames{start + 1, start + 2, start + 3, start + 4}));
}

TEST(Wait, EndOfFrameResumesAfterRenderingOfThatFrame)
{
    Trace trace;
    // Declared before the world, so it is destroyed after the world it is registered with.
    RenderProbe render;
    World world;
    world.AddSystem(&render);
    Host* host = MakeHost();
    LateProbe* late = host->gameObject()->AddComponent<LateProbe>();
    const int64_t start = world.time().frameCount;
    render.m_trace = late->m_trace = &trace;
    render.m_start = late->m_start = start;
    StartInNextFrame(world, host, TwiceAtEndOfFrame(&trace, start), DT);
    // The third frame has no end-of-frame entry because the routine finished at the end of the
    // second.
    world.StepFrames(2, DT);
    EXPECT_EQ(trace, (Trace{"late update@0", "render@0", "end of frame@0", "late update@1", "render@1",
                            "end of frame@1", "late update@2", "render@2"}));
    world.RemoveSystem(&render);
}

TEST(Wait, UntilAndWhilePollOncePerFrameAndResumeInTheFrameTheConditionHolds)
{
    for (const bool until : {true, false})
    {
        SCOPED_TRACE(until ? "Until" : "While");
        World world;
        bool flag = false;
        int polls = 0;
        Frames resumed;
        const int64_t start =
            StartInNextFrame(world, MakeHost(), WaitForFlag(until, &flag, &polls, &resumed), DT);
        world.StepFrames(3, DT);
        EXPECT_TRUE(resumed.empty());
        // Polled in frames start + 1 .. start + 3, never in the frame it began waiting.
        EXPECT_EQ(polls, 3);

        // Set between frames, so the poll in frame start + 4 is the first to see it.
        flag = true;
        world.StepFrames(3, DT);
        EXPECT_EQ(resumed, Frames{start + 4});
        // Two more frames follow the resume without another poll: a wait that has ended is
        // dropped.
        EXPECT_EQ(polls, 4);
    }
}

TEST(Routine, AwaitingAChildRunsItAsAStepAndContinuesWhenItEnds)
{
    World world;
    Trace trace;
    RoutineHandle handle;
    const int64_t start = world.time().frameCount;
    StartInNextFrame(world, MakeHost(), Parent(&trace, start), DT, &handle);
    world.StepFrames(5, DT);
    // The child waits 0.25 s: 0.2 s after two frames, 0.3 s after three.
    EXPECT_EQ(trace, (Trace{"parent begins@0", "child begins@0", "child ends@3", "parent resumes@3",
                            "instant begins@3", "instant ends@3", "parent after instant@3", "middle begins@3",
                            "inner begins@3", "inner ends@4", "middle ends@4", "parent ends@4"}));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

namespace {

Routine Immediate(int* count)
{
    ++*count;
    co_return;
}

Routine ManyImmediateChildren(int children, int* count, bool* done)
{
    for (int i = 0; i < children; ++i)
        co_await Immediate(count);
    *done = true;
}

// The innermost level sets 1 and each parent adds 1 as it resumes, so depth 2 yields 3. All levels
// are suspended at the same time before the first one returns.
Routine NestedDeep(int depth, int* deepest)
{
    if (depth == 0)
    {
        *deepest = 1;
        co_return;
    }
    co_await NestedDeep(depth - 1, deepest);
    ++*deepest;
}

} // namespace

// Each child that ends at once hands control back to its parent without growing the stack, so a
// long run of them, or a chain of nested routines as long, ends without overflowing it.
TEST(Routine, AHundredThousandChainedAwaitsRunInOneFrame)
{
    constexpr int CHAIN = 100000;
    World world;
    Host* host = MakeHost();
    int count = 0;
    bool done = false;
    // This helper steps a single frame and no other step follows, so the whole run has to finish
    // inside it.
    StartInNextFrame(world, host, ManyImmediateChildren(CHAIN, &count, &done), DT);
    EXPECT_EQ(count, CHAIN);
    EXPECT_TRUE(done);

    int deepest = 0;
    StartInNextFrame(world, host, NestedDeep(CHAIN, &deepest), DT);
    // A depth of 100000 has 100001 levels, counting the innermost at depth 0; a lower number would
    // mean that some parent was not resumed.
    EXPECT_EQ(deepest, CHAIN + 1);
}
