// The shipped main scene and its first stage drawn by the OpenGL renderer in
// an offscreen window, in process, so pixels can be checked against where
// the game says its objects are. Regions and colours are compared with
// tolerances; frames are never compared whole.

#include "game/flow/FlowFixture.h"

#include "engine/core/Screen.h"
#include "engine/input/SdlInput.h"
#include "engine/math/Mathf.h"
#include "engine/platform/SdlWindow.h"
#include "engine/pointer/ColliderPointer.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/GameplayEvents.h"
#include "game/aiming/InputManager.h"
#include "game/enemies/Enemy.h"
#include "game/flow/GameScreen.h"
#include "game/props/ThrowableObject.h"
#include "template/common/MeshOutline.h"
#include "template/common/OutlineCollector.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

bool Near(const Color& a, const Color& b, float tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

float Min(const Color& c)
{
    return std::min({c.r, c.g, c.b});
}

// A frame as read back; At() takes pixels with the origin bottom-left.
struct Frame
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    Color At(int x, int y) const
    {
        const size_t at =
            (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return Color(rgba[at] / 255.0f, rgba[at + 1] / 255.0f, rgba[at + 2] / 255.0f, 1.0f);
    }
    // The mean colour of [x0, x1) x [y0, y1).
    Color Mean(int x0, int y0, int x1, int y1) const
    {
        float r = 0.0f, g = 0.0f, b = 0.0f;
        int n = 0;
        for (int y = y0; y < y1; ++y)
        {
            for (int x = x0; x < x1; ++x, ++n)
            {
                const Color c = At(x, y);
                r += c.r;
                g += c.g;
                b += c.b;
            }
        }
        return n > 0 ? Color(r / n, g / n, b / n, 1.0f) : Color::black();
    }
    template <typename Predicate> int Count(int x0, int y0, int x1, int y1, Predicate matches) const
    {
        int count = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, height); ++y)
        {
            for (int x = std::max(x0, 0); x < std::min(x1, width); ++x)
                count += matches(At(x, y)) ? 1 : 0;
        }
        return count;
    }
};

constexpr int WIDTH = 640;
constexpr int HEIGHT = 360;

class StageRender : public flowtest::MainSceneTest
{
protected:
    void SetUp() override
    {
        m_savedWidth = engine::Screen::width();
        m_savedHeight = engine::Screen::height();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::SdlWindow::Settings settings;
        settings.width = WIDTH;
        settings.height = HEIGHT;
        std::string error;
        m_window = engine::SdlWindow::Open(settings, &error);
        if (m_window == nullptr)
            GTEST_SKIP() << "no offscreen OpenGL 3.3 context here: " << error;
        auto backend = engine::gl::GlRenderBackend::Create(engine::gl::FontAtlas::DEFAULT_FONT_PATH, &error);
        ASSERT_NE(backend, nullptr) << error;
        m_backend = backend.get();
        // The window's own outline rule.
        m_backend->SetOutlineProvider(VQGameplay::OutlineCollector::ProviderFor(m_world));
        m_world.System<engine::RenderSystem>().SetBackend(std::move(backend));
        MainSceneTest::SetUp();

        // Boot to the start screen, press START, let the stage settle.
        Step(2);
        TapAt(Vector2(0.5f * WIDTH, 0.25f * HEIGHT));
        ASSERT_TRUE(TopIs<GameScreen>());
        Step(10);
    }

    void TearDown() override
    {
        if (m_window == nullptr)
            return;
        MainSceneTest::TearDown();
        // GL objects go while their context is still current.
        m_world.System<engine::RenderSystem>().SetBackend(std::make_unique<engine::NullRenderBackend>());
        m_window.reset();
        engine::Screen::SetSize(m_savedWidth, m_savedHeight);
    }

    // Steps a frame and reads it back before the swap.
    Frame Draw()
    {
        m_window->PollEvents();
        m_world.Step(flowtest::FRAME);
        Frame frame;
        EXPECT_TRUE(m_backend->ReadPixels(frame.rgba, frame.width, frame.height));
        m_window->SwapBuffers();
        return frame;
    }

    std::vector<engine::GameObject*> Roots()
    {
        std::vector<engine::GameObject*> roots;
        for (const auto& scene : m_world.sceneManager().scenes())
        {
            for (engine::GameObject* root : scene->GetRootGameObjects())
                roots.push_back(root);
        }
        if (engine::Scene* persistent = m_world.sceneManager().persistentScene())
        {
            for (engine::GameObject* root : persistent->GetRootGameObjects())
                roots.push_back(root);
        }
        return roots;
    }

