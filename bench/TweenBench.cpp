/*
 * Measures how long a world step takes with many tweens running, once moving transforms and once
 * driving plain floats through a getter and a setter. Both set up their tweens, take one untimed
 * step to keep first-frame work out of the figures, then time one step per iteration.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace engine;

constexpr float FRAME = 1.0f / 60.0f;

// The World's frame with only tweens in it; looping forever keeps all of them running.
void BM_Tweens1000LocalMove(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    World world;
    for (int i = 0; i < count; ++i)
    {
        Transform* t = GameObject::Create("mover")->transform();
        Tweens::LocalMove(t, Vector3(1.0f, 2.0f, 3.0f), 1.0f).SetLoops(-1);
    }
    world.Step(FRAME);
    for (auto _ : state)
        world.Step(FRAME);
    state.counters["active"] = static_cast<double>(world.tweens().activeCount());
    // Counts one item per tween per step, so the rate reads as tween updates per second.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_Tweens1000LocalMove)->Arg(1000);

void BM_Tweens1000FloatTo(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    // The tweens hold references to these elements, so the vector must not grow, and it is
    // declared before the world to outlive it.
    std::vector<float> values(static_cast<size_t>(count), 0.0f);
    World world;
    for (float& v : values)
        Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f).SetLoops(-1);
    world.Step(FRAME);
    for (auto _ : state)
        world.Step(FRAME);
    state.counters["active"] = static_cast<double>(world.tweens().activeCount());
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_Tweens1000FloatTo)->Arg(1000);

} // namespace
