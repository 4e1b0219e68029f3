/*
 * Checks when the scheduler starts, resumes, stops and discards routines, and what a failing
 * routine does to the others. The coroutines at the top are small scripts that leave marks in a
 * trace or a counter; each test starts some of them on a Host, steps a World by whole frames and
 * compares the marks, the handles and runningCount(). A routine runs up to its first wait inside
 * StartRoutine, and one started between frames first resumes in the second step, so n steps give a
 * ticker n - 1 ticks. Most expected numbers below follow from that.
 */
#include "engine/routines/RoutineScheduler.h"

#include "engine/core/Log.h"
#include "engine/routines/RoutineProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;
using routinetest::Host;
using routinetest::MakeHost;
using routinetest::Note;
using routinetest::StartInNextFrame;
using routinetest::Ticker;
using routinetest::Trace;

namespace {

// The waits here are for frames or predicates, not seconds, so the expected counts do not depend
// on this length.
constexpr float DT = 1.0f / 60.0f;

// Sets its flag when the routine frame holding it is destroyed.
struct FrameGuard
{
    bool* released;
    ~FrameGuard() { *released = true; }
};

Routine BeforeAndAfterAWait(Trace* trace)
{
    trace->push_back("before");
    co_await Wait::NextFrame();
    trace->push_back("after");
}

Routine NeverWaits(Trace* trace)
{
    trace->push_back("ran");
    co_return;
}

// The guard comes to life when the body first runs and sits in the coroutine frame. As the loop
// has no exit, the flag can only be set by the frame being destroyed from outside.
Routine GuardedTicker(bool* released, int* ticks)
{
    FrameGuard guard{released};
    for (;;)
    {
        co_await Wait::NextFrame();
        ++*ticks;
    }
}

// The child does not end by itself, so the trace entry would appear only if stopping the child
// wrongly let its parent continue.
Routine AwaitsGuardedChild(bool* parentReleased, bool* childReleased, Trace* trace)
{
    FrameGuard guard{parentReleased};
    int ticks = 0;
    co_await GuardedTicker(childReleased, &ticks);
    trace->push_back("parent went on");
}

// Takes a pointer to the handle because the handle does not exist until StartRoutine returns, and
// the body is already running by then. It may be read only after the first wait.
Routine StopsItself(Host* host, const RoutineHandle* self, Trace* trace)
{
    co_await Wait::NextFrame();
    trace->push_back("stopping");
    // The stop is requested while this very body is executing; the wait that follows must not come
    // back, so the last entry stays out of the trace.
    host->StopRoutine(*self);
    co_await Wait::NextFrame();
    trace->push_back("after stop");
}

// The other handle is passed by pointer since that routine is started after this one; it is read a
// frame later, when it has been filled in.
Routine StopsAnother(Host* host, const RoutineHandle* other, Trace* trace)
{
    co_await Wait::NextFrame();
    host->StopRoutine(*other);
    trace->push_back("stopper");
}

// The text is taken by value so that it lives in the coroutine frame; a reference to the caller's
// temporary would dangle once the routine has waited.
Routine RecordsAfterAFrame(Trace* trace, std::string text)
{
    co_await Wait::NextFrame();
    trace->push_back(text);
}

Routine StopsAllOfItsHost(Host* host, int* ticks)
{
    for (;;)
    {
        co_await Wait::NextFrame();
        // The loop goes on after the call, so a stop that failed would show as a count above 2.
        if (++*ticks == 2)
            host->StopAllRoutines();
    }
}

Routine Child(Trace* trace, int64_t start, std::string name)
{
    Note(trace, name + " begins", start);
    co_await Wait::NextFrame();
    Note(trace, name + " ends", start);
}

// Starts one routine on its own host and one on another from inside a running routine, then ends
// at once, which shows whether the children depend on it.
Routine Spawner(Host* host, Host* other, Trace* trace, int64_t start, RoutineHandle* child)
{
    co_await Wait::NextFrame();
    Note(trace, "spawner starts children", start);
    *child = host->StartRoutine(Child(trace, start, "child"));
    other->StartRoutine(Child(trace, start, "other host's child"));
    Note(trace, "spawner ends", start);
}

// With true the exception leaves the body inside the StartRoutine call, with false while a frame
// is being stepped. The co_await makes this a coroutine in both cases.
Routine Throws(bool beforeFirstWait)
{
    if (!beforeFirstWait)
        co_await Wait::NextFrame();
    throw std::runtime_error("boom");
}

Routine ThrowsAfterAFrame()
{
    co_await Wait::NextFrame();
    throw std::runtime_error("inner boom");
}

// The two entries tell apart a parent that resumes once after the failure and one that keeps
// running.
Routine AwaitsAThrower(Trace* trace)
{
    co_await ThrowsAfterAFrame();
    trace->push_back("parent went on");
    co_await Wait::NextFrame();
    trace->push_back("parent still running");
}

Routine WaitsOnAThrowingPredicate()
{
    // The return type is spelled out because a lambda that only throws would be deduced as
    // returning void. The exception comes from polling the predicate, not from the routine's body.
    co_await Wait::Until([]() -> bool { throw std::runtime_error("predicate boom"); });
}

// Counts rather than finds, so that a message logged twice is noticed. The text may be part of the
// message, but the context must match exactly; the tests pass the host object's name.
size_t ErrorsContaining(const LogCapture& log, const std::string& text, const std::string& context)
{
    size_t count = 0;
    for (const LogEntry& entry : log.entries())
    {
        if (entry.type == LogType::ERROR && entry.message.find(text) != std::string::npos &&
            entry.context == context)
            ++count;
    }
    return count;
}

} // namespace