    template <typename T> std::vector<T*> All()
    {
        std::vector<T*> found;
        for (engine::GameObject* root : Roots())
            root->GetComponentsInChildren(found);
        return found;
    }

    // Where the main camera shows the point, in pixels; nothing off screen or behind.
    static std::optional<Vector2> OnScreen(const Vector3& world)
    {
        const engine::Camera* camera = engine::Camera::main();
        if (camera == nullptr)
            return std::nullopt;
        const Vector3 p = camera->WorldToScreenPoint(world);
        if (p.z <= 0.0f || p.x < 2.0f || p.y < 2.0f || p.x > WIDTH - 3.0f || p.y > HEIGHT - 3.0f)
            return std::nullopt;
        return Vector2(p.x, p.y);
    }

    // The world bounds of the object's active mesh renderers.
    static engine::Bounds MeshBounds(const engine::GameObject* object)
    {
        std::vector<engine::MeshRenderer*> renderers;
        object->GetComponentsInChildren(renderers);
        engine::Bounds bounds;
        bool first = true;
        for (const engine::MeshRenderer* renderer : renderers)
        {
            if (!renderer->isActiveAndEnabled())
                continue;
            if (first)
                bounds = renderer->bounds();
            else
                bounds.Encapsulate(renderer->bounds());
            first = false;
        }
        return bounds;
    }

    // The world bounds of the object's largest active mesh renderer.
    static engine::Bounds BiggestPart(const engine::GameObject* object)
    {
        std::vector<engine::MeshRenderer*> renderers;
        object->GetComponentsInChildren(renderers);
        engine::Bounds biggest;
        float volume = -1.0f;
        for (const engine::MeshRenderer* renderer : renderers)
        {
            const engine::Bounds b = renderer->bounds();
            const float v = b.size().x * b.size().y * b.size().z;
            if (renderer->isActiveAndEnabled() && v > volume)
            {
                biggest = b;
                volume = v;
            }
        }
        return biggest;
    }

    // Whether a press at the pixel reaches the object (or a part of it)
    // first: nothing stands in front of it there.
    static bool Unoccluded(const Vector2& pixel, const engine::GameObject* object)
    {
        const engine::GameObject* hit = engine::ColliderPointer::ObjectUnderPointer(pixel);
        for (; hit != nullptr;
             hit = hit->transform()->parent() ? hit->transform()->parent()->gameObject() : nullptr)
        {
            if (hit == object)
                return true;
        }
        return false;
    }

    std::unique_ptr<engine::SdlWindow> m_window;
    engine::gl::GlRenderBackend* m_backend = nullptr;

private:
    int m_savedWidth = 0;
    int m_savedHeight = 0;
};

TEST_F(StageRender, ASoldierOfAKnownColourShowsWhereWorldToScreenPointPutsIt)
{
    const std::vector<Grondal::Gameplay::Enemy*> enemies = All<Grondal::Gameplay::Enemy>();
    ASSERT_FALSE(enemies.empty());
    // Magenta whatever the light: black surface, magenta emission.
    const Color magenta(1.0f, 0.0f, 1.0f, 1.0f);
    auto paint = std::make_shared<engine::Material>("Probe");
    paint->SetColor(Color::black());
    paint->SetEmissionColor(magenta);

    const Frame before = Draw();
    for (Grondal::Gameplay::Enemy* enemy : enemies)
    {
        std::vector<engine::MeshRenderer*> renderers;
        enemy->gameObject()->GetComponentsInChildren(renderers, true);
        for (engine::MeshRenderer* renderer : renderers)
            renderer->SetSharedMaterials(std::vector<std::shared_ptr<engine::Material>>(
                std::max<size_t>(renderer->sharedMaterials().size(), 1), paint));
    }
    const Frame after = Draw();

    // The middle of each soldier's biggest part (the torso) that is in view
    // and not behind cover.
    int probed = 0;
    for (Grondal::Gameplay::Enemy* enemy : enemies)
    {
        const engine::GameObject* soldier = enemy->gameObject();
        const std::optional<Vector2> point = OnScreen(BiggestPart(soldier).center);
        if (!point || !Unoccluded(*point, soldier))
            continue;
        ++probed;
        const int x = static_cast<int>(std::floor(point->x));
        const int y = static_cast<int>(std::floor(point->y));
        for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}})
        {
            EXPECT_TRUE(Near(after.At(x + dx, y + dy), magenta, 0.08f))
                << soldier->name() << " at (" << x + dx << ", " << y + dy << "): ("
                << after.At(x + dx, y + dy).r << ", " << after.At(x + dx, y + dy).g << ", "
                << after.At(x + dx, y + dy).b << ")";
            EXPECT_FALSE(Near(before.At(x + dx, y + dy), magenta, 0.3f)) << soldier->name();
        }
    }
    EXPECT_GT(probed, 0) << "no soldier in clear view";
    // Nothing but soldiers turned magenta: the sky strip at the top has none.
    EXPECT_EQ(
        after.Count(0, HEIGHT - 40, WIDTH, HEIGHT, [&](const Color& c) { return Near(c, magenta, 0.3f); }),
        0);
}

