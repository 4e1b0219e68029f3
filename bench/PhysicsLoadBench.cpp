#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace {

using namespace engine;

constexpr float FRAME = 1.0f / 60.0f;

// Loads a scene of N static box colliders, through the frame that completes the load and the first
// physics step after it: `spacing` apart on a square grid (a big level's walls and floors, made row
// by row), or all in one place (spacing 0: every box overlaps every other one).
void LoadSceneOfStaticColliders(benchmark::State& state, float spacing)
{
    const int count = static_cast<int>(state.range(0));
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    for (auto _ : state)
    {
        World world;
        SceneManager& scenes = world.sceneManager();
        scenes.SetBuildList({"Field"});
        scenes.SetBuilder([&](Scene& scene, const std::string&) {
            GameObject* root = GameObject::CreateDormant("Field", &scene, nullptr);
            for (int i = 0; i < count; ++i)
            {
                GameObject* wall = GameObject::CreateDormant("Wall", nullptr, root->transform());
                wall->transform()->SetLocalPosition(Vector3(spacing * static_cast<float>(i % side), 0.0f,
                                                            spacing * static_cast<float>(i / side)));
                wall->AddComponent<BoxCollider>();
            }
        });
        scenes.LoadScene("Field");
        world.Step(FRAME);
        world.Step(FRAME);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetComplexityN(count);
}

// Time per collider should barely grow with N (the static tree is built in n log n).
void BM_LoadSceneOfStaticCollidersOnAGrid(benchmark::State& state)
{
    LoadSceneOfStaticColliders(state, 2.0f);
}
BENCHMARK(BM_LoadSceneOfStaticCollidersOnAGrid)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// Every box overlaps every other one: one at a time, each would be tested against all before it.
void BM_LoadSceneOfStackedStaticColliders(benchmark::State& state)
{
    LoadSceneOfStaticColliders(state, 0.0f);
}
BENCHMARK(BM_LoadSceneOfStackedStaticColliders)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace
