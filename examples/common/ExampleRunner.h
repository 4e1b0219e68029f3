#pragma once

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/render/gl/Screenshot.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// What every example program shares: its flags, a window only when asked to
// draw, the world, the frame loop and the screenshot. An example brings its
// scene, what it does between frames, and the check of what it shows.
//
//   example-NAME [--frames N] [--width W --height H] [--screenshot FILE.png]
//
// Without --screenshot it runs headless; with it, it draws through OpenGL
// (SDL_VIDEODRIVER=offscreen draws without a display) and writes the last
// frame. Exit codes: 0 shown, 1 a check or the screenshot failed, 2 bad
// flags, 77 no OpenGL context to be had.
namespace example {

struct Program
{
    const char* name = "";  // as the program is called, for messages
    const char* title = ""; // of the window
    int frames = 300;       // default run length, in frames of 1/60 s
    int width = 640;        // default view size, in pixels
    int height = 360;
    bool sizeFlags = false; // --width and --height are accepted
    // Makes the scene, once the world stands; `size` is the view in pixels.
    std::function<void(int width, int height)> build;
    std::function<void(int frame)> beforeStep; // optional
    std::function<void(int frame)> afterStep;  // optional
    // True when the run showed what the example shows; says what is off on stderr.
    std::function<bool(int frames)> check;
};

inline int Run(int argc, char** argv, Program program)
{
    int frames = program.frames;
    int width = program.width;
    int height = program.height;
    std::string screenshot;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc)
            frames = std::atoi(argv[++i]);
        else if (program.sizeFlags && arg == "--width" && i + 1 < argc)
            width = std::atoi(argv[++i]);
        else if (program.sizeFlags && arg == "--height" && i + 1 < argc)
            height = std::atoi(argv[++i]);
        else if (arg == "--screenshot" && i + 1 < argc)
            screenshot = argv[++i];
        else
        {
            std::fprintf(stderr, "usage: %s [--frames N]%s [--screenshot FILE.png]\n", program.name,
                         program.sizeFlags ? " [--width W --height H]" : "");
            return 2;
        }
    }
    if (frames <= 0 || width <= 0 || height <= 0)
    {
        std::fprintf(stderr, "%s: frames, width and height must be positive\n", program.name);
        return 2;
    }

    // Initialise: the window (when drawing) before the world that draws into it.
    engine::Screen::SetSize(width, height);
    std::unique_ptr<engine::SdlWindow> window;
    std::string error;
    if (!screenshot.empty())
    {
        engine::SdlWindow::Settings settings;
        settings.title = program.title;
        settings.width = width;
        settings.height = height;
        window = engine::SdlWindow::Open(settings, &error);
        if (window == nullptr)
        {
            std::fprintf(stderr, "no OpenGL window: %s\n", error.c_str());
            return 77;
        }
    }
    int result = 0;
    {
        engine::World world;
        engine::gl::GlRenderBackend* backend = nullptr;
        if (window != nullptr)
        {
            auto created =
                engine::gl::GlRenderBackend::Create(engine::gl::FontAtlas::DEFAULT_FONT_PATH, &error);
            if (created == nullptr)
            {
                std::fprintf(stderr, "no OpenGL renderer: %s\n", error.c_str());
                return 77;
            }
            backend = created.get();
            world.System<engine::RenderSystem>().SetBackend(std::move(created));
        }
        program.build(width, height);

        // Update and draw.
        std::vector<uint8_t> pixels;
        int shotWidth = 0;
        int shotHeight = 0;
        for (int frame = 0; frame < frames; ++frame)
        {
            if (program.beforeStep)
                program.beforeStep(frame);
            world.Step(1.0f / 60.0f);
            if (program.afterStep)
                program.afterStep(frame);
            if (window != nullptr)
            {
                if (frame == frames - 1)
                    backend->ReadPixels(pixels, shotWidth, shotHeight);
                window->SwapBuffers();
            }
        }
        if (!program.check(frames))
            result = 1;
        if (window != nullptr &&
            !engine::gl::Screenshot::WritePng(screenshot, shotWidth, shotHeight, pixels, &error))
        {
            std::fprintf(stderr, "%s\n", error.c_str());
            result = 1;
        }
    }
    // Unload: the world went first, then the window.
    window.reset();
    return result;
}

} // namespace example