TEST_F(StageRender, TheHitPanelTintsTheFrameRedForItsFlashOnly)
{
    // The tint is the panel's colour over the frame at its alpha.
    GameScreen* screen = dynamic_cast<GameScreen*>(Top());
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->rocketHitPanel(), nullptr);
    const Color panel = screen->rocketHitPanel()->color();

    const Frame plain = Draw();
    GameplayEvents::SendRocketHitGiant();
    const Frame hit = Draw();
    // The flash lasts 0.2 scaled seconds; a frame more and it is over.
    const int flashFrames = static_cast<int>(std::ceil(GameScreen::HIT_FLASH_SECONDS / flowtest::FRAME));
    Step(flashFrames);
    const Frame over = Draw();

    // Mean colours of a grid of cells over the whole frame: the scene barely
    // moves between these frames, the tint moves every cell.
    constexpr int CELLS = 8;
    for (int cy = 0; cy < CELLS; ++cy)
    {
        for (int cx = 0; cx < CELLS; ++cx)
        {
            const int x0 = cx * WIDTH / CELLS;
            const int y0 = cy * HEIGHT / CELLS;
            const int x1 = (cx + 1) * WIDTH / CELLS;
            const int y1 = (cy + 1) * HEIGHT / CELLS;
            const Color base = plain.Mean(x0, y0, x1, y1);
            const Color expected(base.r + (panel.r - base.r) * panel.a, base.g + (panel.g - base.g) * panel.a,
                                 base.b + (panel.b - base.b) * panel.a, 1.0f);
            const Color tinted = hit.Mean(x0, y0, x1, y1);
            EXPECT_TRUE(Near(tinted, expected, 0.06f))
                << "cell " << cx << "," << cy << ": expected (" << expected.r << ", " << expected.g << ", "
                << expected.b << "), got (" << tinted.r << ", " << tinted.g << ", " << tinted.b << ")";
            EXPECT_GT(tinted.r - tinted.g, base.r - base.g + 0.15f) << "cell " << cx << "," << cy;
        }
    }
    EXPECT_FALSE(screen->rocketHitPanel()->gameObject()->activeSelf());
    // The sky at the top is its own colour again.
    const Color sky = engine::Camera::main()->backgroundColor();
    EXPECT_TRUE(Near(over.Mean(0, HEIGHT - 20, WIDTH, HEIGHT), sky, 0.03f));
    EXPECT_TRUE(Near(plain.Mean(0, HEIGHT - 20, WIDTH, HEIGHT), sky, 0.03f));
}

