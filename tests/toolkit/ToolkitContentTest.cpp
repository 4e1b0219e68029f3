/*
 * Writes a small scene to disk, loads it through the content database and checks that type names,
 * field values and object references in the JSON end up as working toolkit components. The test
 * builds a temporary content directory, mounts it on a world, loads the scene and then finds each
 * object by name. Spline, platform, posts, camera view and flock are checked in turn against
 * numbers that follow from SCENE, so an edit to the scene text usually needs a matching edit in
 * the checks.
 */
#include "support/TempDir.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "toolkit/cameras/CameraManager.h"
#include "toolkit/cameras/GameCamera.h"
#include "toolkit/flocking/FlockLead.h"
#include "toolkit/patterns/PatternMovement.h"
#include "toolkit/splines/Spline.h"
#include "toolkit/splines/SplinePopulator.h"

#include <gtest/gtest.h>

#include <fstream>

using engine::GameObject;

namespace {

// A scene as a designer sets the toolkit up: a Bezier path with a platform
// riding it, an engine spline lined with posts, two camera views and a flock.
constexpr const char* SCENE = R"({
  "objects": [
    { "id": 1, "name": "Path",
      "components": [ { "type": "VQGameplay::Spline",
        "fields": { "m_points": [[0, 0, 0], [0, 0, 1], [0, 0, 2], [0, 0, 3]], "m_modes": [0, 0],
                    "m_distributedEvaluation": true } } ] },
    { "id": 2, "name": "Platform",
      "components": [ { "type": "VQGameplay::PatternMovement",
        "fields": { "m_type": 4, "m_duration": 1, "m_playAtStart": true, "m_spline": { "ref": 1 },
                    "m_curve": { "keys": [[0, 0], [1, 1]] } } } ] },
    { "id": 3, "name": "Track",
      "components": [ { "type": "engine::Spline", "fields": { "m_points": [[0, 0, 0], [3.5, 0, 0]] } } ] },
    { "id": 4, "name": "Post" },
    { "id": 5, "name": "Decor",
      "components": [ { "type": "SplinePopulator",
        "fields": { "m_curvySpline": { "ref": 3 }, "m_spacing": 1, "m_splineSeparation": 0,
                    "m_middleTemplates": [ { "ref": 4 } ] } } ] },
    { "id": 6, "name": "Views",
      "components": [ { "type": "VQGameplay::CameraManager" } ] },
    { "id": 7, "name": "Close",
      "components": [ { "type": "engine::VirtualCamera" },
                      { "type": "VQGameplay::GameCamera", "fields": { "m_cameraId": "Close", "m_startCamera": true } } ] },
    { "id": 8, "name": "Flock",
      "components": [ { "type": "VQGameplay::FlockLead", "fields": { "m_maxVelocity": 4, "m_attractionWeighting": 10 } } ] }
  ]
})";

} // namespace

TEST(ToolkitContent, ASceneSetsUpTheToolkitByName)
{
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "scenes");
    std::ofstream(dir.path() / "build.json") << R"({ "scenes": ["Toolkit"] })";
    // The name Toolkit stands in the build list, in this file name and in the LoadScene call, so
    // the three have to change together.
    std::ofstream(dir.path() / "scenes" / "Toolkit.json") << SCENE;

    engine::World world;
    engine::ContentDatabase::Mount(world, dir.path().string());
    world.sceneManager().LoadScene("Toolkit");
    // The objects are looked up right after this, before any Step, so the requested load has to be
    // carried out here.
    world.sceneManager().FlushPending();

    auto* path = GameObject::Find("Path")->GetComponent<VQGameplay::Spline>();
    // Four control points make one cubic Bezier segment.
    EXPECT_EQ(1, path->CurveCount());
    EXPECT_TRUE(path->distributedEvaluation());
    // Two steps of 0.25 s make half of m_duration; the curve keys (0, 0) and (1, 1) give 0.5
    // there, and 0.5 of the 3 units is 1.5.
    world.Step(0.5f / 2);
    world.Step(0.5f / 2);
    // Half a second of a one-second ride along z from 0 to 3.
    EXPECT_NEAR(1.5f, GameObject::Find("Platform")->transform()->localPosition().z, 1e-3f);

    auto* decor = GameObject::Find("Decor")->GetComponent<SplinePopulator>();
    // The track is 3.5 long and the spacing is 1, so a fourth post at 4 would lie past the end.
    decor->UpdatePopulation(false);
    // d = 1, 2, 3 with no separation: one post each.
    EXPECT_EQ(3, decor->instanceCount());

    auto* close = GameObject::Find("Close")->GetComponent<VQGameplay::GameCamera>();
    EXPECT_EQ(close, VQGameplay::CameraManager::Instance()->TryGetCamera("Close"));
    // The scene sets no priority; the 10 follows from m_startCamera being true.
    EXPECT_EQ(10, close->VirtualCamera()->priority());

    auto* flock = GameObject::Find("Flock")->GetComponent<VQGameplay::FlockLead>();
    EXPECT_FLOAT_EQ(4.0f, flock->MaxVelocity());
    EXPECT_FLOAT_EQ(10.0f, flock->AttractionWeighting());
    // This weighting is not among the fields in the scene, so the value is the component's
    // default.
    EXPECT_FLOAT_EQ(0.5f, flock->VelocityMatchWeighting());
}
