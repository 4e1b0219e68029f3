/*
 * Steps a world in frames of 1/8 s and compares the main camera, which the brain places, with the
 * virtual camera it follows, so that whatever differs is the noise. The fixture sets up one noisy
 * camera and takes no step itself, which lets each test change gains, profile or pose before the
 * first frame. Noise time is checked apart from the offsets, since it depends on the frequency
 * gain and the scaled frame time and not on the amplitude. The last test compares camera states
 * directly, because several cameras cannot all drive the main one.
 */
#include "CameraTestHelpers.h"

#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using cameratest::DT;
using engine::CameraNoise;
using engine::NoiseOctave;
using engine::NoiseProfile;
using engine::Quaternion;
using engine::Vector3;
using engine::VirtualCamera;

// Two octaves per channel, every axis moving.
NoiseProfile Sway()
{
    NoiseProfile profile;
    profile.position = {NoiseOctave{Vector3(0.5f, 0.25f, 0.1f), Vector3(1.0f, 1.3f, 0.7f)},
                        NoiseOctave{Vector3(0.1f, 0.1f, 0.1f), Vector3(3.0f, 2.5f, 4.0f)}};
    profile.rotation = {NoiseOctave{Vector3(2.0f, 1.0f, 0.5f), Vector3(0.9f, 1.1f, 0.6f)}};
    return profile;
}

// The starting pose is off the origin and turned about two axes, so a pose that was dropped or
// reset would show up in the comparisons.
class CameraNoiseTest : public cameratest::CameraTest
{
protected:
    CameraNoiseTest()
    {
        m_camera = AddCamera("View", 10, Vector3(1, 2, 3));
        m_camera->transform()->SetEulerAngles(Vector3(10, 20, 0));
        m_noise = m_camera->gameObject()->AddComponent<CameraNoise>();
        m_noise->SetProfile(Sway());
        m_noise->SetSeed(7);
    }

    // The main camera's offset from the virtual camera's own pose.
    Vector3 Offset() const { return MainPosition() - m_camera->transform()->position(); }

    VirtualCamera* m_camera = nullptr;
    CameraNoise* m_noise = nullptr;
};

TEST_F(CameraNoiseTest, NoiseSwaysTheViewButNeverTheVirtualCamera)
{
    m_world.StepFrames(3, DT);

    EXPECT_GT(Offset().magnitude(), 1e-4f);
    EXPECT_GT(Quaternion::Angle(m_camera->transform()->rotation(), m_main->transform()->rotation()), 1e-3f);
    // The noise goes into the view and is not written back to this transform. If it were, each
    // frame would sway from the previous sway and the camera would drift.
    EXPECT_EQ(Vector3(1, 2, 3), m_camera->transform()->position());
}

TEST_F(CameraNoiseTest, AnAmplitudeGainOfZeroLeavesThePoseExact)
{
    m_noise->SetAmplitudeGain(0.0f);
    for (int frame = 0; frame < 5; ++frame)
    {
        m_world.Step(DT);
        const Vector3 expected = m_camera->transform()->position();
        const Vector3 actual = MainPosition();
        // Compared float by float with no tolerance: a gain of zero must add nothing at all, not
        // merely something small.
        EXPECT_EQ(expected.x, actual.x);
        EXPECT_EQ(expected.y, actual.y);
        EXPECT_EQ(expected.z, actual.z);
        const Quaternion want = m_camera->transform()->rotation();
        const Quaternion got = m_main->transform()->rotation();
        EXPECT_EQ(want.x, got.x);
        EXPECT_EQ(want.y, got.y);
        EXPECT_EQ(want.z, got.z);
        EXPECT_EQ(want.w, got.w);
    }
}

TEST_F(CameraNoiseTest, ADisabledNoiseStageLeavesThePoseAndItsTimeAlone)
{
    m_noise->SetEnabled(false);
    m_world.StepFrames(3, DT);
    EXPECT_EQ(0.0f, Offset().sqrMagnitude());
    // With a frequency gain of 1, an enabled stage would stand at 3 x 1/8 = 0.375 here.
    EXPECT_EQ(0.0, m_noise->noiseTime());
}

