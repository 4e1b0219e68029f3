/*
 * Ties a window, its GL renderer and the world together for one session. Open creates the window
 * first and the renderer second, then gives the renderer to the world's RenderSystem; the runner
 * keeps a plain pointer to it for reading pixels back. The destructor undoes that hand-over while
 * the window is still open.
 */
#include "WindowRunner.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/render/gl/Screenshot.h"
#include "template/common/OutlineCollector.h"
#include "tools/debug/DebugOverlay.h"

std::unique_ptr<WindowRunner> WindowRunner::Open(engine::World& world, int width, int height,
                                                 std::string* error)
{
    engine::SdlWindow::Settings settings;
    settings.title = "Grondal";
    settings.width = width;
    settings.height = height;
    settings.resizable = true;
    std::unique_ptr<WindowRunner> runner(new WindowRunner());
    runner->m_window = engine::SdlWindow::Open(settings, error);
    if (runner->m_window == nullptr)
        return nullptr;
    auto backend = engine::gl::GlRenderBackend::Create(engine::gl::FontAtlas::DEFAULT_FONT_PATH, error);
    if (backend == nullptr)
        return nullptr;
    engine::Log::Info("renderer: " + backend->rendererName() + " (" + runner->m_window->videoDriver() + ")");
    backend->SetOutlineProvider(VQGameplay::OutlineCollector::ProviderFor(world));
    // Taken before the move below, which empties backend. Setting m_backend and m_world only now
    // lets the early returns above destroy the runner without touching the world.
    runner->m_backend = backend.get();
    runner->m_world = &world;
    world.System<engine::RenderSystem>().SetBackend(std::move(backend));
    // F1: colliders, contacts and the frame rate over the game.
    world.System<VQGameplay::DebugOverlay>();
    return runner;
}

WindowRunner::~WindowRunner()
{
    // Members are destroyed after this body, so m_window outlives the renderer replaced here.
    if (m_world != nullptr && m_backend != nullptr)
    {
        if (auto* system = m_world->FindSystem<engine::RenderSystem>())
            system->SetBackend(std::make_unique<engine::NullRenderBackend>());
    }
}

void WindowRunner::WaitWhilePaused(int timeoutMs)
{
    m_window->WaitEvents(timeoutMs);
}

void WindowRunner::EndFrame(bool keepForScreenshot)
{
    // Before the first rendered frame there is nothing to read, and the kept image stays as it
    // was, at first empty and 0 by 0.
    if (keepForScreenshot && m_backend->framesRendered() > 0)
        m_backend->ReadPixels(m_kept, m_keptWidth, m_keptHeight);
    m_window->SwapBuffers();
}

bool WindowRunner::WriteScreenshot(const std::string& path, std::string* error) const
{
    return engine::gl::Screenshot::WritePng(path, m_keptWidth, m_keptHeight, m_kept, error);
}