TEST(RoutineScheduler, StartRunsTheBodyUpToItsFirstWaitInsideTheCall)
{
    World world;
    Host* host = MakeHost();
    Trace trace;
    const RoutineHandle waiting = host->StartRoutine(BeforeAndAfterAWait(&trace));
    EXPECT_EQ(trace, Trace{"before"});
    EXPECT_TRUE(waiting.IsRunning());

    trace.clear();
    const RoutineHandle finished = host->StartRoutine(NeverWaits(&trace));
    EXPECT_EQ(trace, Trace{"ran"});
    // A routine that ended within the call still yields a valid handle; it just is not running.
    // That differs from a refused start, where the handle is invalid.
    EXPECT_TRUE(finished.valid());
    EXPECT_FALSE(finished.IsRunning());
    // Only the first routine, still at its wait, is counted.
    EXPECT_EQ(world.routines().runningCount(), 1u);
}

TEST(RoutineScheduler, AnInactiveHostRefusesToStartARoutine)
{
    struct Case
    {
        const char* name;
        std::function<void(GameObject* parent, GameObject* object)> deactivate;
    };
    const Case cases[] = {
        {"object inactive", [](GameObject*, GameObject* object) { object->SetActive(false); }},
        {"parent inactive", [](GameObject* parent, GameObject*) { parent->SetActive(false); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        World world;
        LogCapture log;
        GameObject* parent = GameObject::Create("parent");
        Host* host = MakeHost("host", parent->transform());
        c.deactivate(parent, host->gameObject());
        Trace trace;
        const RoutineHandle handle = host->StartRoutine(BeforeAndAfterAWait(&trace));
        EXPECT_FALSE(handle.valid());
        // The body must not run at all, not even the part before its first wait.
        EXPECT_TRUE(trace.empty());
        EXPECT_TRUE(log.Contains("A routine cannot start on an inactive object"));
        EXPECT_EQ(world.routines().runningCount(), 0u);
    }
}

// Disabling the host component leaves its routines running, while destroying that component ends
// them, as does deactivating or destroying the object or its parent.
TEST(RoutineScheduler, RoutinesEndWithTheirObjectButNotWithTheirComponent)
{
    struct Case
    {
        const char* name;
        std::function<void(GameObject* parent, Host* host)> act;
        bool keepsRunning;
    };
    const Case cases[] = {
        {"object deactivated", [](GameObject*, Host* h) { h->gameObject()->SetActive(false); }, false},
        {"parent deactivated", [](GameObject* p, Host*) { p->SetActive(false); }, false},
        {"object deactivated and reactivated",
         [](GameObject*, Host* h) {
             h->gameObject()->SetActive(false);
             // Reactivating must not revive what the deactivation ended.
             h->gameObject()->SetActive(true);
         },
         false},
        {"object destroyed", [](GameObject*, Host* h) { Object::Destroy(h->gameObject()); }, false},
        {"parent destroyed", [](GameObject* p, Host*) { Object::Destroy(p); }, false},
        {"host component destroyed", [](GameObject*, Host* h) { Object::Destroy(h); }, false},
        {"host component disabled", [](GameObject*, Host* h) { h->SetEnabled(false); }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        World world;
        GameObject* parent = GameObject::Create("parent");
        Host* host = MakeHost("host", parent->transform());
        int ticks = 0;
        bool released = false;
        const RoutineHandle handle = host->StartRoutine(GuardedTicker(&released, &ticks));
        world.StepFrames(3, DT);
        // Makes sure the routine was ticking; otherwise an unchanged count later on would prove
        // nothing.
        ASSERT_GT(ticks, 0);

        c.act(parent, host);
        // A destroy takes effect at the end of this frame.
        world.Step(DT);
        // Read after the extra step because a destroyed object may still tick during that frame.
        // When disabled, the count goes from 2 after three steps to 3 here and to 6 at the end.
        const int ticksAfter = ticks;
        world.StepFrames(3, DT);
        EXPECT_EQ(handle.IsRunning(), c.keepsRunning);
        EXPECT_EQ(ticks, c.keepsRunning ? ticksAfter + 3 : ticksAfter);
        EXPECT_EQ(released, !c.keepsRunning);
    }
}

TEST(RoutineScheduler, StopEndsARoutineAtOnceWithItsNestedChildAndReleasesTheirFrames)
{
    World world;
    Host* host = MakeHost();
    bool parentReleased = false;
    bool childReleased = false;
    Trace trace;
    const RoutineHandle handle =
        host->StartRoutine(AwaitsGuardedChild(&parentReleased, &childReleased, &trace));
    world.StepFrames(3, DT);
    ASSERT_TRUE(handle.IsRunning());

    host->StopRoutine(handle);
    // Checked before any further step, as the stop has to release both frames within the call.
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(parentReleased);
    EXPECT_TRUE(childReleased);
    EXPECT_EQ(world.routines().runningCount(), 0u);
    world.StepFrames(2, DT);
    EXPECT_TRUE(trace.empty());

    // Stale and empty handles are safe.
    host->StopRoutine(handle);
    host->StopRoutine(RoutineHandle());
    EXPECT_FALSE(RoutineHandle().IsRunning());
}

TEST(RoutineScheduler, ARoutineCanStopItself)
{
    World world;
    Host* host = MakeHost();
    Trace trace;
    RoutineHandle self;
    // The address of self is handed over before self is assigned; the routine reads it only after
    // its first wait, when the assignment is done.
    self = host->StartRoutine(StopsItself(host, &self, &trace));
    world.StepFrames(4, DT);
    EXPECT_EQ(trace, Trace{"stopping"});
    EXPECT_FALSE(self.IsRunning());
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST(RoutineScheduler, ARoutineStoppedByAnotherDoesNotResumeLaterInTheSameFrame)
{
    World world;
    Host* host = MakeHost();
    Trace trace;
    RoutineHandle victim;
    // Both wait for the same frame; the stopper resumes first.
    host->StartRoutine(StopsAnother(host, &victim, &trace));
    victim = host->StartRoutine(RecordsAfterAFrame(&trace, "victim"));
    world.StepFrames(3, DT);
    // A stop that took effect only from the next frame would let the victim add its entry right
    // after this one.
    EXPECT_EQ(trace, Trace{"stopper"});
    EXPECT_FALSE(victim.IsRunning());
}

TEST(RoutineScheduler, StopAllRoutinesStopsEveryRoutineOfThatHostOnly)
{
    for (const bool fromInside : {false, true})
    {
        SCOPED_TRACE(fromInside ? "from one of its routines" : "from outside");
        World world;
        Host* host = MakeHost("host");
        Host* other = MakeHost("other");
        int hostTicks = 0;
        int stopperTicks = 0;
        int otherTicks = 0;
        // Both tickers share one counter, so it stands at 4 after three steps, and a single
        // survivor would be enough to raise it.
        host->StartRoutine(Ticker(&hostTicks));
        host->StartRoutine(Ticker(&hostTicks));
        if (fromInside)
            host->StartRoutine(StopsAllOfItsHost(host, &stopperTicks));
        other->StartRoutine(Ticker(&otherTicks));
        // Frames started from outside a frame first resume in the second step.
        world.StepFrames(3, DT);
        if (!fromInside)
            host->StopAllRoutines();
        const int hostTicksAtStop = hostTicks;
        world.StepFrames(3, DT);
        EXPECT_EQ(hostTicks, hostTicksAtStop);
        // Six steps in all, the first without a resume: 5 ticks, untouched by the other host's
        // stop.
        EXPECT_EQ(otherTicks, 5);
        EXPECT_EQ(world.routines().runningCount(), 1u);
        if (fromInside)
        {
            // The second tick falls in the third step, so the stop from inside happens just before
            // the counts are read.
            EXPECT_EQ(stopperTicks, 2);
        }
    }
}

TEST(RoutineScheduler, ARoutineStartedFromARoutineRunsAtOnceAndResumesFromTheNextFrame)
{
    World world;
    Host* host = MakeHost("host");
    Host* other = MakeHost("other");
    Trace trace;
    RoutineHandle spawner;
    RoutineHandle child;
    // Read before the step because the spawner needs it as an argument. The spawner begins at @0
    // and resumes at @1.
    const int64_t start = world.time().frameCount;
    StartInNextFrame(world, host, Spawner(host, other, &trace, start, &child), DT, &spawner);
    world.Step(DT);
    EXPECT_EQ(trace, (Trace{"spawner starts children@1", "child begins@1", "other host's child begins@1",
                            "spawner ends@1"}));
    // The child outlives the routine that started it.
    EXPECT_FALSE(spawner.IsRunning());
    EXPECT_TRUE(child.IsRunning());

    // The children end in the first of these steps; the second shows that nothing more is added.
    world.StepFrames(2, DT);
    EXPECT_EQ(trace, (Trace{"spawner starts children@1", "child begins@1", "other host's child begins@1",
                            "spawner ends@1", "child ends@2", "other host's child ends@2"}));
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST(RoutineScheduler, AnExceptionIsLoggedAndEndsOnlyThatRoutine)
{
    for (const bool beforeFirstWait : {true, false})
    {
        SCOPED_TRACE(beforeFirstWait ? "thrown before the first wait" : "thrown after a wait");
        World world;
        LogCapture log;
        Host* host = MakeHost("host");
        Host* other = MakeHost("other");
        int hostTicks = 0;
        int otherTicks = 0;
        host->StartRoutine(Ticker(&hostTicks));
        other->StartRoutine(Ticker(&otherTicks));
        // This call is where the exception arises in the first case; if it escaped from here, the
        // test would fail as well.
        const RoutineHandle thrower = host->StartRoutine(Throws(beforeFirstWait));
        EXPECT_NO_THROW(world.StepFrames(4, DT));
        EXPECT_EQ(ErrorsContaining(log, "boom", "host"), 1u);
        EXPECT_FALSE(thrower.IsRunning());
        // Four steps give three ticks on the thrower's own host and on the other one, and the
        // host's Update ran in all four frames: the failure reached neither the neighbours nor the
        // component.
        EXPECT_EQ(hostTicks, 3);
        EXPECT_EQ(otherTicks, 3);
        EXPECT_EQ(host->m_updates, 4);
    }
}

TEST(RoutineScheduler, AnExceptionInANestedRoutineEndsTheWholeRoutineThere)
{
    World world;
    LogCapture log;
    Host* host = MakeHost("host");
    Trace trace;
    const RoutineHandle handle = host->StartRoutine(AwaitsAThrower(&trace));
    world.StepFrames(4, DT);
    EXPECT_EQ(ErrorsContaining(log, "inner boom", "host"), 1u);
    EXPECT_FALSE(handle.IsRunning());
    // The parent must not carry on as if its child had finished.
    EXPECT_TRUE(trace.empty());
}

TEST(RoutineScheduler, AThrowingWaitPredicateIsLoggedAndEndsOnlyThatRoutine)
{
    World world;
    LogCapture log;
    Host* host = MakeHost("host");
    int ticks = 0;
    host->StartRoutine(Ticker(&ticks));
    const RoutineHandle handle = host->StartRoutine(WaitsOnAThrowingPredicate());
    EXPECT_NO_THROW(world.StepFrames(4, DT));
    // Exactly one entry although several frames follow, so the predicate is not polled again after
    // it has thrown.
    EXPECT_EQ(ErrorsContaining(log, "predicate boom", "host"), 1u);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(ticks, 3);
    // The ticker is the one left.
    EXPECT_EQ(world.routines().runningCount(), 1u);
}
