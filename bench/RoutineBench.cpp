/*
 * Measures what running routines add to a frame, with 1000 objects that each start one. In the
 * first case the routines sit in a wait that doesn't end during the run; in the second each wakes
 * every frame, counts and waits again. Both take one untimed step first and report the number
 * still running, which should equal the number started.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/routines/RoutineScheduler.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

constexpr float FRAME = 1.0f / 60.0f;

// Adds nothing of its own: routines are started on a behaviour, so each object needs one.
class Host : public Behaviour
{
};

Routine WaitsLong()
{
    // At 1/60 s per step this would take 60 billion frames to run out.
    co_await Wait::Seconds(1.0e9f);
}

Routine ResumesEveryFrame(int* ticks)
{
    // Never returns by itself, so the counter behind ticks must stay valid for as long as the
    // routine can be resumed.
    for (;;)
    {
        co_await Wait::NextFrame();
        ++*ticks;
    }
}

// Routines that are only checked each frame: the cost of a pending scaled wait.
void BM_Routines1000Waiting(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    World world;
    for (int i = 0; i < count; ++i)
        GameObject::Create("host")->AddComponent<Host>()->StartRoutine(WaitsLong());
    world.Step(FRAME);
    for (auto _ : state)
        world.Step(FRAME);
    // Reads 1000 when no wait has ended, which confirms that the loop timed pending routines.
    state.counters["running"] = static_cast<double>(world.routines().runningCount());
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_Routines1000Waiting)->Arg(1000);

// Routines resumed every frame: a coroutine resume and a new wait each.
void BM_Routines1000ResumingEveryFrame(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    World world;
    int ticks = 0;
    for (int i = 0; i < count; ++i)
        GameObject::Create("host")->AddComponent<Host>()->StartRoutine(ResumesEveryFrame(&ticks));
    world.Step(FRAME);
    for (auto _ : state)
        world.Step(FRAME);
    // Keeps the increments made inside the coroutines observable.
    benchmark::DoNotOptimize(ticks);
    state.counters["running"] = static_cast<double>(world.routines().runningCount());
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_Routines1000ResumingEveryFrame)->Arg(1000);

} // namespace
