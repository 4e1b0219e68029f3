#pragma once

#include "engine/platform/SdlWindow.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class World;
namespace gl {
class GlRenderBackend;
}
} // namespace engine

// The windowed game: an SdlWindow ("Grondal", resizable, F11 full screen)
// whose OpenGL renderer draws the world's frames, MeshOutline outlines
// included (the OutlineCollector rule), and the F1 debug overlay
// (DebugOverlay). The frame loop stays the caller's:
//   PollEvents -> (paused? WaitWhilePaused, skip the frame) -> world.Step -> EndFrame
// Destroy it before the world: it hands the world a null renderer first,
// so GL objects go while their context still exists.
class WindowRunner
{
public:
    static std::unique_ptr<WindowRunner> Open(engine::World& world, int width, int height,
                                              std::string* error = nullptr);
    ~WindowRunner();
    WindowRunner(const WindowRunner&) = delete;
    WindowRunner& operator=(const WindowRunner&) = delete;

    engine::SdlWindow& window() { return *m_window; }

    // Window events: resize, F11, focus and minimise (application pause and
    // focus notifications), close (the world's quit request).
    void PollEvents() { m_window->PollEvents(); }
    // Minimised or without focus.
    bool paused() const { return m_window->paused(); }
    // Sleeps until the next window event (at most timeoutMs), then polls.
    void WaitWhilePaused(int timeoutMs = 100);

    // After world.Step: keeps the frame for WriteScreenshot when asked
    // (read back before the swap), then presents it.
    void EndFrame(bool keepForScreenshot);
    // Writes the last kept frame as PNG.
    bool WriteScreenshot(const std::string& path, std::string* error = nullptr) const;

private:
    WindowRunner() = default;

    engine::World* m_world = nullptr;
    std::unique_ptr<engine::SdlWindow> m_window;
    engine::gl::GlRenderBackend* m_backend = nullptr;
    std::vector<uint8_t> m_kept;
    int m_keptWidth = 0;
    int m_keptHeight = 0;
};
