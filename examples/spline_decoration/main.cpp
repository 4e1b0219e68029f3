// A Bezier path drawn as a line and lined with posts, beside an engine
// spline decorated by the populator, which a rider joins over a bridge.
//
//   example-spline_decoration [--frames N] [--screenshot FILE.png]
//
// Flags and exit codes: examples/common/ExampleRunner.h.

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/splines/Spline.h"
#include "engine/splines/SplineController.h"
#include "examples/common/ExampleRunner.h"
#include "examples/common/ExampleScene.h"
#include "toolkit/splines/Spline.h"
#include "toolkit/splines/SplineDrawer.h"
#include "toolkit/splines/SplineFollower.h"
#include "toolkit/splines/SplinePlacer.h"
#include "toolkit/splines/SplinePopulator.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

using engine::Color;
using engine::GameObject;
using engine::Vector3;

using example::Paint;
using example::Shape;

namespace {

// Decorates two different kinds of spline and sends a rider onto one of them. On the left, a
// toolkit Bezier path is drawn by a SplineDrawer and lined with copies of a post by a
// SplinePlacer. On the right, a SplinePopulator sets gates and lamps along an engine spline, which
// a SplineFollower joins part of the way along. Build creates the templates first, because the
// placer and the populator copy them, and Check counts the copies and asks whether the rider
// arrived.
constexpr int WIDTH = 640;
constexpr int HEIGHT = 360;

struct Scene
{
    VQGameplay::SplinePlacer* placer = nullptr;
    SplinePopulator* populator = nullptr;
    SplineFollower* rider = nullptr;
    engine::Spline* track = nullptr;
    // Set by the callback given to JoinSpline, which keeps a reference to this Scene; it therefore
    // has to live as long as the rider can still call back.
    bool switched = false;
};

void Build(Scene& scene)
{
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0, 11, -8});
    cameraObject->transform()->LookAt(Vector3(0, 0, 3));
    cameraObject->AddComponent<engine::Camera>()->SetBackgroundColor({0.12f, 0.14f, 0.18f, 1});
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<engine::Light>();

    GameObject* ground = Shape("Ground", engine::PrimitiveType::CUBE, {0.25f, 0.35f, 0.25f, 1}, {30, 1, 30});
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>();

    // Templates under an inactive root: only their copies show.
    GameObject* templates = GameObject::Create("Templates");
    templates->SetActive(false);
    GameObject* post = Shape("Post", engine::PrimitiveType::CUBE, {0.9f, 0.5f, 0.2f, 1}, {0.4f, 1.2f, 0.4f});
    GameObject* lamp =
        Shape("Lamp", engine::PrimitiveType::CYLINDER, {0.9f, 0.9f, 0.3f, 1}, {0.3f, 0.6f, 0.3f});
    GameObject* gate =
        Shape("Gate", engine::PrimitiveType::SPHERE, {0.9f, 0.2f, 0.2f, 1}, {0.9f, 0.9f, 0.9f});
    // Each original is built like a visible shape and hidden by moving it under the inactive root;
    // its own active flag isn't touched.
    for (GameObject* original : {post, lamp, gate})
        original->transform()->SetParent(templates->transform());

    // A toolkit Bezier path on the left, drawn and lined with posts.
    GameObject* pathObject = GameObject::Create("Bezier Path");
    // The path's points are offsets from this object, so the curve begins at x = -8. The height of
    // 0.05 lifts the line just clear of the ground, whose top is at 0.
    pathObject->transform()->SetPosition({-8, 0.05f, -3});
    auto* path = pathObject->AddComponent<VQGameplay::Spline>();
    // Seven points form two cubic curves that share the fourth point: the anchors are the first,
    // fourth and seventh, with two control points between neighbours. Adding another curve takes
    // three more points.
    path->SetPoints({{0, 0, 0}, {0, 0, 4}, {5, 0, 2}, {5, 0, 6}, {5, 0, 10}, {1, 0, 9}, {1, 0, 12}});
    // One mode for each of the three anchors. The middle one is mirrored, which fits the points
    // above: its neighbours at z = 2 and z = 10 both lie 4 units from the anchor at z = 6, so the
    // curves meet without a kink.
    path->SetModes({VQGameplay::Spline::BezierControlPointMode::Free,
                    VQGameplay::Spline::BezierControlPointMode::Mirrored,
                    VQGameplay::Spline::BezierControlPointMode::Free});
    path->SetDistributedEvaluation(true);
    GameObject* drawerObject = GameObject::Create("Path Drawer");
    // Drawer and placer share this object, and it is switched on after both have been configured,
    // so neither becomes active without its spline.
    drawerObject->SetActive(false);
    auto* drawer = drawerObject->AddComponent<VQGameplay::SplineDrawer>();
    drawer->SetSpline(path);
    drawer->SetLineMaterial(Paint(Color::white()));
    drawer->SetLineCurve(engine::AnimationCurve::Constant(0, 1, 0.15f));
    auto* placer = drawerObject->AddComponent<VQGameplay::SplinePlacer>();
    placer->SetSpline(path);
    placer->SetObjectToSpawn(post);
    // Check expects exactly 12 posts, so a change here has to be made there as well.
    placer->SetDensity(12);
    placer->SetFaceDirection(true);
    drawerObject->SetActive(true);
    scene.placer = placer;

    // An engine spline on the right, lined with lamps in pairs, gates at its ends.
    GameObject* trackObject = GameObject::Create("Track");
    scene.track = trackObject->AddComponent<engine::Spline>();
    scene.track->SetPoints({{2, 0, -4}, {5, 0, 0}, {3, 0, 4}, {7, 0, 9}});
    GameObject* populatorObject = GameObject::Create("Populator");
    scene.populator = populatorObject->AddComponent<SplinePopulator>();
    scene.populator->SetSpacing(1.5f);
    scene.populator->SetSplineSeparation(0.9f);
    scene.populator->SetStartTemplates({gate});
    scene.populator->SetEndTemplates({gate});
    scene.populator->SetMiddleTemplates({lamp});
    scene.populator->SetSpline(scene.track);
    // Called last, when the spacing, separation, templates and spline have been set, so the
    // population is built from the complete settings.
    scene.populator->UpdatePopulation(true);

    // A rider that starts off the track and joins it halfway.
    GameObject* rider =
        Shape("Rider", engine::PrimitiveType::CAPSULE, {0.3f, 0.6f, 1.0f, 1}, {0.6f, 0.6f, 0.6f});
    // The rider starts about 3 units from the first point of the track, so it has some way to go
    // before it is on it.
    rider->transform()->SetPosition({-1, 0.6f, -5});
    scene.rider = rider->AddComponent<SplineFollower>();
    scene.rider->SetSmoothness(3);
    // The 0.5 is the halfway point where the rider is to join. The callback marks the arrival, not
    // the start of the approach.
    scene.rider->JoinSpline(scene.track, 0.5f, [&scene] { scene.switched = true; });
    scene.rider->controller()->SetOrientToTangent(true);
}

