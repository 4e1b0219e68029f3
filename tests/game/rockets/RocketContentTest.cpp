/*
 * Checks the shipped rocket content against the real engine and game classes. The first three
 * tests mount the project's content directory. They examine the kit's references and geometry,
 * read the launch effect's settings, and fly a rocket down the shipped path. The last one writes a
 * small content tree of its own and loads a stage from it, so prefab overrides and object
 * references are resolved from JSON. A flight depends on order: the content is mounted, the kit
 * instantiated, the soldier given its target and mount, and the path prepared before the rocket
 * moves.
 */
#include "engine/content/ContentDatabase.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/splines/Spline.h"
#include "engine/splines/SplineController.h"
#include "game/ConfigParams.h"
#include "game/GameplayEvents.h"
#include "game/rockets/Rocket.h"
#include "game/rockets/RocketEnemy.h"
#include "game/rockets/RocketManager.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using engine::GameObject;
using engine::Vector3;
using Grondal::Gameplay::Rocket;
using Grondal::Gameplay::RocketEnemy;
using Grondal::Gameplay::RocketManager;

namespace {

constexpr float FRAME = 1.0f / 60.0f;
const std::string CONTENT = std::string(GRONDAL_SOURCE_DIR) + "/content";

class RocketContentTest : public ::testing::Test
{
protected:
    // The ConfigParams instance is static and would otherwise carry over into the next test.
    // TearDown runs before the fixture's members are destroyed, so m_world goes away with no
    // configuration in place.
    void TearDown() override { ConfigParams::SetInstance(nullptr); }

