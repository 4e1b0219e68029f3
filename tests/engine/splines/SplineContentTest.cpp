/*
 * Writes a small content folder to a temporary directory, mounts it in a World, loads its scene
 * and checks that a spline and the controller that refers to it come out with the fields the JSON
 * gave them. The order matters: the files must exist before the mount, and the load must be
 * flushed before the objects are looked up by name. One frame is then stepped to show that the
 * loaded controller really moves.
 */
#include "engine/content/ContentDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/MathTestHelpers.h"
#include "engine/platform/TempDataDir.h"
#include "engine/splines/Spline.h"
#include "engine/splines/SplineController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace engine;

namespace {

// A content folder with one scene, written for the test.
void WriteScene(const TempDataDir& dir, const std::string& scene)
{
    // An ofstream does not create missing directories, so this folder has to come first.
    std::filesystem::create_directories(dir.file("scenes"));
    // The stream is a temporary: it is closed, and its text written out, at the end of this
    // statement, before the caller mounts the folder.
    std::ofstream(dir.file("build.json")) << R"({ "scenes": ["Flight"] })";
    std::ofstream(dir.file("scenes/Flight.json")) << scene;
}

} // namespace

TEST(SplineContent, ASplineAndAControllerLoadByNameAndFly)
{
    TempDataDir dir;
    WriteScene(dir, R"({ "objects": [
      { "id": 1, "name": "Path", "transform": { "position": [0, 1, 0] },
        "components": [ { "type": "engine::Spline", "id": 2,
                          "fields": { "m_points": [[0, 0, 0], [4, 0, 0], [4, 0, 4]], "m_closed": true } } ] },
      { "id": 3, "name": "Rocket",
        "components": [ { "type": "engine::SplineController", "id": 4,
                          "fields": { "m_spline": { "ref": 2 }, "m_speed": 2, "m_position": 1,
                                      "m_mode": "PING_PONG", "m_direction": "BACKWARD",
                                      "m_orientToTangent": false } } ] } ] })");
    World world;
    ContentDatabase::Mount(world, dir.path());
    world.sceneManager().LoadScene("Flight");
    world.sceneManager().FlushPending();

    auto* spline = GameObject::Find("Path")->GetComponent<Spline>();
    auto* controller = GameObject::Find("Rocket")->GetComponent<SplineController>();
    ASSERT_NE(nullptr, spline);
    ASSERT_NE(nullptr, controller);
    EXPECT_EQ(3, spline->pointCount());
    EXPECT_TRUE(spline->closed());
    // The reference 2 in the scene is the id of the Spline component, not of the object that holds
    // it, which is 1.
    EXPECT_EQ(spline, controller->spline());
    EXPECT_EQ(SplineController::Mode::PING_PONG, controller->mode());
    EXPECT_EQ(SplineController::Direction::BACKWARD, controller->direction());
    EXPECT_FALSE(controller->orientToTangent());
    // Placed when enabled: one unit along the first piece, lifted with the path.
    const Vector3 start = controller->transform()->position();
    EXPECT_TRUE(Near(spline->GetPointAtDistance(1.0f), start, 1e-4f));
    EXPECT_NEAR(1.0f, start.y, 1e-4f);

    // Backwards at 2 units per second: a quarter second takes it to 0.5.
    world.Step(0.25f);
    EXPECT_NEAR(0.5f, controller->position(), 1e-4f);
}