bool Check(const Scene& scene)
{
    bool ok = true;
    auto expect = [&ok](bool condition, const char* what) {
        if (!condition)
        {
            std::fprintf(stderr, "example_spline_decoration: %s\n", what);
            ok = false;
        }
    };
    int posts = 0;
    for (const engine::Transform* child : scene.placer->transform()->children())
        posts += child->gameObject()->name() == "Post(Clone)" ? 1 : 0;
    expect(posts == 12, "the path carries 12 posts");
    // Both ends, and two lamps per 1.5 units in between.
    expect(scene.populator->instanceCount() >= 10, "the track is lined with lamps");
    expect(scene.switched, "the rider reached the track");
    // Together with the flag above this shows that the rider ended on the track itself and not on
    // the bridge that led it there.
    expect(scene.rider->controller()->spline() == scene.track, "the rider rides the track");
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    // Shared by reference between the build step, the rider's callback and the check, so it is
    // declared here and stays alive until Run returns.
    Scene scene;
    example::Program program;
    program.name = "example-spline_decoration";
    program.title = "Spline decoration";
    program.frames = 300;
    program.width = WIDTH;
    program.height = HEIGHT;
    program.build = [&](int, int) { Build(scene); };
    program.check = [&](int) { return Check(scene); };
    return example::Run(argc, argv, program);
}
