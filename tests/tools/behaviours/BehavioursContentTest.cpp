/*
 * Loads a scene written as JSON and checks that event calls wired in content reach their target
 * without code to connect them. The test writes the build list and the scene to a temporary
 * folder, mounts it and loads the scene. It then moves a body through the trigger zone: the zone's
 * relay calls the named-event relay with its stored string, and a listener added by the test
 * records it. The same steps serve as the clock for the marker that removes itself.
 */
#include "tools/behaviours/EventPropagator.h"
#include "tools/behaviours/KillMePlease.h"
#include "tools/behaviours/TriggerRelay2D.h"

#include "engine/physics/PhysicsTestHelpers.h"

#include "support/TempDir.h"

#include "engine/content/ContentDatabase.h"
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include <fstream>

using engine::GameObject;

namespace {

// A designer's wiring: a trigger zone whose relay calls a named-event relay
// with "Zone entered", and a marker that removes itself after half a second.
constexpr const char* SCENE = R"({
  "objects": [
    { "id": 1, "name": "Zone",
      "components": [
        { "type": "engine::BoxCollider", "fields": { "m_isTrigger": true, "m_size": [2, 2, 2] } },
        { "type": "VQGameplay::TriggerRelay2D",
          "fields": { "m_events": { "m_persistentCalls": [
            { "m_target": { "ref": 2 }, "m_method": "PropagateEvent", "m_mode": "STRING",
              "m_stringArgument": "Zone entered" } ] } } } ] },
    { "id": 2, "name": "Relay", "components": [ { "type": "EventPropagator" } ] },
    { "id": 3, "name": "Marker",
      "components": [ { "type": "VQGameplay::KillMePlease", "fields": { "m_killTime": 0.5 } } ] }
  ]
})";

} // namespace

TEST(BehavioursContent, RelaysAreWiredToSceneBoundCallsInContent)
{
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "scenes");
    // Both files must be on disk before the folder is mounted, and the scene name here must match
    // the file name below.
    std::ofstream(dir.path() / "build.json") << R"({ "scenes": ["Wiring"] })";
    std::ofstream(dir.path() / "scenes" / "Wiring.json") << SCENE;

    physicstest::PhysicsScene scene;
    engine::ContentDatabase::Mount(scene.world, dir.path().string());
    scene.world.sceneManager().LoadScene("Wiring");
    // Carries out the pending load now, so that the objects can be found by name straight
    // afterwards.
    scene.world.sceneManager().FlushPending();

    auto* relay = GameObject::Find("Relay")->GetComponent<EventPropagator>();
    ASSERT_NE(nullptr, relay);
    std::vector<std::string> heard;
    relay->event().AddListener(&heard, [&](const std::string& name) { heard.push_back(name); });
    // The Ref turns false when the marker is destroyed, which a raw pointer could not show.
    engine::Ref<GameObject> marker(GameObject::Find("Marker"));

    engine::BoxCollider* mover = physicstest::MakeBox("Mover", {5.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f});
    // Kinematic, so gravity and contacts leave it alone and it moves only when its position is
    // set.
    physicstest::MakeBody(mover)->SetIsKinematic(true);
    scene.Step(2);
    mover->transform()->SetPosition({0.0f, 0.0f, 0.0f});
    scene.Step(5);
    mover->transform()->SetPosition({5.0f, 0.0f, 0.0f});
    scene.Step(5);
    // Exactly one entry: neither the steps spent inside nor the exit may call the relay again.
    EXPECT_EQ((std::vector<std::string>{"Zone entered"}), heard);
    // 12 frames of 1/60 s: the marker is still there; at 0.5 s it goes.
    EXPECT_TRUE(marker);
    // 2 + 5 + 5 + 25 = 37 frames, about 0.62 s, which is past the marker's 0.5 s.
    scene.Step(25);
    EXPECT_FALSE(marker);
}
