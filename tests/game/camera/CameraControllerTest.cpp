/*
 * Drives a CameraController through gameplay events and simulated frames, then reads the results
 * from the noise gains and the rig's transform. The fixture publishes the gain pairs through the
 * global ConfigParams instance, and MakeRig builds a rig whose child carries the virtual camera
 * and its noise. Move and idle events start timed gain blends, while explode events displace the
 * rig itself. The tuning must be set, or cleared, before the rig is activated, and blend tests
 * first let the startup blend finish so that they begin at the idle pair.
 */
#include "game/camera/CameraController.h"

#include "engine/cameras/CameraNoise.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/ConfigParams.h"
#include "game/GameplayEvents.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::GameObject;
using engine::Vector3;
using Grondal::Gameplay::CameraController;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// A rig with the virtual camera on a child, as in the main scene.
class CameraControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // LerpDuration and ShakeDuration are left alone here, so the timings in the tests rest on
        // the ConfigParams defaults. The idle and walking pairs differ in both gains, which lets
        // one read tell which pair was reached.
        m_config = std::make_shared<ConfigParams>();
        m_config->CameraData.IdleAmplitudeGain = 0.5f;
        m_config->CameraData.IdleFrequencyGain = 0.25f;
        m_config->CameraData.WalkAmplitudeGain = 2.0f;
        m_config->CameraData.WalkFrequencyGain = 1.5f;
        ConfigParams::SetInstance(m_config);
    }
    // The instance is global, so it is cleared to keep one test's tuning from reaching the next.
    void TearDown() override { ConfigParams::SetInstance(nullptr); }

    // Authored gains 3 and 2, so the first blend is visible.
    void MakeRig()
    {
        m_rig = GameObject::Create("CameraRig");
        m_rig->transform()->SetPosition({0, 10, -4});
        // The rig stays inactive until the virtual camera is assigned, so that the controller
        // comes alive with its noise component and the authored gains already in place.
        m_rig->SetActive(false);
        GameObject* vcam = GameObject::Create("VirtualCamera");
        vcam->transform()->SetParent(m_rig->transform(), false);
        vcam->transform()->SetLocalPosition({0, 1, 0});
        auto* camera = vcam->AddComponent<engine::VirtualCamera>();
        m_noise = vcam->AddComponent<engine::CameraNoise>();
        m_noise->SetAmplitudeGain(3.0f);
        m_noise->SetFrequencyGain(2.0f);
        m_controller = m_rig->AddComponent<CameraController>();
        m_controller->SetVirtualCamera(camera);
        m_rig->SetActive(true);
    }

    // Time advances in whole frames, rounded to the nearest: 0.1 s is 6 frames, and 0.17 s is
    // 10.2, so 10 frames.
    void Run(float seconds) { m_world.StepFrames(static_cast<int>(std::lround(seconds / FRAME)), FRAME); }

    engine::World m_world;
    std::shared_ptr<ConfigParams> m_config;
    // These pointers stay null until MakeRig runs; a test that builds its own rig must not use
    // them.
    GameObject* m_rig = nullptr;
    engine::CameraNoise* m_noise = nullptr;
    CameraController* m_controller = nullptr;
};

TEST_F(CameraControllerTest, AfterCreationTheGainsBlendFromTheirAuthoredValuesToTheIdlePair)
{
    MakeRig();
    EXPECT_FLOAT_EQ(0.2f, m_config->CameraData.LerpDuration); // the default
    EXPECT_EQ(m_noise, m_controller->cameraPerlin());
    Run(0.1f);
    // Six frames are half of the 0.2 s blend, so both gains must lie strictly between their end
    // points, whatever the easing.
    EXPECT_LT(m_noise->amplitudeGain(), 3.0f);
    EXPECT_GT(m_noise->amplitudeGain(), 0.5f);
    EXPECT_LT(m_noise->frequencyGain(), 2.0f);
    EXPECT_GT(m_noise->frequencyGain(), 0.25f);
    // Nine more frames make 15, or 0.25 s, which is past the end of the blend.
    Run(0.15f);
    EXPECT_FLOAT_EQ(0.5f, m_noise->amplitudeGain());
    EXPECT_FLOAT_EQ(0.25f, m_noise->frequencyGain());
}

TEST_F(CameraControllerTest, TurningBlendsToTheWalkingPair)
{
    MakeRig();
    Run(0.3f);
    GameplayEvents::SendCameraMove();
    Run(0.3f);
    EXPECT_FLOAT_EQ(2.0f, m_noise->amplitudeGain());
    EXPECT_FLOAT_EQ(1.5f, m_noise->frequencyGain());
}

