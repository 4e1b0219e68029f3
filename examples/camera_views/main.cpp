// Named camera views: the main camera starts on a close view of one crate,
// then switches to a wide view fitted to the whole row of crates, blending
// there; the callback hears when the blend is over. The wide view is fitted
// for the screen's shape, so the row shows whole in landscape and portrait.
//
//   example-camera_views [--frames N] [--width W --height H] [--screenshot FILE.png]
//
// Flags and exit codes: examples/common/ExampleRunner.h.

#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/math/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "examples/common/ExampleRunner.h"
#include "examples/common/ExampleScene.h"
#include "toolkit/cameras/CameraManager.h"
#include "toolkit/cameras/CameraUtils.h"
#include "toolkit/cameras/GameCamera.h"

#include <algorithm>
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

constexpr int SWITCH_FRAME = 10;
constexpr int CRATES = 5;
constexpr float PADDING = 0.5f;

VQGameplay::GameCamera* View(const std::string& id, bool start, const Vector3& position,
                             const Vector3& lookAt)
{
    GameObject* go = GameObject::Create(id);
    go->SetActive(false);
    go->transform()->SetPosition(position);
    go->transform()->LookAt(lookAt);
    go->AddComponent<engine::VirtualCamera>();
    auto* view = go->AddComponent<VQGameplay::GameCamera>();
    view->SetCameraId(id);
    view->SetStartCamera(start);
    go->SetActive(true);
    return view;
}

struct Scene
{
    engine::Camera* camera = nullptr;
    engine::CameraBrain* brain = nullptr;
    VQGameplay::CameraManager* manager = nullptr;
    VQGameplay::GameCamera* wide = nullptr;
    // The row of crates: 10 wide, 2 high, facing the views.
    engine::Bounds row{Vector3(0, 1, 0), Vector3(10, 2, 0)};
    int blendsFinished = 0;
};

void Build(Scene& scene)
{
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    scene.camera = cameraObject->AddComponent<engine::Camera>();
    scene.camera->SetBackgroundColor({0.12f, 0.14f, 0.18f, 1});
    scene.brain = cameraObject->AddComponent<engine::CameraBrain>();
    scene.brain->SetDefaultBlendTime(0.75f);
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<engine::Light>();

    // Five 2 x 2 crates side by side, from x = -5 to 5.
    for (int i = 0; i < CRATES; ++i)
    {
        const float shade = 0.5f + 0.1f * static_cast<float>(i);
        GameObject* crate = Shape("Crate " + std::to_string(i), engine::PrimitiveType::CUBE,
                                  {0.8f * shade, 0.55f * shade, 0.25f, 1}, {2, 2, 2});
        crate->transform()->SetPosition({-4.0f + 2.0f * static_cast<float>(i), 1, 1});
    }

    scene.manager = GameObject::Create("Views")->AddComponent<VQGameplay::CameraManager>();
    scene.manager->SetBrain(scene.brain);
    View("Close", true, {-4, 2, -4}, {-4, 1, 1});
    // The wide view looks straight at the row from as far back as the
    // screen's shape needs.
    scene.wide = View("Wide", false, {0, 1, -10}, {0, 1, 0});
    const float distance = VQGameplay::CameraUtils::FitDistance(scene.wide->VirtualCamera()->fieldOfView(),
                                                                scene.camera->aspect(), PADDING, scene.row);
    scene.wide->transform()->SetPosition(scene.row.center - distance * scene.wide->transform()->forward());
}

void Switch(Scene& scene)
{
    scene.manager->ActivateCamera("Wide", [&scene] { ++scene.blendsFinished; });
}

bool Check(const Scene& scene)
{
    bool ok = true;
    auto expect = [&ok](bool condition, const char* what) {
        if (!condition)
        {
            std::fprintf(stderr, "example_camera_views: %s\n", what);
            ok = false;
        }
    };
    expect(scene.blendsFinished == 1, "the switch to the wide view finished once");
    expect(scene.brain->activeVirtualCamera() == scene.wide->VirtualCamera(),
           "the main camera shows the wide view");
    // The front face of the row lies within the view, and the deciding side
    // fills it up to the padding.
    float minX = 1.0f;
    float maxX = 0.0f;
    float minY = 1.0f;
    float maxY = 0.0f;
    const Vector3 lo = scene.row.min();
    const Vector3 hi = scene.row.max();
    for (const float x : {lo.x, hi.x})
    {
        for (const float y : {lo.y, hi.y})
        {
            const Vector3 v = scene.camera->WorldToViewportPoint({x, y, 0});
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y);
            maxY = std::max(maxY, v.y);
        }
    }
    expect(minX >= 0.0f && maxX <= 1.0f && minY >= 0.0f && maxY <= 1.0f, "the whole row is in view");
    expect(minX < 0.1f || minY < 0.1f, "the row fills the view up to the padding");
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    Scene scene;
    example::Program program;
    program.name = "example-camera_views";
    program.title = "Camera views";
    program.frames = 120;
    program.sizeFlags = true;
    program.build = [&](int, int) { Build(scene); };
    program.beforeStep = [&](int frame) {
        if (frame == SWITCH_FRAME)
            Switch(scene);
    };
    program.check = [&](int) { return Check(scene); };
    return example::Run(argc, argv, program);
}
