#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

namespace engine {

// The game's window: SDL video with an OpenGL 3.3 core context, current on
// the thread that opened it. It keeps engine::Screen at the drawable size,
// toggles full screen on F11, and turns window events into the current
// World's application notifications:
//   focus lost   -> OnApplicationFocus(false), then OnApplicationPause(true)
//   focus gained -> OnApplicationFocus(true), then OnApplicationPause(false)
//   minimised    -> OnApplicationPause(true); restored -> OnApplicationPause(false)
//   close        -> World::RequestQuit (the caller runs the quit path)
// A pause is reported once however many of these events lead to it.
// This is the only place that reads SDL's event queue: everything it polls
// goes on to the event listener (the input backend) too.
class SdlWindow
{
public:
    struct Settings
    {
        std::string title = "Grondal";
        int width = 1280;
        int height = 720;
        bool resizable = true;
        bool fullscreen = false;
        // 1: wait for the display's refresh in SwapBuffers; 0: do not.
        int swapInterval = 0;
    };

    // Null with a reason in `error` when SDL video or the GL context is not
    // available. SDL_VIDEODRIVER=offscreen opens one without a display.
    static std::unique_ptr<SdlWindow> Open(const Settings& settings, std::string* error = nullptr);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    using EventListener = std::function<void(const SDL_Event&)>;
    void SetEventListener(EventListener listener) { m_listener = std::move(listener); }

    // Handles every pending event (see the class comment), then hands it to
    // the listener.
    void PollEvents();
    // Handles one event as PollEvents would (tests feed synthetic events).
    void HandleEvent(const SDL_Event& event);
    // Sleeps until an event is pending or timeoutMs has passed, then polls.
    void WaitEvents(int timeoutMs);
    // Presents the frame drawn since the last swap.
    void SwapBuffers();

    void SetFullscreen(bool fullscreen);
    bool fullscreen() const { return m_fullscreen; }
    // Minimised or without focus: the game should not advance.
    bool paused() const { return m_pauseSent; }
    bool closeRequested() const { return m_closeRequested; }
    // The window's size in screen coordinates (the drawable may be larger on high-density displays).
    int width() const;
    int height() const;
    int drawableWidth() const;
    int drawableHeight() const;
    SDL_Window* handle() const { return m_window; }
    const char* videoDriver() const;

private:
    SdlWindow() = default;
    void UpdateScreenSize() const;
    void UpdatePause();

    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    EventListener m_listener;
    bool m_fullscreen = false;
    bool m_focused = true;
    bool m_minimized = false;
    bool m_pauseSent = false;
    bool m_closeRequested = false;
};

} // namespace engine
