// Timed movements as scenes use them: a platform sliding back and forth, a
// spinning bar, a pulsing block, and a cube that runs a sequence (a ride
// along a Bezier path, a pause, a turn) and then plays it back in reverse.
//
//   example-pattern_movers [--frames N] [--screenshot FILE.png]
//
// Flags and exit codes: examples/common/ExampleRunner.h.

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "examples/common/ExampleRunner.h"
#include "examples/common/ExampleScene.h"
#include "toolkit/patterns/Pattern.h"
#include "toolkit/patterns/PatternMovement.h"
#include "toolkit/splines/Spline.h"
#include "toolkit/splines/SplineDrawer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using Movement = VQGameplay::PatternMovement;

using example::Paint;
using example::Shape;

namespace {

// Sets up four kinds of timed motion and checks after the run that they kept within their limits.
// Move attaches a PatternMovement to an object, and Build adjusts it further before switching the
// object on. Three objects run a single endless movement each, while the fourth carries three
// movements that a Pattern plays as one sequence. A step after each frame notes in the Scene
// whether that sequence has turned back, which the last frame alone couldn't show.
constexpr int WIDTH = 640;
constexpr int HEIGHT = 360;

// Adds one more movement on each call, so calling it repeatedly on an object stacks several. The
// two vectors are read according to the type: positions, Euler angles or scales. Calls for a
// spline or a delay pass empty ones.
Movement* Move(GameObject* go, Movement::TYPE type, float duration, const Vector3& from, const Vector3& to)
{
    auto* movement = go->AddComponent<Movement>();
    movement->SetType(type);
    movement->SetDuration(duration);
    movement->SetPositionInitial(from);
    movement->SetPositionEnd(to);
    // A default that slows down at both ends; callers that need a steady pace replace the curve
    // afterwards.
    movement->SetCurve(engine::AnimationCurve::EaseInOut(0, 0, 1, 1));
    return movement;
}

struct Scene
{
    GameObject* platform = nullptr;
    GameObject* bar = nullptr;
    GameObject* block = nullptr;
    GameObject* runner = nullptr;
    VQGameplay::Pattern* sequence = nullptr;
    VQGameplay::Spline* path = nullptr;
    // Latched: once true it stays true for the rest of the run.
    bool wentBack = false;
};

void Build(Scene& scene)
{
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0, 9, -11});
    cameraObject->transform()->LookAt(Vector3(0, 0, 1));
    cameraObject->AddComponent<engine::Camera>()->SetBackgroundColor({0.12f, 0.14f, 0.18f, 1});
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<engine::Light>();
    GameObject* ground = Shape("Ground", engine::PrimitiveType::CUBE, {0.25f, 0.35f, 0.25f, 1}, {30, 1, 20});
    ground->transform()->SetPosition({0, -0.5f, 2});

    // Slides 6 units and back for ever (ping-pong, endless loops).
    scene.platform = Shape("Platform", engine::PrimitiveType::CUBE, {0.3f, 0.6f, 0.9f, 1}, {2, 0.3f, 2});
    // The object is inactive while its movement is configured, so that play-at-start takes effect
    // with the loops and ping-pong already set. The bar and the block follow the same order.
    scene.platform->SetActive(false);
    // The duration covers one direction, so the platform is back at its starting point after 3
    // seconds.
    Movement* slide = Move(scene.platform, Movement::TYPE::POSITION, 1.5f, {-7, 0.5f, -2}, {-1, 0.5f, -2});
    slide->SetLoops(-1);
    slide->SetPingpong(true);
    slide->SetPlayAtStart(true);
    scene.platform->SetActive(true);

    // Turns half a turn per second, a quarter phase ahead.
    scene.bar = Shape("Bar", engine::PrimitiveType::CUBE, {0.9f, 0.3f, 0.2f, 1}, {4, 0.3f, 0.3f});
    // The rotation movement is given angles only, so the bar's place has to be set on the
    // transform.
    scene.bar->transform()->SetPosition({4, 0.5f, -2});
    scene.bar->SetActive(false);
    Movement* spin = Move(scene.bar, Movement::TYPE::ROTATION, 1.0f, {0, 0, 0}, {0, 180, 0});
    // An eased curve would make the bar slow down at the end of each half turn; the linear one
    // keeps it even. A box looks the same after 180 degrees, so starting the loop over shows no
    // jump.
    spin->SetCurve(engine::AnimationCurve::Linear(0, 0, 1, 1));
    spin->SetLoops(-1);
    // A quarter of the one-second duration, which on the linear curve means starting at 45
    // degrees.
    spin->SetInitialTime(0.25f);
    spin->SetPlayAtStart(true);
    scene.bar->SetActive(true);

    scene.block = Shape("Block", engine::PrimitiveType::CUBE, {0.9f, 0.8f, 0.3f, 1}, {1, 1, 1});
    scene.block->transform()->SetPosition({0, 0.5f, -2});
    scene.block->SetActive(false);
    Movement* pulse = Move(scene.block, Movement::TYPE::SCALE, 0.5f, {1, 1, 1}, {1.8f, 1.8f, 1.8f});
    pulse->SetLoops(-1);
    pulse->SetPingpong(true);
    pulse->SetPlayAtStart(true);
    scene.block->SetActive(true);

    // A Bezier path in world space, drawn, and a cube running a sequence on it.
    GameObject* pathObject = GameObject::Create("Path");
    scene.path = pathObject->AddComponent<VQGameplay::Spline>();
    // With the points in world space, the position of the path object has no bearing on where the
    // curve runs.
    scene.path->SetIsInWorldSpace(true);
    // Four points make one cubic curve: it begins at the first, ends at the last and is pulled
    // towards the two in between without normally touching them.
    scene.path->SetPoints({{-6, 0.5f, 3}, {-3, 0.5f, 9}, {3, 0.5f, -1}, {6, 0.5f, 5}});
    GameObject* drawerObject = GameObject::Create("Path Drawer");
    // Held inactive until the spline, material and width are assigned, so the drawer doesn't
    // become active without a path to draw.
    drawerObject->SetActive(false);
    auto* drawer = drawerObject->AddComponent<VQGameplay::SplineDrawer>();
    drawer->SetSpline(scene.path);
    drawer->SetLineMaterial(Paint(Color::white()));
    drawer->SetLineCurve(engine::AnimationCurve::Constant(0, 1, 0.12f));
    drawerObject->SetActive(true);

    scene.runner = Shape("Runner", engine::PrimitiveType::CUBE, {0.8f, 0.4f, 0.9f, 1}, {0.8f, 0.8f, 0.8f});
    scene.runner->SetActive(false);
    // These three movements don't ask to play at start, unlike the ones above, since the Pattern
    // on the same object is what runs them. They are added in the order of the sequence, and their
    // durations sum to 1.2 + 0.3 + 0.4 = 1.9 seconds.
    Movement* ride = Move(scene.runner, Movement::TYPE::SPLINE, 1.2f, {}, {});
    ride->SetSpline(scene.path);
    ride->SetOrientate(true);
    Move(scene.runner, Movement::TYPE::DELAY, 0.3f, {}, {});
    Move(scene.runner, Movement::TYPE::ROTATION, 0.4f, {0, 0, 0}, {0, 180, 0});
    scene.sequence = scene.runner->AddComponent<VQGameplay::Pattern>();
    // After the last movement the sequence runs backwards, so a full trip there and back lasts 3.8
    // seconds.
    scene.sequence->SetPingpong(true);
    scene.runner->SetActive(true);
}

