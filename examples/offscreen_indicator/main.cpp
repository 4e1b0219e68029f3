// An indicator pointing at an off-screen target: a ball rolls out of the
// view to the right, and its marker (an arrow of two UI images) follows it
// to the screen edge, where it stays 50 units inside and points at it.
//
//   example-offscreen_indicator [--frames N] [--screenshot FILE.png]
//
// Flags and exit codes: examples/common/ExampleRunner.h.

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "examples/common/ExampleRunner.h"
#include "examples/common/ExampleScene.h"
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

using example::Paint;
using example::Shape;

namespace {

// Rolls a ball out of the camera's view and tests that a UI arrow marks where it went. Roller
// moves the ball each frame, and OnScreenIndicators watches it as a target, showing a copy of the
// arrow template on the canvas. Two callbacks count the ball's entering and leaving in the shared
// Scene. Check then compares those counts and the marker's place and angle with the ball's final
// position.
constexpr int WIDTH = 640;
constexpr int HEIGHT = 360;
constexpr float EDGE = 50.0f;

// Builds one flat UI rectangle. Size and position are in canvas units, with the position relative
// to the parent, so nested panels move and turn together.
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
        // Scaled by the frame time, so the path doesn't depend on the frame rate: from x = -2 the
        // ball is at about x = 4 after one second.
        transform()->SetPosition(transform()->position() +
                                 Vector3(6.0f, 0.0f, 0.0f) * engine::Time::deltaTime());
    }
};

struct Scene
{
    engine::Camera* camera = nullptr;
    GameObject* ball = nullptr;
    OnScreenIndicators* indicators = nullptr;
    // Raised by the callbacks given to AddTarget. They hold the Scene by reference, so it must
    // outlive the indicators.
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
    // Switching off the root hides the arrow while leaving the arrow's own active flag set, so a
    // copy placed under an active parent shows without being switched on.
    templates->SetActive(false);
    GameObject* arrow = Panel("Arrow", templates->transform(), {14, 44}, {0, 0}, {1.0f, 0.85f, 0.2f, 1});
    // The bar is 44 high, so 22 above its centre is its top edge, which is where the head sits. As
    // a child of the bar it turns along with it.
    Panel("Head", arrow->transform(), {30, 14}, {0, 22}, {1.0f, 0.85f, 0.2f, 1});

    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    GameObject* indicatorsObject = GameObject::Create("Indicators", canvasObject->transform());
    // The object stays inactive while its component is set up, so that by the time it is switched
    // on the model, rotation and edge distance are in place. The target is added after that.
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
    // Viewport coordinates run from 0 at the left edge to 1 at the right, so an x above 1 lies
    // outside on the right. The run has to be long enough for the ball to get there.
    const Vector3 viewport = scene.camera->WorldToViewportPoint(scene.ball->transform()->position());
    expect(viewport.x > 1.0f, "the ball has left the view to the right");
    // The ball starts inside the view, and that first sighting is expected to count as its one
    // entry.
    expect(scene.entered == 1 && scene.exited == 1, "the marker heard the ball enter and leave once");
    // Index 0 is the single target added in Build. The indicator can be null, so the geometry
    // tests below are guarded; a null marker is still reported as a failure.
    const GameObject* marker = scene.indicators->targetData()[0].indicator.Get();
    expect(marker != nullptr && marker->activeSelf(), "the marker shows");
    if (marker != nullptr)
    {
        const Vector3 at = marker->transform()->localPosition();
        // The local position is measured from the middle of the canvas: 640 / 2 - 50 puts the
        // marker at x = 270, with one unit of tolerance. This relies on the picture being WIDTH
        // wide.
        expect(std::fabs(at.x - (WIDTH / 2.0f - EDGE)) < 1.0f, "the marker waits at the right edge");
        // Its up side points right: turned clockwise, towards 270 degrees.
        const float z = marker->transform()->localEulerAngles().z;
        // Angles grow anticlockwise from straight up, so 270 is exactly right. The band leaves
        // room for a ball that isn't level with the marker: 300 would point right and 30 degrees
        // upwards, while values near 180 point almost straight down.
        expect(z > 180.0f && z < 300.0f, "the marker points at the ball");
    }
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    // The callbacks registered during the build refer to this object, as do the two lambdas below,
    // so it is kept in main for the whole run.
    Scene scene;
    example::Program program;
    program.name = "example-offscreen_indicator";
    program.title = "Off-screen indicator";
    program.frames = 300;
    program.width = WIDTH;
    program.height = HEIGHT;
    program.build = [&](int, int) { Build(scene); };
    program.check = [&](int) { return Check(scene); };
    return example::Run(argc, argv, program);
}