TEST_F(StageRender, ThePropsOutlineShowsAroundItsSilhouetteOnlyOnceItIsPressed)
{
    // A prop in clear view above the joystick's touch area (the bottom quarter).
    Grondal::Gameplay::ThrowableObject* prop = nullptr;
    Vector2 point;
    for (Grondal::Gameplay::ThrowableObject* candidate : All<Grondal::Gameplay::ThrowableObject>())
    {
        const std::optional<Vector2> at = OnScreen(candidate->transform()->position());
        if (at && at->y > 0.3f * HEIGHT && Unoccluded(*at, candidate->gameObject()))
        {
            prop = candidate;
            point = *at;
            break;
        }
    }
    ASSERT_NE(prop, nullptr) << "no prop in clear view";
    const auto* outline = prop->GetComponent<VQGameplay::MeshOutline>();
    ASSERT_NE(outline, nullptr);
    const Color rim = outline->outlineColor();
    auto isRim = [&](const Color& c) { return Near(c, rim, 0.05f); };

    // The prop's rectangle on screen, from its mesh bounds' corners.
    auto screenBox = [&](int margin) {
        const engine::Bounds b = MeshBounds(prop->gameObject());
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (int i = 0; i < 8; ++i)
        {
            const Vector3 corner((i & 1) ? b.max().x : b.min().x, (i & 2) ? b.max().y : b.min().y,
                                 (i & 4) ? b.max().z : b.min().z);
            const Vector3 p = engine::Camera::main()->WorldToScreenPoint(corner);
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        return std::array<int, 4>{static_cast<int>(x0) - margin, static_cast<int>(y0) - margin,
                                  static_cast<int>(x1) + margin, static_cast<int>(y1) + margin};
    };

    const Frame idle = Draw();
    const auto idleBox = screenBox(6);
    EXPECT_EQ(idle.Count(0, 0, WIDTH, HEIGHT, isRim), 0);

    engine::InputEvent down;
    down.type = engine::InputEvent::Type::POINTER_DOWN;
    down.position = point;
    m_world.input().Inject(down);
    const Frame pressed = Draw();
    ASSERT_TRUE(outline->isActiveAndEnabled());
    const auto box = screenBox(6);

    // The rim hugs the prop: all of it within a few pixels of its rectangle,
    // none over the prop's middle, which keeps its own colours.
    const int inside = pressed.Count(box[0], box[1], box[2], box[3], isRim);
    EXPECT_GT(inside, 12);
    EXPECT_EQ(pressed.Count(0, 0, WIDTH, HEIGHT, isRim), inside);
    const int cx = static_cast<int>(point.x);
    const int cy = static_cast<int>(point.y);
    EXPECT_EQ(pressed.Count(cx - 1, cy - 1, cx + 2, cy + 2, isRim), 0);
    EXPECT_TRUE(Near(pressed.At(cx, cy), idle.At(cx, cy), 0.12f));
    // Around the rectangle there was nothing of the kind before the press.
    EXPECT_EQ(idle.Count(idleBox[0], idleBox[1], idleBox[2], idleBox[3], isRim), 0);
}

// A left-button event on the offscreen window, in window points (y down).
void PushMouse(Uint32 type, SDL_Window* window, int x, int y)
{
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION)
    {
        event.motion.windowID = SDL_GetWindowID(window);
        event.motion.which = 0;
        event.motion.x = x;
        event.motion.y = y;
        event.motion.state = SDL_BUTTON_LMASK;
    }
    else
    {
        event.button.windowID = SDL_GetWindowID(window);
        event.button.which = 0;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
    }
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

TEST_F(StageRender, AMouseDragThroughTheWindowMovesTheJoystickAndTurnsTheView)
{
    // As the game wires it: the window hands its events to SDL input.
    auto sdlInput = std::make_unique<engine::SdlInput>();
    engine::SdlInput* input = sdlInput.get();
    input->SetWindowSize(WIDTH, HEIGHT, m_window->drawableWidth(), m_window->drawableHeight());
    m_window->SetEventListener([input](const SDL_Event& event) { input->HandleEvent(event); });
    m_world.input().SetBackend(std::move(sdlInput));

    auto* manager = All<Grondal::Gameplay::InputManager>().front();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->pivot(), nullptr);
    engine::GameObject* handle = nullptr;
    for (engine::GameObject* root : Roots())
    {
        if (engine::Transform* found = root->transform()->Find("Joystick/Joystick Handle"))
            handle = found->gameObject();
    }
    ASSERT_NE(handle, nullptr);
    ASSERT_FALSE(handle->activeInHierarchy());
    const float yawBefore = manager->pivot()->eulerAngles().y;

    // Press in the touch area, then slide right; the handle follows the finger.
    SDL_Window* window = m_window->handle();
    const int pressX = static_cast<int>(0.3f * WIDTH);
    const int row = static_cast<int>(0.9f * HEIGHT); // window points from the top
    PushMouse(SDL_MOUSEBUTTONDOWN, window, pressX, row);
    Draw();
    for (int step = 1; step <= 4; ++step)
    {
        PushMouse(SDL_MOUSEMOTION, window, pressX + step * 10, row);
        Draw();
    }
    const Frame held = Draw();
    ASSERT_TRUE(handle->activeInHierarchy());
    const Vector2 finger(static_cast<float>(pressX + 40), static_cast<float>(HEIGHT - 1 - row));
    const Vector2 centre = handle->GetComponent<engine::RectTransform>()->screenRect().center();
    EXPECT_NEAR(centre.x, finger.x, 2.0f);
    EXPECT_NEAR(centre.y, finger.y, 2.0f);
    // White at 0.6 alpha over whatever is behind it.
    const int fx = static_cast<int>(finger.x);
    const int fy = static_cast<int>(finger.y);
    EXPECT_EQ(held.Count(fx - 15, fy - 15, fx + 15, fy + 15, [](const Color& c) { return Min(c) >= 0.6f; }),
              30 * 30);

    for (int i = 0; i < 30; ++i)
        Draw();
    PushMouse(SDL_MOUSEBUTTONUP, window, pressX + 40, row);
    Draw();
    EXPECT_FALSE(handle->activeInHierarchy());
    // A drag to the right turns the view to the right: the yaw grows.
    const float turned = engine::Mathf::DeltaAngle(yawBefore, manager->pivot()->eulerAngles().y);
    EXPECT_GT(turned, 1.0f);
}

} // namespace