TEST_F(CameraNoiseTest, GainsSetDuringAFrameTakeEffectInThatFramesCameraUpdate)
{
    auto* hook = m_main->AddComponent<cameratest::FrameHook>();
    m_noise->SetFrequencyGain(0.0f); // hold noise time, so only the amplitude changes the offset
    m_world.Step(DT);
    const Vector3 unit = Offset();
    // The offset is already non-zero while noise time is held at 0. The check matters because
    // doubling a zero offset would pass the comparisons below without proving anything.
    ASSERT_GT(unit.magnitude(), 1e-4f);

    // LateUpdate runs before the camera update of the same step. If the brain had already placed
    // the camera by then, the offset below would still equal unit.
    hook->onLateUpdate = [this] { m_noise->SetAmplitudeGain(2.0f); };
    m_world.Step(DT);
    EXPECT_NEAR(2.0f * unit.x, Offset().x, 1e-5f);
    EXPECT_NEAR(2.0f * unit.y, Offset().y, 1e-5f);
    EXPECT_NEAR(2.0f * unit.z, Offset().z, 1e-5f);

    // Replaces the previous hook, though the amplitude gain of 2 stays in force. Noise time has
    // been held at 0 until now, so the 0.5 below comes from this one frame.
    hook->onLateUpdate = [this] { m_noise->SetFrequencyGain(4.0f); };
    m_world.Step(DT);
    // This frame's update already ran the clock at the new rate: 4 x 1/8 s.
    EXPECT_DOUBLE_EQ(0.5, m_noise->noiseTime());

    hook->onLateUpdate = [this] { m_noise->SetAmplitudeGain(0.0f); };
    m_world.Step(DT);
    EXPECT_EQ(0.0f, Offset().sqrMagnitude());
}

TEST_F(CameraNoiseTest, NoiseTimeRunsAtFrequencyGainTimesScaledTime)
{
    struct Case
    {
        float timeScale;
        float frequencyGain;
        double expected; // after four frames of 1/8 s
    };
    const Case cases[] = {
        {1.0f, 1.0f, 0.5},   // 4 x 1/8
        {1.0f, 2.0f, 1.0},   // twice as fast
        {0.5f, 1.0f, 0.25},  // slow motion slows the sway
        {0.0f, 1.0f, 0.0},   // paused
        {1.0f, -1.0f, -0.5}, // a negative gain runs it backwards
    };
    for (const Case& c : cases)
    {
        // The rows share one noise stage, so its clock must restart. Without this the second row
        // would end at 0.5 + 1.0 = 1.5 instead of 1.0.
        m_noise->ResetTime();
        m_noise->SetFrequencyGain(c.frequencyGain);
        // The time scale is static state that carries over from row to row, so every row sets it.
        // In the slow motion row, 4 x 0.125 x 0.5 gives 0.25.
        engine::Time::SetTimeScale(c.timeScale);
        m_world.StepFrames(4, DT);
        EXPECT_DOUBLE_EQ(c.expected, m_noise->noiseTime()) << c.timeScale << " " << c.frequencyGain;
    }
}

TEST_F(CameraNoiseTest, NonFiniteGainsAreIgnored)
{
    m_noise->SetAmplitudeGain(0.5f);
    m_noise->SetFrequencyGain(3.0f);
    // A rejected value leaves the last finite one in place; it is neither clamped nor reset. A
    // stored NaN would also fail the check below, as NaN equals nothing.
    m_noise->SetAmplitudeGain(std::numeric_limits<float>::quiet_NaN());
    m_noise->SetFrequencyGain(std::numeric_limits<float>::infinity());
    EXPECT_EQ(0.5f, m_noise->amplitudeGain());
    EXPECT_EQ(3.0f, m_noise->frequencyGain());
}

