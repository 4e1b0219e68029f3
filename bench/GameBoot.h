#pragma once

// Shared by the benchmarks that run the shipped game headless: the boot the
// game does (main scene, services on in-memory preferences, start screen),
// a clock around the physics step, and per-frame statistics.

#include "engine/content/ContentDatabase.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/MemoryPrefs.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "game/flow/LevelManager.h"
#include "game/flow/StartScreen.h"
#include "game/save/ProjectSaveDataInterface.h"
#include "services/core/Bootstrap.h"
#include "services/facade/Gantry.h"
#include "template/scenes/ScreenManager.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <numeric>
#include <vector>

namespace gamebench {

constexpr float FRAME = 1.0f / 60.0f;
// Frames a boot may take before a benchmark gives up on it.
constexpr int BOOT_FRAME_LIMIT = 600;

using Clock = std::chrono::steady_clock;

inline double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// Process-wide state of one game run: fresh in-memory preferences and
// services, the game's save buckets, and all of it cleared afterwards.
class GameSession
{
public:
    GameSession()
    {
        engine::PlayerPrefs::SetStorage(std::make_shared<engine::MemoryPrefs>());
        Gantry::Reset();
        VQCore::Bootstrap::SetSaveDataDelegate(&ProjectSaveDataInterface::Instance());
    }
    ~GameSession()
    {
        VQCore::Bootstrap::SetSaveDataDelegate(nullptr);
        Gantry::Reset();
        engine::PlayerPrefs::SetStorage(nullptr);
    }
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;
};

inline bool StartScreenOnTop()
{
    if (!VQUserInterface::ScreenManager::Exist())
        return false;
    return dynamic_cast<StartScreen*>(VQUserInterface::ScreenManager::Instance()->GetCurrentScreen()) !=
           nullptr;
}

// Whether every scene of the stage the level manager loaded last is in.
inline bool StageLoaded(engine::World& world, const std::vector<std::string>& scenes)
{
    if (!LevelManager::Exist() || LevelManager::Instance()->loadedScenarioKey().empty())
        return false;
    for (const std::string& name : scenes)
    {
        engine::Scene* scene = world.sceneManager().GetSceneByName(name);
        if (scene == nullptr || !scene->isLoaded())
            return false;
    }
    return true;
}

// As the game boots: content, the first scene of the build list, then frames
// until `done` holds (false when it never does). Headless: the null renderer.
inline bool Boot(engine::World& world, const std::function<bool()>& done, int* framesStepped = nullptr)
{
    world.System<engine::RenderSystem>().SetBackend(std::make_unique<engine::NullRenderBackend>());
    engine::ContentDatabase::Mount(world, GRONDAL_CONTENT_DIR);
    world.sceneManager().LoadScene(world.sceneManager().buildList().front());
    world.sceneManager().FlushPending();
    int frames = 0;
    // At least one frame: a screen takes presses only once the loop runs.
    do
    {
        world.Step(FRAME);
        ++frames;
    } while (!done() && frames < BOOT_FRAME_LIMIT);
    if (framesStepped != nullptr)
        *framesStepped = frames;
    return done();
}

// Brackets the physics system in the frame loop so that the time between
// the two hooks is one physics step. Install after the physics exists;
// both clocks must outlive the world.
class PhysicsStepClock
{
public:
    void Install(engine::World& world)
    {
        engine::PhysicsWorld& physics = world.System<engine::PhysicsWorld>();
        world.RemoveSystem(&physics);
        world.AddSystem(&m_start);
        world.AddSystem(&physics);
        world.AddSystem(&m_end);
    }
    void Uninstall(engine::World& world)
    {
        world.RemoveSystem(&m_start);
        world.RemoveSystem(&m_end);
    }
    std::vector<double>& steps() { return m_steps; }

private:
    class Hook : public engine::WorldSystem
    {
    public:
        Hook(PhysicsStepClock& owner, bool start) : m_owner(owner), m_isStart(start) {}
        void OnFixedStep(float) override
        {
            if (m_isStart)
                m_owner.m_begin = Clock::now();
            else
                m_owner.m_steps.push_back(Milliseconds(Clock::now() - m_owner.m_begin));
        }

    private:
        PhysicsStepClock& m_owner;
        bool m_isStart;
    };

    Clock::time_point m_begin;
    std::vector<double> m_steps;
    Hook m_start{*this, true};
    Hook m_end{*this, false};
};

inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

inline double Mean(const std::vector<double>& values)
{
    if (values.empty())
        return 0.0;
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

} // namespace gamebench
