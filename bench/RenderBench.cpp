// A rendered frame of the reference stage at 1280 x 720 with the software
// rasteriser (SDL's offscreen driver: EGL on llvmpipe, no display), against
// the same frame headless.

#include "engine/content/ContentDatabase.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/MemoryPrefs.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "services/facade/Gantry.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr float DT = 1.0f / 60.0f;
constexpr const char* STAGE = "Level1-Stage1";

// Goes two levels up from this source file, from bench/RenderBench.cpp to the folder that holds
// bench, and then into content. The path is fixed at compile time, so the source tree must still
// be there at run time.
std::string ContentDir()
{
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "content").string();
}

// The main scene and the reference stage, loaded as the game loads them.
void LoadStage(engine::World& world)
{
    engine::ContentDatabase::Mount(world, ContentDir());
    world.sceneManager().LoadScene("Main");
    // Completes the main scene before the stage is requested; the additive load then keeps it and
    // puts the stage beside it.
    world.sceneManager().FlushPending();
    world.sceneManager().LoadScene(STAGE, engine::LoadSceneMode::ADDITIVE);
    world.sceneManager().FlushPending();
    // Half a second of game time, so the work of the first frames stays out of both measurements.
    world.StepFrames(30, DT);
}

void BM_RenderedStageFrame1280x720(benchmark::State& state)
{
    // Has to come before the window is opened, because SDL picks its video driver when video
    // starts. The final 1 replaces a value already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::SdlWindow::Settings settings;
    settings.width = 1280;
    settings.height = 720;
    std::string error;
    auto window = engine::SdlWindow::Open(settings, &error);
    if (window == nullptr)
    {
        state.SkipWithError(("no offscreen OpenGL context: " + error).c_str());
        return;
    }
    // Preferences and services belong to the process, not to the World, so both are renewed before
    // the game's scenes load.
    engine::PlayerPrefs::SetStorage(std::make_shared<engine::MemoryPrefs>());
    Gantry::Reset();
    {
        // The inner block ends the world before the services are reset and the preference storage
        // is dropped, so objects being destroyed still have both.
        engine::World world;
        // Comes after the window, whose OpenGL context it needs.
        auto backend = engine::gl::GlRenderBackend::Create(engine::gl::FontAtlas::DEFAULT_FONT_PATH, &error);
        if (backend == nullptr)
        {
            state.SkipWithError(error.c_str());
            return;
        }
        // Taken before the move empties the unique_ptr. The render system owns the backend from
        // then on, so this pointer is good only until SetBackend(nullptr) below.
        engine::gl::GlRenderBackend* gl = backend.get();
        world.System<engine::RenderSystem>().SetBackend(std::move(backend));
        LoadStage(world);
        for (auto _ : state)
        {
            world.Step(DT);
            // Inside the timed part so that the drawing itself is counted and not just the issuing
            // of it.
            gl->Finish();
            window->SwapBuffers();
        }
        // Both counters describe the last frame drawn, not an average over the run.
        state.counters["meshDraws"] = gl->lastFrameStats().meshDraws;
        state.counters["culled"] = gl->lastFrameStats().culled;
        state.SetLabel(gl->rendererName());
        // Releases the backend after its last use here and while the window is still open.
        world.System<engine::RenderSystem>().SetBackend(nullptr);
    }
    Gantry::Reset();
    engine::PlayerPrefs::SetStorage(nullptr);
}
BENCHMARK(BM_RenderedStageFrame1280x720)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HeadlessStageFrame(benchmark::State& state)
{
    engine::PlayerPrefs::SetStorage(std::make_shared<engine::MemoryPrefs>());
    Gantry::Reset();
    {
        engine::World world;
        // Stage, warm-up and time step match the rendered case, so the difference between the two
        // results is the cost of drawing.
        world.System<engine::RenderSystem>().SetBackend(std::make_unique<engine::NullRenderBackend>());
        LoadStage(world);
        for (auto _ : state)
            world.Step(DT);
    }
    Gantry::Reset();
    engine::PlayerPrefs::SetStorage(nullptr);
}
BENCHMARK(BM_HeadlessStageFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
