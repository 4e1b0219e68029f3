// An indicator pointing at an off-screen target: a ball rolls out of the
// view to the right, and its marker (an arrow of two UI images) follows it
// to the screen edge, where it stays 50 units inside and points at it.
//
//   example_offscreen_indicator [--frames N] [--screenshot FILE.png]
//
// Without --screenshot it runs headless; with it, it draws through OpenGL
// (SDL_VIDEODRIVER=offscreen draws without a display) and writes the last
// frame. It checks what it shows and exits 1 when something is off, 77 when
// no OpenGL context can be had.

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/indicators/OnScreenIndicators.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 360;
constexpr float EDGE = 50.0f;

std::shared_ptr<engine::Material> Paint(const Color& color)
{
    auto material = std::make_shared<engine::Material>("Paint");
    material->SetColor(color);
    material->SetEmissionColor(color * 0.4f);
    return material;
}

GameObject* Shape(const std::string& name, engine::PrimitiveType type, const Color& color,
                  const Vector3& scale)
{
    GameObject* go = GameObject::Create(name);
    go->transform()->SetLocalScale(scale);
    go->AddComponent<engine::MeshFilter>()->SetPrimitive(type);
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(Paint(color));
    return go;
}

GameObject* Panel(const std::string& name, engine::Transform* parent, const engine::Vector2& size,
                  const engine::Vector2& position, const Color& color)
{
    GameObject* go = GameObject::Create(name, parent);
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    go->AddComponent<engine::Image>()->SetColor(color);
    return go;
}

// Rolls along +x at 6 units per second.
class Roller : public engine::Behaviour
{
public:
    void Update() override
    {
        transform()->SetPosition(transform()->position() +
                                 Vector3(6.0f, 0.0f, 0.0f) * engine::Time::deltaTime());
    }
};

struct Scene
{
    engine::Camera* camera = nullptr;
    GameObject* ball = nullptr;
    OnScreenIndicators* indicators = nullptr;
    int entered = 0;
    int exited = 0;
};

void Build(Scene& scene)
{
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0, 5, -10});
    cameraObject->transform()->LookAt(Vector3(0, 0, 5));
    scene.camera = cameraObject->AddComponent<engine::Camera>();
    scene.camera->SetBackgroundColor({0.12f, 0.14f, 0.18f, 1});
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<engine::Light>();
    GameObject* ground = Shape("Ground", engine::PrimitiveType::CUBE, {0.25f, 0.35f, 0.25f, 1}, {80, 1, 40});
    ground->transform()->SetPosition({0, -0.5f, 10});

    scene.ball = Shape("Ball", engine::PrimitiveType::SPHERE, {0.9f, 0.3f, 0.2f, 1}, {1, 1, 1});
    scene.ball->transform()->SetPosition({-2, 0.5f, 6});
    scene.ball->AddComponent<Roller>();

    // The marker template: a bar with a head on its up side, kept under an
    // inactive root so only its copy shows.
    GameObject* templates = GameObject::Create("Templates");
    templates->SetActive(false);
    GameObject* arrow = Panel("Arrow", templates->transform(), {14, 44}, {0, 0}, {1.0f, 0.85f, 0.2f, 1});
    Panel("Head", arrow->transform(), {30, 14}, {0, 22}, {1.0f, 0.85f, 0.2f, 1});

    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    GameObject* indicatorsObject = GameObject::Create("Indicators", canvasObject->transform());
    indicatorsObject->SetActive(false);
    scene.indicators = indicatorsObject->AddComponent<OnScreenIndicators>();
    scene.indicators->SetIndicatorModel(arrow);
    scene.indicators->SetRotate(true);
    scene.indicators->SetEdgeBuffer(EDGE);
    indicatorsObject->SetActive(true);
    scene.indicators->AddTarget(
        scene.ball, false, 0, [&scene] { ++scene.entered; }, [&scene] { ++scene.exited; });
}

bool Check(const Scene& scene)
{
    bool ok = true;
    auto expect = [&ok](bool condition, const char* what) {
        if (!condition)
        {
            std::fprintf(stderr, "example_offscreen_indicator: %s\n", what);
            ok = false;
        }
    };
    const Vector3 viewport = scene.camera->WorldToViewportPoint(scene.ball->transform()->position());
    expect(viewport.x > 1.0f, "the ball has left the view to the right");
    expect(scene.entered == 1 && scene.exited == 1, "the marker heard the ball enter and leave once");
    const GameObject* marker = scene.indicators->targetData()[0].indicator.Get();
    expect(marker != nullptr && marker->activeSelf(), "the marker shows");
    if (marker != nullptr)
    {
        const Vector3 at = marker->transform()->localPosition();
        expect(std::fabs(at.x - (WIDTH / 2.0f - EDGE)) < 1.0f, "the marker waits at the right edge");
        // Its up side points right: turned clockwise, towards 270 degrees.
        const float z = marker->transform()->localEulerAngles().z;
        expect(z > 180.0f && z < 300.0f, "the marker points at the ball");
    }
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    int frames = 300;
    std::string screenshot;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc)
            frames = std::atoi(argv[++i]);
        else if (arg == "--screenshot" && i + 1 < argc)
            screenshot = argv[++i];
        else
        {
            std::fprintf(stderr, "usage: example_offscreen_indicator [--frames N] [--screenshot FILE.png]\n");
            return 2;
        }
    }

    // Initialise: the window (when drawing) before the world that draws into it.
    engine::Screen::SetSize(WIDTH, HEIGHT);
    std::unique_ptr<engine::SdlWindow> window;
    std::string error;
    if (!screenshot.empty())
    {
        engine::SdlWindow::Settings settings;
        settings.title = "Off-screen indicator";
        settings.width = WIDTH;
        settings.height = HEIGHT;
        window = engine::SdlWindow::Open(settings, error);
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
            auto created = engine::gl::GlRenderBackend::Create(error);
            if (created == nullptr)
            {
                std::fprintf(stderr, "no OpenGL renderer: %s\n", error.c_str());
                return 77;
            }
            backend = created.get();
            world.System<engine::RenderSystem>().SetBackend(std::move(created));
        }
        Scene scene;
        Build(scene);

        // Update and draw.
        std::vector<uint8_t> pixels;
        int width = 0;
        int height = 0;
        for (int frame = 0; frame < frames; ++frame)
        {
            world.Step(1.0f / 60.0f);
            if (window != nullptr)
            {
                if (frame == frames - 1)
                    backend->ReadPixels(pixels, width, height);
                window->SwapBuffers();
            }
        }
        if (!Check(scene))
            result = 1;
        if (window != nullptr && !engine::gl::Screenshot::WritePng(screenshot, width, height, pixels, error))
        {
            std::fprintf(stderr, "%s\n", error.c_str());
            result = 1;
        }
    }
    // Unload: the world went first, then the window.
    window.reset();
    return result;
}