    engine::World m_world;
};

TEST_F(RocketContentTest, TheKitWiresTheManagerToItsOwnRocketPathAndExplosion)
{
    engine::ContentDatabase::Mount(m_world, CONTENT);
    GameObject* stage = GameObject::Create("Stage");
    GameObject* kit =
        engine::Instantiate(engine::Resources::LoadPrefab("Prefabs/Rockets/RocketKit"), stage->transform());
    auto* manager = kit->GetComponent<RocketManager>();
    // ASSERT stops the test here, because the pointers checked in these lines are dereferenced
    // further down.
    ASSERT_NE(nullptr, manager);
    ASSERT_NE(nullptr, manager->rocket());
    ASSERT_NE(nullptr, manager->spline());
    ASSERT_NE(nullptr, manager->rocketPath());
    ASSERT_NE(nullptr, manager->rocketExplodeVFX());
    // Being non-null is not enough: a reference still pointing at the loaded prefab would pass the
    // checks above, but that rocket would not be a child of this instance.
    EXPECT_TRUE(manager->rocket()->transform()->IsChildOf(kit->transform()));
    // One transform carries both the curve and its drawn line, so mounting either on a soldier
    // moves both.
    EXPECT_EQ(manager->spline()->gameObject(), manager->rocketPath()->gameObject());
    EXPECT_EQ(RocketManager::Instance(), manager);

    GameObject* rocket = manager->rocket()->gameObject();
    EXPECT_FALSE(rocket->activeSelf()); // hidden between flights
    EXPECT_EQ("Rocket", rocket->tag());
    EXPECT_NE(nullptr, rocket->GetComponent<engine::SplineController>());
    ASSERT_NE(nullptr, manager->rocket()->trailsVFX());
    EXPECT_FALSE(manager->rocket()->trailsVFX()->playOnAwake());
    EXPECT_FALSE(manager->rocketExplodeVFX()->playOnAwake());

    // The drawn path lies on the flight path, end to end, in the same space.
    engine::Spline* spline = manager->spline();
    engine::LineRenderer* path = manager->rocketPath();
    // With world-space points the line would stay behind when its transform is mounted on a
    // soldier.
    EXPECT_FALSE(path->useWorldSpace());
    // Also guarantees that the first and last indices used below exist.
    ASSERT_GE(path->positionCount(), 10);
    EXPECT_EQ(spline->GetPointAtDistance(0.0f), path->GetWorldPosition(0));
    EXPECT_LT(Vector3::Distance(spline->GetPointAtDistance(spline->Length()),
                                path->GetWorldPosition(path->positionCount() - 1)),
              1e-3f);
    // Matching ends would not reveal a line that strays in the middle. Each point is therefore
    // projected onto the spline, and its distance from that nearest point must stay below 0.25
    // units.
    for (int i = 0; i < path->positionCount(); ++i)
    {
        const Vector3 point = path->GetWorldPosition(i);
        const Vector3 nearest = spline->GetPointAtDistance(spline->NearestDistance(point));
        EXPECT_LT(Vector3::Distance(point, nearest), 0.25f) << "path point " << i;
    }
}

TEST_F(RocketContentTest, TheLaunchEffectIsAOneShotBurst)
{
    engine::ContentDatabase::Mount(m_world, CONTENT);
    // The settings are read from the loaded prefab itself; nothing is instantiated or played.
    auto* vfx = engine::Resources::Load<engine::ParticleSystem>("Prefabs/Rockets/RocketLaunchVFX");
    ASSERT_NE(nullptr, vfx);
    EXPECT_FALSE(vfx->playOnAwake());
    EXPECT_FALSE(vfx->loop());
    ASSERT_FALSE(vfx->bursts().empty());
}

// A rocket soldier 20 units in front of the giant's view (the main scene's
// rig is at (0, 8, 0)), aiming from a mount 1.5 units up as the soldier
// template's aiming pose holds it: the shipped path must pass through the
// giant's body trigger (radius 2).
TEST_F(RocketContentTest, TheShippedPathFliesARocketFromTwentyUnitsIntoTheGiant)
{
    // This test sets no ConfigParams of its own, so the assertion below confirms that an instance
    // is in place once the content is mounted.
    engine::ContentDatabase::Mount(m_world, CONTENT);
    ASSERT_NE(nullptr, ConfigParams::Instance());
    GameObject* stage = GameObject::Create("Stage");
    GameObject* kit =
        engine::Instantiate(engine::Resources::LoadPrefab("Prefabs/Rockets/RocketKit"), stage->transform());
    auto* manager = kit->GetComponent<RocketManager>();

    GameObject* target = GameObject::Create("RocketTarget");
    target->transform()->SetPosition({0, 8, 0});
    GameObject* soldier = GameObject::Create("RocketSoldier");
    soldier->transform()->SetPosition({0, 0, 20});
    GameObject* mount = GameObject::Create("SplineParent");
    mount->transform()->SetParent(soldier->transform(), false);
    mount->transform()->SetLocalPosition({0.2f, 1.5f, 0.77f});
    auto* enemy = soldier->AddComponent<RocketEnemy>();
    // PrepareRocket works from both of these, so they have to be set before it is called.
    enemy->SetTargetTransform(target->transform());
    enemy->SetSplineParent(mount->transform());

    // Preparing comes first because it puts the path on the mount the rocket is to leave from. The
    // look-at yaw is atan2(0, -20) = 180 degrees, and the default offset of 40 turns the soldier
    // to 220, so the path's own shape has to make up for those 40 degrees.
    enemy->PrepareRocket(manager->spline(), manager->rocketPath()->gameObject());
    manager->MoveRocket();
    // Starts far above any real distance: if the rocket never became active, the loop would not
    // run and the check on closest would fail.
    float closest = 1e9f;
    Rocket* rocket = manager->rocket();
    // The limit of 600 frames is 10 seconds of flight, which keeps a rocket that is never put away
    // from hanging the test.
    for (int i = 0; i < 600 && rocket->gameObject()->activeSelf(); ++i)
    {
        m_world.Step(FRAME);
        closest = std::min(closest, Vector3::Distance({0, 8, 0}, rocket->transform()->position()));
    }
    // Tighter than the trigger radius of 2, leaving half a unit to spare.
    EXPECT_LT(closest, 1.5f);
    EXPECT_FALSE(rocket->gameObject()->activeSelf()); // the end of the path put it away
}

// How a stage uses the kit: an instance under the stage's root (so the
// manager lives and dies with the stage) whose rotation is set by overrides.
TEST_F(RocketContentTest, AStageInstancesTheKitUnderItsRootAndFillsTheRotation)
{
    TempDir dir;
    namespace fs = std::filesystem;
    fs::create_directories(dir.path() / "resources" / "Prefabs");
    fs::create_directories(dir.path() / "resources" / "Materials");
    fs::create_directories(dir.path() / "scenes");
    // Without the recursive option, fs::copy creates the Rockets directory and copies the files
    // directly inside it, but no subdirectories. The parent directory must already exist.
    fs::copy(CONTENT + "/resources/Prefabs/Rockets", dir.path() / "resources" / "Prefabs" / "Rockets");
    for (const auto& entry : fs::directory_iterator(CONTENT + "/resources/Materials"))
    {
        // Searching from position 0 only makes rfind a case-sensitive "starts with" test, so the
        // stage gets no material whose name lacks the Rocket prefix.
        if (entry.path().filename().string().rfind("Rocket", 0) == 0)
            fs::copy(entry.path(), dir.path() / "resources" / "Materials" / entry.path().filename());
    }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before Mount reads the tree.
    std::ofstream(dir.path() / "build.json") << R"({ "scenes": ["Stage"] })";
    // The refs are ids within this file. The rotation override names 4, the RocketEnemy component,
    // not 3, the soldier object; m_splineParent points ahead to object 5, which is declared later.
    std::ofstream(dir.path() / "scenes" / "Stage.json") << R"({
      "objects": [{ "id": 1, "name": "Stage", "children": [
        { "id": 2, "name": "RocketTarget", "transform": { "position": [0, 8, 0] } },
        { "id": 3, "name": "Soldier", "transform": { "position": [0, 0, 20] },
          "components": [{ "type": "Grondal::Gameplay::RocketEnemy", "id": 4,
                           "fields": { "m_targetTransform": { "ref": 2 }, "m_splineParent": { "ref": 5 } } }],
          "children": [{ "id": 5, "name": "SplineParent", "transform": { "position": [0.2, 1.5, 0.77] } }] },
        { "id": 10, "prefab": "Prefabs/Rockets/RocketKit", "name": "RocketKit",
          "overrides": { "Grondal::Gameplay::RocketManager": { "m_rocketEnemies": [{ "ref": 4 }] } } }
      ] }]
    })";
    ConfigParams::SetInstance(std::make_shared<ConfigParams>());
    engine::ContentDatabase::Mount(m_world, dir.path().string());
    // LoadScene leaves the load pending until FlushPending carries it out; the step after that
    // lets the new objects start.
    m_world.sceneManager().LoadScene("Stage");
    m_world.sceneManager().FlushPending();
    m_world.Step(FRAME);

    RocketManager* manager = GameObject::Find("RocketKit")->GetComponent<RocketManager>();
    ASSERT_EQ(1u, manager->rocketEnemies().size());
    EXPECT_EQ(GameObject::Find("Soldier")->GetComponent<RocketEnemy>(), manager->rocketEnemies()[0].Get());
    EXPECT_EQ(manager->gameObject()->scene(), GameObject::Find("Stage")->scene()); // not made persistent

    // With one soldier, index 0 is not below count - 1 = 0, so the rotation wraps back to 0 and
    // chooses the same soldier.
    GameplayEvents::SendStartRPGSequence();
    m_world.StepFrames(3, FRAME); // zero delays: prepare and fire within a few frames
    EXPECT_EQ(GameObject::Find("SplineParent")->transform(), manager->spline()->transform()->parent());
}

} // namespace
