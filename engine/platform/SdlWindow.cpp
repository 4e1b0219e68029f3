/*
 * Opens an SDL window with a GL context and translates its events for the rest of the engine. Open
 * sets everything up in the order SDL needs and returns null on failure, leaving cleanup to the
 * destructor. PollEvents drains the queue into HandleEvent, which updates the window's flags,
 * notifies the current World if there is one, and then calls the listener. Focus and minimise
 * changes meet in UpdatePause, while size changes end in Screen::SetSize.
 */
#include "engine/platform/SdlWindow.h"

#include "engine/core/Screen.h"
#include "engine/core/World.h"

namespace engine {

std::unique_ptr<SdlWindow> SdlWindow::Open(const Settings& settings, std::string* error)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        if (error != nullptr)
            *error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // Created only after SDL video has started, because the destructor always shuts that subsystem
    // down. From here each early return releases whatever was made so far.
    std::unique_ptr<SdlWindow> window(new SdlWindow());
#if defined(__EMSCRIPTEN__)
    // WebGL 2.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    // GL attributes must be set before SDL_CreateWindow, since the window's pixel format and the
    // later context are chosen from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (settings.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window->m_fullscreen = settings.fullscreen;
    // A width or height of zero or less becomes 1, so 0 x 720 asks for a 1 x 720 window.
    window->m_window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, settings.width > 0 ? settings.width : 1,
                                        settings.height > 0 ? settings.height : 1, flags);
    if (window->m_window == nullptr)
    {
        if (error != nullptr)
            *error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    window->m_context = SDL_GL_CreateContext(window->m_window);
    if (window->m_context == nullptr)
    {
        if (error != nullptr)
            *error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->m_window, window->m_context);
    // The swap interval applies to the current context, so this has to follow SDL_GL_MakeCurrent.
    SDL_GL_SetSwapInterval(settings.swapInterval);
    // Screen gets its size before the caller sees the window, without waiting for a resize event.
    window->UpdateScreenSize();
    return window;
}

SdlWindow::~SdlWindow()
{
    // Tears down in reverse order of creation. The null checks cover an Open that failed before
    // the window or context existed.
    if (m_context != nullptr)
        SDL_GL_DeleteContext(m_context);
    if (m_window != nullptr)
        SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::PollEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
        HandleEvent(event);
}

void SdlWindow::HandleEvent(const SDL_Event& event)
{
    World* world = World::TryCurrent();
    switch (event.type)
    {
    case SDL_QUIT:
        // SDL also sends SDL_QUIT after the last window is asked to close, so one click can reach
        // RequestQuit both here and in the close case below.
        m_closeRequested = true;
        if (world != nullptr)
            world->RequestQuit();
        break;
    case SDL_KEYDOWN:
        // Holding the key sends repeated key-downs; counting only the first stops the window from
        // flipping back and forth.
        if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0)
            SetFullscreen(!m_fullscreen);
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event)
        {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        // SDL can send both events for one resize. Handling both is harmless, as the size is read
        // afresh each time.
        case SDL_WINDOWEVENT_RESIZED:
            UpdateScreenSize();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Only a real change of focus is reported, so a repeated event does not notify the
            // World twice.
            if (m_focused)
            {
                m_focused = false;
                if (world != nullptr)
                    world->SendApplicationFocus(false);
            }
            UpdatePause();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (!m_focused)
            {
                m_focused = true;
                if (world != nullptr)
                    world->SendApplicationFocus(true);
            }
            UpdatePause();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            m_minimized = true;
            UpdatePause();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            // Restoring alone may not end the pause: while m_focused is false, UpdatePause still
            // finds the window paused.
            m_minimized = false;
            UpdatePause();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            m_closeRequested = true;
            if (world != nullptr)
                world->RequestQuit();
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    // Runs last, so the listener sees the window's flags already updated, and it gets handled
    // events such as F11 too.
    if (m_listener)
        m_listener(event);
}

void SdlWindow::UpdatePause()
{
    // Either cause is enough. Minimising and then losing focus sends one pause; the resume waits
    // until the window is both focused and not minimised.
    const bool paused = m_minimized || !m_focused;
    if (paused == m_pauseSent)
        return;
    // Recorded even without a World, so paused() stays correct.
    m_pauseSent = paused;
    if (World* world = World::TryCurrent())
        world->SendApplicationPause(paused);
}

void SdlWindow::SwapBuffers()
{
    SDL_GL_SwapWindow(m_window);
}

void SdlWindow::SetFullscreen(bool fullscreen)
{
    // SDL returns 0 on success; after a failure m_fullscreen keeps the old mode, so the next F11
    // tries the same switch again.
    if (SDL_SetWindowFullscreen(m_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        m_fullscreen = fullscreen;
    UpdateScreenSize();
}

void SdlWindow::WaitEvents(int timeoutMs)
{
    // Passing nullptr leaves the event in the queue for PollEvents to handle.
    SDL_WaitEventTimeout(nullptr, timeoutMs);
    PollEvents();
}

int SdlWindow::width() const
{
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    return width;
}

int SdlWindow::height() const
{
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    return height;
}

int SdlWindow::drawableWidth() const
{
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(m_window, &width, &height);
    return width;
}

int SdlWindow::drawableHeight() const
{
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(m_window, &width, &height);
    return height;
}

const char* SdlWindow::videoDriver() const
{
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL gives null when no video driver is initialised; callers get an empty string instead.
    return driver != nullptr ? driver : "";
}

void SdlWindow::UpdateScreenSize() const
{
    int width = 0;
    int height = 0;
    // Uses pixels rather than window units: a 1280 x 720 window on a display with scale 2 can give
    // 2560 x 1440.
    SDL_GL_GetDrawableSize(m_window, &width, &height);
    Screen::SetSize(width, height);
}

} // namespace engine