TEST_F(CameraControllerTest, AnIdleDuringAMoveBlendsBackFromTheValuesReachedSoFar)
{
    MakeRig();
    Run(0.3f);
    GameplayEvents::SendCameraMove();
    Run(0.1f);
    // Halfway through the walking blend; the asserts make sure the value has left idle and not yet
    // arrived, otherwise the check below would prove nothing.
    const float reached = m_noise->amplitudeGain();
    ASSERT_GT(reached, 0.5f);
    ASSERT_LT(reached, 2.0f);

    GameplayEvents::SendCameraIdle();
    float highest = reached;
    // Fifteen frames cover the whole 0.2 s return. The peak is tracked on each one because a
    // walking blend still running might raise the gain only briefly.
    for (int i = 0; i < 15; ++i)
    {
        m_world.Step(FRAME);
        highest = std::max(highest, m_noise->amplitudeGain());
    }
    // The walking blend stopped where it was: nothing rose past that point.
    EXPECT_FLOAT_EQ(reached, highest);
    EXPECT_FLOAT_EQ(0.5f, m_noise->amplitudeGain());
    EXPECT_FLOAT_EQ(0.25f, m_noise->frequencyGain());
}

TEST_F(CameraControllerTest, EveryIdleRestartsTheBlendEvenAtTheIdlePair)
{
    MakeRig();
    Run(0.3f);
    EXPECT_FALSE(m_controller->noiseSequence().IsActive());
    // This blend runs from 0.5 to 0.5, so the gains cannot reveal it; only the sequence's active
    // state shows that it restarted.
    GameplayEvents::SendCameraIdle();
    EXPECT_TRUE(m_controller->noiseSequence().IsActive());
    Run(0.1f);
    EXPECT_FLOAT_EQ(0.5f, m_noise->amplitudeGain());
    Run(0.15f);
    EXPECT_FALSE(m_controller->noiseSequence().IsActive());
}

TEST_F(CameraControllerTest, AnExplosionShakesTheRigAndTheCameraBelowItBackToRest)
{
    MakeRig();
    const Vector3 rest = m_rig->transform()->localPosition();
    engine::Transform* vcam = m_rig->transform()->GetChild(0);
    GameplayEvents::SendExplode();
    // The peak offset is kept because a single frame of the shake may happen to lie close to rest.
    float furthest = 0.0f;
    for (int i = 0; i < 10; ++i)
    {
        m_world.Step(FRAME);
        furthest = std::max(furthest, Vector3::Distance(rest, m_rig->transform()->localPosition()));
        // The camera keeps its local offset of one unit up, so with the rig at (0, 10, -4) it
        // stands at (0, 11, -4) and follows each displacement.
        EXPECT_EQ(m_rig->transform()->position() + Vector3(0, 1, 0), vcam->position());
    }
    EXPECT_GT(furthest, 0.1f);
    Run(0.2f); // ShakeDuration 0.2 by default
    EXPECT_EQ(rest, m_rig->transform()->localPosition());
}

TEST_F(CameraControllerTest, TwoExplosionsCloseTogetherOverlapAndTheRigStillComesToRest)
{
    MakeRig();
    const Vector3 rest = m_rig->transform()->localPosition();
    GameplayEvents::SendExplode();
    Run(0.05f);
    GameplayEvents::SendExplode();
    // 0.2 s after the first: it has ended, the second still runs.
    Run(0.17f);
    // Three plus ten frames put the first shake at about 0.217 s and the second at about 0.167 s,
    // so only the second can still hold the rig away from rest.
    EXPECT_GT(Vector3::Distance(rest, m_rig->transform()->localPosition()), 1e-4f);
    Run(0.1f);
    // The rig returns to the position it had before the first explosion, not to the displaced one
    // where the second began.
    EXPECT_EQ(rest, m_rig->transform()->localPosition());
}

TEST_F(CameraControllerTest, ADisabledControllerIgnoresTheHub)
{
    MakeRig();
    Run(0.3f);
    // Disabled only after the startup blend has ended, so a gain of 0.5 below means that the move
    // event had no effect.
    m_controller->SetEnabled(false);
    const Vector3 rest = m_rig->transform()->localPosition();
    GameplayEvents::SendCameraMove();
    GameplayEvents::SendExplode();
    Run(0.1f);
    EXPECT_FLOAT_EQ(0.5f, m_noise->amplitudeGain());
    EXPECT_EQ(rest, m_rig->transform()->localPosition());
}

TEST_F(CameraControllerTest, WithoutAVirtualCameraItStillShakes)
{
    GameObject* rig = GameObject::Create("CameraRig");
    auto* controller = rig->AddComponent<CameraController>();
    EXPECT_EQ(nullptr, controller->cameraPerlin());
    GameplayEvents::SendCameraMove();
    GameplayEvents::SendExplode();
    Run(0.05f);
    EXPECT_NE(Vector3::zero(), rig->transform()->localPosition());
    Run(0.3f);
    EXPECT_EQ(Vector3::zero(), rig->transform()->localPosition());
}

TEST_F(CameraControllerTest, WithoutTheTuningAssetItSaysSoAndDoesNothing)
{
    // Cleared before MakeRig, and with the log capture already in place, because the message is
    // expected while the rig is being set up.
    ConfigParams::SetInstance(nullptr);
    engine::LogCapture log;
    MakeRig();
    EXPECT_TRUE(log.Contains("CameraController: no ConfigParams asset"));
    GameplayEvents::SendExplode();
    Run(0.3f);
    // The authored gain survives, which shows that not even the startup blend ran.
    EXPECT_FLOAT_EQ(3.0f, m_noise->amplitudeGain());
    EXPECT_EQ(Vector3(0, 10, -4), m_rig->transform()->position());
}

} // namespace
