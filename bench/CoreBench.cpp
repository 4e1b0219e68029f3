/*
 * Times World::Step and the unloading of a scene. Stepping an empty world gives the base cost, and
 * stepping N objects with one behaviour each shows what the behaviours add, for a script that only
 * sums time and for one that also turns its transform. The unload benchmark refills its scene with
 * the clock paused and times only the removal. GameObject::Create takes no world, so each
 * benchmark constructs its World before making objects.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

constexpr float FRAME = 1.0f / 60.0f;

// The cheapest useful Update: the frame loop's own cost per behaviour.
class Accumulator : public Behaviour
{
public:
    void Update() override { m_elapsed += Time::deltaTime(); }
    float m_elapsed = 0.0f;
};

// Turns 0.5 × dt degrees about y and counts time: a typical small script.
class Spinner : public Behaviour
{
public:
    void Update() override
    {
        const float dt = Time::deltaTime();
        transform()->Rotate(Vector3(0.0f, 0.5f * dt, 0.0f));
        m_elapsed += dt;
    }
    float m_elapsed = 0.0f;
};

void BM_WorldStepEmpty(benchmark::State& state)
{
    World world;
    // One untimed step keeps first-frame work out of the figure.
    world.Step(FRAME);
    for (auto _ : state)
        world.Step(FRAME);
}
BENCHMARK(BM_WorldStepEmpty);

template <typename T> void BM_WorldStepBehaviours(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    World world;
    for (int i = 0; i < count; ++i)
        GameObject::Create("behaviour")->AddComponent<T>();
    // The first frame runs every Start.
    world.Step(FRAME);
    for (auto _ : state)
        world.Step(FRAME);
    // Counts behaviour updates, so 1000 behaviours over 50 iterations are 50,000 items and the
    // rates compare across N.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK_TEMPLATE(BM_WorldStepBehaviours, Accumulator)->Arg(1000);
BENCHMARK_TEMPLATE(BM_WorldStepBehaviours, Spinner)->Arg(1000)->Arg(10000)->Arg(100000);

// Unloading a scene of N root objects: linear in N.
void BM_UnloadScene(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    World world;
    SceneManager& scenes = world.sceneManager();
    for (auto _ : state)
    {
        // Refilling the scene costs time that also grows with N, so it stays off the clock.
        state.PauseTiming();
        Scene* scene = scenes.CreateScene("Many");
        // Create is given no scene, so the new roots go to the active one; without this call they
        // would not be in the scene that gets unloaded.
        scenes.SetActiveScene(scene);
        for (int i = 0; i < count; ++i)
            GameObject::Create("root");
        state.ResumeTiming();
        scenes.UnloadSceneAsync(scene);
        // Carries out the requested unload inside the timed part, before the next iteration
        // creates another scene called Many.
        scenes.FlushPending();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_UnloadScene)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
