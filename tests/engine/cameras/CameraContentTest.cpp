/*
 * Writes a small scene as JSON into a temporary folder, mounts that folder as content, loads the
 * scene and checks that the camera components hold the values the JSON gave them. The fixture owns
 * both the folder and the world, and a test calls Load before it looks anything up. One test
 * follows the values on into a frame of the brain, while the other expects a bad field name to
 * come out of Load as an exception.
 */
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/CameraNoise.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/content/ContentDatabase.h"
#include "engine/content/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

#include "engine/platform/TempDataDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace engine;

void WriteFile(const std::string& path, const std::string& text)
{
    // An output stream does not create missing folders, so "scenes" has to exist first. The stream
    // below is a temporary that closes at the end of its statement, so the text is on disk before
    // anything reads it.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << text;
}

// A content folder holding one scene.
class CameraContent : public ::testing::Test
{
protected:
    // FlushPending completes the queued load inside this call, so callers can find the objects
    // without stepping a frame, and a load error reaches them as an exception from here.
    void Load(const std::string& scene)
    {
        WriteFile(m_dir.file("build.json"), R"({ "scenes": ["Cameras"] })");
        WriteFile(m_dir.file("scenes/Cameras.json"), scene);
        ContentDatabase::Mount(m_world, m_dir.path());
        m_world.sceneManager().LoadScene("Cameras");
        m_world.sceneManager().FlushPending();
    }

    // Declared before the world and so destroyed after it: the folder object outlives the world
    // mounted on its path.
    TempDataDir m_dir;
    World m_world;
};

TEST_F(CameraContent, ASceneSetsTheFieldsOfBrainVirtualCameraAndNoise)
{
    Load(R"({ "objects": [
      { "id": 1, "name": "Main Camera", "tag": "MainCamera",
        "components": [ { "type": "engine::CameraBrain", "id": 2, "fields": {
          "m_defaultBlendTime": 0.25, "m_blendEase": "Linear", "m_ignoreTimeScale": true } } ] },
      { "id": 3, "name": "View", "transform": { "position": [0, 1, -5] },
        "components": [
          { "type": "engine::VirtualCamera", "id": 4, "fields": { "m_priority": 3, "m_fieldOfView": 50 } },
          { "type": "engine::CameraNoise", "id": 5, "fields": {
            "m_amplitudeGain": 0.5, "m_frequencyGain": 2, "m_seed": 42,
            "m_profile": { "position": [ { "amplitude": [0.1, 0.2, 0], "frequency": [1, 1.5, 0] } ],
                           "rotation": [] } } } ] }
    ] })");

    auto* brain = GameObject::Find("Main Camera")->GetComponent<CameraBrain>();
    ASSERT_NE(nullptr, brain);
    EXPECT_FLOAT_EQ(0.25f, brain->defaultBlendTime());
    EXPECT_EQ(Ease::LINEAR, brain->blendEase());
    EXPECT_TRUE(brain->ignoreTimeScale());

    GameObject* view = GameObject::Find("View");
    auto* camera = view->GetComponent<VirtualCamera>();
    EXPECT_EQ(3, camera->priority());
    EXPECT_FLOAT_EQ(50.0f, camera->fieldOfView());
    // Fetched through the camera rather than with GetComponent, which also shows that the camera
    // finds the noise stage on its own object.
    CameraNoise* noise = camera->noise();
    ASSERT_NE(nullptr, noise);
    EXPECT_FLOAT_EQ(0.5f, noise->amplitudeGain());
    EXPECT_FLOAT_EQ(2.0f, noise->frequencyGain());
    EXPECT_EQ(42u, noise->seed());
    ASSERT_EQ(1u, noise->profile().position.size());
    EXPECT_EQ(Vector3(0.1f, 0.2f, 0.0f), noise->profile().position[0].amplitude);
    EXPECT_EQ(Vector3(1.0f, 1.5f, 0.0f), noise->profile().position[0].frequency);
    EXPECT_TRUE(noise->profile().rotation.empty());

    // The checks so far read loaded fields only. The brain picks its active camera during a frame,
    // so one step is needed before it can report View and its field of view of 50.
    m_world.Step(1.0f / 60.0f);
    EXPECT_EQ(camera, brain->activeVirtualCamera());
    EXPECT_FLOAT_EQ(50.0f, brain->fieldOfView());
}

TEST_F(CameraContent, AnUnknownNoiseFieldIsAContentError)
{
    // The valid field is m_amplitudeGain, as in the test above. A near miss must stop the load
    // instead of quietly leaving the default in place.
    EXPECT_THROW(Load(R"({ "objects": [ { "id": 1, "name": "View", "components": [
                   { "type": "engine::CameraNoise", "id": 2, "fields": { "m_amplitude": 1 } } ] } ] })"),
                 ContentError);
}

} // namespace
