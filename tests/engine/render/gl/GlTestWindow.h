/*
 * Provides the fixture for OpenGL pixel tests: it opens an offscreen window, installs the GL
 * backend in a new world and reads rendered frames back into an Image. SetUp saves the screen size
 * before opening, Frame() steps, reads and swaps, and TearDown releases everything and restores
 * the size. Tests then sample the image by screen position and compare colours with a tolerance.
 * Where no suitable GL context exists, the test is skipped with window, world and backend all
 * null.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace gltest {

constexpr float DT = 1.0f / 60.0f;

// The frame as read back: rows from the top; At() takes screen pixels with
// the origin bottom-left, like the engine.
struct Image
{
    int width = 0;
    int height = 0;
    // Four bytes per pixel with no padding between rows, the layout At() computes its offsets
    // from.
    std::vector<uint8_t> rgba;

    // Requires x in [0, width) and y in [0, height).
    engine::Color At(int x, int y) const
    {
        // Flips y, because rows are stored from the top. In a 200 x 150 image, y 149 maps to row
        // 0, while (0, 0) maps to row 149 and byte 149 * 200 * 4 = 119200.
        const size_t row = static_cast<size_t>(height - 1 - y);
        const size_t at = (row * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        // Alpha is reported as 1 whatever was read back; the colour comparisons ignore it.
        return engine::Color(rgba[at] / 255.0f, rgba[at + 1] / 255.0f, rgba[at + 2] / 255.0f, 1.0f);
    }
    engine::Color At(const engine::Vector3& screen) const
    {
        // Picks the pixel that contains the point, so 100.7 becomes 100. The z of the screen point
        // is not used.
        return At(static_cast<int>(std::floor(screen.x)), static_cast<int>(std::floor(screen.y)));
    }
    // Pixels in [x0, x1) x [y0, y1) close to `color`.
    int Count(int x0, int y0, int x1, int y1, const engine::Color& color, float tolerance = 0.06f) const;
};

// Checks the channels separately, so a large error in one cannot be offset by the others. The
// default of 0.06 is about 15 steps of an 8-bit channel.
inline bool Close(const engine::Color& a, const engine::Color& b, float tolerance = 0.06f)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Defined outside the struct because it needs Close, which is declared after it. An empty
// rectangle gives 0.
inline int Image::Count(int x0, int y0, int x1, int y1, const engine::Color& color, float tolerance) const
{
    int count = 0;
    for (int y = y0; y < y1; ++y)
    {
        for (int x = x0; x < x1; ++x)
            count += Close(At(x, y), color, tolerance) ? 1 : 0;
    }
    return count;
}

inline ::testing::AssertionResult ColorNear(const engine::Color& expected, const engine::Color& actual,
                                            float tolerance = 0.06f)
{
    if (Close(expected, actual, tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "expected (" << expected.r << ", " << expected.g << ", " << expected.b << "), got (" << actual.r
           << ", " << actual.g << ", " << actual.b << ")";
}

// An offscreen window with the GL renderer installed in a fresh world. The
// window outlives the world, whose render system owns the backend.
class GlTest : public ::testing::Test
{
protected:
    static constexpr int WIDTH = 200;
    static constexpr int HEIGHT = 150;

    void SetUp() override
    {
        // The screen size is global and changes when the window opens, so it is saved first for
        // TearDown.
        m_savedWidth = engine::Screen::width();
        m_savedHeight = engine::Screen::height();
        Open(WIDTH, HEIGHT);
    }

    // A new window of that size with a new, empty world.
    void Open(int width, int height)
    {
        // The world goes before the window, so the backend is destroyed while the window and its
        // GL context still exist.
        world.reset();
        window.reset();
        // Draw without a display server: SDL renders through EGL into memory.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::SdlWindow::Settings settings;
        settings.width = width;
        settings.height = height;
        std::string error;
        window = engine::SdlWindow::Open(settings, &error);
        // GTEST_SKIP returns from this function only. A caller that continues after Open must
        // check window before it uses window or world.
        if (window == nullptr)
            GTEST_SKIP() << "no offscreen OpenGL 3.3 context here: " << error;
        world = std::make_unique<engine::World>();
        auto created = engine::gl::GlRenderBackend::Create(engine::gl::FontAtlas::DEFAULT_FONT_PATH, &error);
        ASSERT_NE(created, nullptr) << error;
        // Taken before ownership moves into the render system; it stays valid only as long as that
        // system keeps this backend.
        backend = created.get();
        world->System<engine::RenderSystem>().SetBackend(std::move(created));
    }

    void TearDown() override
    {
        // Also runs after a skipped SetUp, where resetting the null pointers does nothing.
        world.reset();
        window.reset();
        engine::Screen::SetSize(m_savedWidth, m_savedHeight);
    }

    // Steps one frame and reads it back.
    Image Frame()
    {
        world->Step(DT);
        Image image;
        // Reads before the swap, because the contents of an OpenGL back buffer are undefined after
        // it.
        EXPECT_TRUE(backend->ReadPixels(image.rgba, image.width, image.height));
        window->SwapBuffers();
        return image;
    }

    engine::Camera* MakeCamera(const engine::Vector3& position = {0.0f, 0.0f, -10.0f},
                               const engine::Color& background = engine::Color::black())
    {
        engine::GameObject* go = engine::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition(position);
        auto* camera = go->AddComponent<engine::Camera>();
        camera->SetBackgroundColor(background);
        return camera;
    }

    engine::GameObject* MakeShape(const std::string& name, engine::PrimitiveType type,
                                  const engine::Vector3& position, const engine::Color& color,
                                  const engine::Color& emission = engine::Color::black())
    {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->AddComponent<engine::MeshFilter>()->SetPrimitive(type);
        // Each shape gets its own material, so its colours cannot affect another shape. The
        // default black emission adds nothing.
        auto material = std::make_shared<engine::Material>(name);
        material->SetColor(color);
        material->SetEmissionColor(emission);
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
        return go;
    }

    // Declared before world, so member destruction also releases the world first.
    std::unique_ptr<engine::SdlWindow> window;
    std::unique_ptr<engine::World> world;
    engine::gl::GlRenderBackend* backend = nullptr;

private:
    int m_savedWidth = 0;
    int m_savedHeight = 0;
};

} // namespace gltest
