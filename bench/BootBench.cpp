// Boot to the interactive start screen, headless: a new World, the content,
// the main scene, and frames until the start screen is on top (and, in the
// second case, until the first stage is in behind it as well).

#include "GameBoot.h"

#include "template/levels/LevelOrderManager.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_BootToStartScreen(benchmark::State& state)
{
    const bool withStage = state.range(0) != 0;
    int frames = 0;
    bool booted = true;
    // The process's first boot also fills caches that live past a World (type
    // registry, font atlas): the cold figure.
    double firstMs = -1.0;
    for (auto _ : state)
    {
        const auto begin = gamebench::Clock::now();
        auto session = std::make_unique<gamebench::GameSession>();
        auto world = std::make_unique<engine::World>();
        booted = gamebench::Boot(
                     *world,
                     [&] {
                         if (!gamebench::StartScreenOnTop())
                             return false;
                         if (!withStage)
                             return true;
                         const auto* order = VQGameplay::LevelOrderManager::Instance();
                         return gamebench::StageLoaded(*world, order->GetScenes(0, 0));
                     },
                     &frames) &&
                 booted;
        state.PauseTiming();
        if (firstMs < 0.0)
            firstMs = gamebench::Milliseconds(gamebench::Clock::now() - begin);
        world.reset();
        session.reset();
        state.ResumeTiming();
    }
    if (!booted)
        state.SkipWithError("the start screen never came up");
    state.counters["frames"] = frames;
    state.counters["first_boot_ms"] = firstMs;
    state.SetLabel(withStage ? "start screen and first stage" : "start screen");
}
BENCHMARK(BM_BootToStartScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
