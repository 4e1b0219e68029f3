// One headless frame of the busiest shipped stage: the game boots, the level
// manager loads every stage in turn so their objects can be counted, and the
// stage with the most objects is loaded again for the measurement. Counting
// at run time keeps the choice right as the stages change.

#include "GameBoot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/flow/GameManager.h"
#include "services/facade/GantryGameCoreAccess.h"
#include "template/levels/LevelOrderManager.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct StageChoice
{
    int level = 0;
    int stage = 0;
    int objects = -1;
    std::string scenes;
};

int CountObjects(const engine::Transform* transform)
{
    int count = 1;
    for (int i = 0; i < transform->childCount(); ++i)
        count += CountObjects(transform->GetChild(i));
    return count;
}

int CountSceneObjects(engine::World& world, const std::vector<std::string>& names)
{
    int count = 0;
    for (const std::string& name : names)
    {
        if (const engine::Scene* scene = world.sceneManager().GetSceneByName(name))
        {
            for (const engine::GameObject* root : scene->GetRootGameObjects())
                count += CountObjects(root->transform());
        }
    }
    return count;
}

// The stage the progress store points at, through the game's own restart:
// the level manager unloads the stage it has and loads this one.
bool LoadStage(engine::World& world, int level, int stage)
{
    Gantry::GameCoreAccess::ProgressManagerAccess* progress = Gantry::GameCore()->ProgressManager();
    progress->OverrideLevel(level);
    progress->OverrideStage(stage);
    GameManager::Instance()->Restart();
    const std::vector<std::string> scenes =
        VQGameplay::LevelOrderManager::Instance()->GetScenes(level, stage);
    const std::string key = VQGameplay::LevelOrderManager::GetSenarioKey(level, stage);
    for (int frame = 0; frame < gamebench::BOOT_FRAME_LIMIT; ++frame)
    {
        world.Step(gamebench::FRAME);
        if (LevelManager::Instance()->loadedScenarioKey() == key && gamebench::StageLoaded(world, scenes))
        {
            // The load-finished callback reaches the game manager a frame or so later.
            world.StepFrames(5, gamebench::FRAME);
            return true;
        }
    }
    return false;
}

StageChoice FindBusiestStage(engine::World& world)
{
    StageChoice best;
    const auto* order = VQGameplay::LevelOrderManager::Instance();
    for (int level = 0; level < order->GetlevelCount(); ++level)
    {
        for (int stage = 0; stage < order->GetStageCount(level); ++stage)
        {
            if (!LoadStage(world, level, stage))
                continue;
            const std::vector<std::string> scenes = order->GetScenes(level, stage);
            const int objects = CountSceneObjects(world, scenes);
            std::fprintf(stderr, "stage %s: %d objects\n",
                         VQGameplay::LevelOrderManager::GetSenarioKey(level, stage).c_str(), objects);
            if (objects > best.objects)
            {
                best.level = level;
                best.stage = stage;
                best.objects = objects;
                best.scenes.clear();
                for (const std::string& name : scenes)
                    best.scenes += (best.scenes.empty() ? "" : "+") + name;
            }
        }
    }
    return best;
}

void BM_BusiestStageFrame(benchmark::State& state)
{
    gamebench::GameSession session;
    gamebench::PhysicsStepClock clock;
    engine::World world;
    if (!gamebench::Boot(world, [&] {
            return gamebench::StartScreenOnTop() &&
                   gamebench::StageLoaded(world, VQGameplay::LevelOrderManager::Instance()->GetScenes(0, 0));
        }))
    {
        state.SkipWithError("the game did not boot to its start screen");
        return;
    }
    const StageChoice busiest = FindBusiestStage(world);
    if (busiest.objects < 0 || !LoadStage(world, busiest.level, busiest.stage))
    {
        state.SkipWithError("no stage loaded");
        return;
    }
    // Settle: starts, first animator states, bodies coming to rest.
    world.StepFrames(60, gamebench::FRAME);
    clock.Install(world);

    std::vector<double> frames;
    for (auto _ : state)
    {
        const auto begin = gamebench::Clock::now();
        world.Step(gamebench::FRAME);
        frames.push_back(gamebench::Milliseconds(gamebench::Clock::now() - begin));
    }
    clock.Uninstall(world);
    state.counters["objects"] = busiest.objects;
    state.counters["median_ms"] = gamebench::Median(frames);
    state.counters["physics_step_median_ms"] = gamebench::Median(clock.steps());
    state.SetLabel(busiest.scenes);
}
BENCHMARK(BM_BusiestStageFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