TEST_F(CameraNoiseTest, OffsetsStayWithinTheProfilePerAxis)
{
    NoiseProfile profile;
    // x sways, y has no amplitude, z has no frequency (a fixed lean).
    profile.position = {NoiseOctave{Vector3(0.5f, 0.0f, 0.3f), Vector3(2.0f, 2.0f, 0.0f)}};
    m_noise->SetProfile(profile);
    // Doubles the limits checked below: x may reach 0.5 x 2 = 1.0, and z may lean by up to 0.3 x 2
    // = 0.6.
    m_noise->SetAmplitudeGain(2.0f);
    m_camera->transform()->SetRotation(Quaternion::identity()); // camera axes = world axes

    m_world.Step(DT);
    // With a frequency of zero the z noise does not change over time, so this first sample serves
    // as the reference for the 200 frames that follow.
    const float lean = Offset().z;
    // Both start beyond any offset the profile allows, so the first frame replaces them.
    float minX = 1e9f;
    float maxX = -1e9f;
    for (int frame = 0; frame < 200; ++frame)
    {
        m_world.Step(DT);
        const Vector3 offset = Offset();
        // Each octave gives amplitude x gain x [-1, 1].
        EXPECT_LE(std::fabs(offset.x), 1.0f + 1e-5f);
        EXPECT_EQ(0.0f, offset.y);
        EXPECT_FLOAT_EQ(lean, offset.z);
        minX = std::min(minX, offset.x);
        maxX = std::max(maxX, offset.x);
    }
    // A constant x would satisfy the limit inside the loop, so the spread over the 25 s has to be
    // checked separately.
    EXPECT_GT(maxX - minX, 0.2f); // it does sway
    EXPECT_LE(std::fabs(lean), 0.6f + 1e-5f);
}

TEST_F(CameraNoiseTest, PositionNoiseMovesAlongTheCamerasOwnAxes)
{
    NoiseProfile profile;
    profile.position = {NoiseOctave{Vector3(1.0f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f)}};
    m_noise->SetProfile(profile);
    // Yawed 90 degrees, the camera's right is world -z.
    m_camera->transform()->SetEulerAngles(Vector3(0, 90, 0));

    m_world.StepFrames(3, DT);
    const Vector3 offset = Offset();
    EXPECT_NEAR(0.0f, offset.x, 1e-5f);
    EXPECT_NEAR(0.0f, offset.y, 1e-5f);
    // The noise may have either sign, so only the size is checked. All of the local x sway must
    // land on world z, leaving world x and y at zero.
    EXPECT_GT(std::fabs(offset.z), 1e-4f);
}

TEST_F(CameraNoiseTest, TheSameSeedGivesTheSameSwayAndAnotherSeedAnother)
{
    // Repeats the fixture camera's pose and profile, so that the seed is what can make the sways
    // differ.
    auto addNoisy = [this](const char* name, uint32_t seed) {
        VirtualCamera* camera = AddCamera(name, 0, Vector3(1, 2, 3));
        camera->transform()->SetEulerAngles(Vector3(10, 20, 0));
        auto* noise = camera->gameObject()->AddComponent<CameraNoise>();
        noise->SetProfile(Sway());
        noise->SetSeed(seed);
        return camera;
    };
    // Both cameras are added before the first step, so all three noise clocks start together. One
    // added later would lag behind, and even an equal seed would then give a different sway.
    VirtualCamera* twin = addNoisy("Twin", 7);
    VirtualCamera* other = addNoisy("Other", 8);

    for (int frame = 0; frame < 4; ++frame)
    {
        m_world.Step(DT);
        // State carries the pose with noise applied, so cameras that are not driving the main
        // camera can be compared too.
        const engine::CameraState mine = m_camera->State();
        const engine::CameraState same = twin->State();
        EXPECT_EQ(mine.position.x, same.position.x);
        EXPECT_EQ(mine.position.y, same.position.y);
        EXPECT_EQ(mine.position.z, same.position.z);
        EXPECT_EQ(mine.rotation.w, same.rotation.w);
        EXPECT_GT((mine.position - other->State().position).magnitude(), 1e-4f);
    }
}

} // namespace