bool Check(const Scene& scene, int frames)
{
    bool ok = true;
    auto expect = [&ok](bool condition, const char* what) {
        if (!condition)
        {
            std::fprintf(stderr, "example_pattern_movers: %s\n", what);
            ok = false;
        }
    };
    const float x = scene.platform->transform()->position().x;
    // The small margin absorbs float rounding at the ends of the track, where the platform turns
    // round.
    expect(x >= -7.0f - 1e-3f && x <= -1.0f + 1e-3f, "the platform stays on its track");
    const float s = scene.block->transform()->localScale().x;
    expect(s >= 1.0f - 1e-3f && s <= 1.8f + 1e-3f, "the block pulses between its sizes");
    // 1.9 s make one pass of the sequence; the default run plays it back.
    if (frames >= 150)
        expect(scene.wentBack, "the sequence turned back");
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    Scene scene;
    example::Program program;
    program.name = "example-pattern_movers";
    program.title = "Pattern movers";
    program.frames = 240;
    program.width = WIDTH;
    program.height = HEIGHT;
    program.build = [&](int, int) { Build(scene); };
    // Runs after each step and keeps the answer, since by the final frame the sequence may already
    // be running forwards again and backwards() would no longer tell.
    program.afterStep = [&](int) { scene.wentBack = scene.wentBack || scene.sequence->backwards(); };
    program.check = [&](int frames) { return Check(scene, frames); };
    return example::Run(argc, argv, program);
}
