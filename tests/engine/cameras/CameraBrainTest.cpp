/*
 * Checks how the camera brain picks a virtual camera and carries its pose and field of view to the
 * main camera. Among enabled cameras the highest priority wins, and a change of winner starts a
 * blend, or a cut when the blend time is zero or nothing was live before. The fixture supplies the
 * world, the brain, the main camera's object and a record of finished blends. Results change when
 * the world steps, so tests alter cameras, step a known number of frames and compare positions.
 * The frame that switches still shows the old view; the blend advances from the next one.
 */
#include "CameraTestHelpers.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cameratest::DT;
using engine::Ease;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using engine::VirtualCamera;

// Adds a blend with easy numbers to the shared fixture. The default 0.5 s over four frames means
// DT is 0.125 s, so a move of 8 units goes 2 units a frame.
class CameraBrain : public cameratest::CameraTest
{
protected:
    // Half a second of linear blend: four frames of DT, a quarter each.
    void UseLinearBlend(float seconds = 0.5f)
    {
        m_brain->SetDefaultBlendTime(seconds);
        m_brain->SetBlendEase(Ease::LINEAR);
    }
};

TEST_F(CameraBrain, TheHighestPriorityWinsAndTheFirstPickIsACut)
{
    AddCamera("Low", 5, Vector3(1, 0, 0));
    // Added between the other two, so neither the first nor the last camera added could win by its
    // place in the order.
    VirtualCamera* high = AddCamera("High", 20, Vector3(2, 0, 0));
    AddCamera("Mid", 10, Vector3(3, 0, 0));
    high->transform()->SetEulerAngles(Vector3(10, 30, 0));
    high->SetFieldOfView(45.0f);

    m_world.Step(DT);

    EXPECT_EQ(high, m_brain->activeVirtualCamera());
    EXPECT_EQ(Vector3(2, 0, 0), MainPosition());
    EXPECT_TRUE(Quaternion::Euler(10, 30, 0) == m_main->transform()->rotation());
    EXPECT_FLOAT_EQ(45.0f, m_brain->fieldOfView());
    EXPECT_FALSE(m_brain->isBlending());
    // A cut is reported as a finished blend too, which is why later tests clear this list after
    // their first step.
    EXPECT_EQ((std::vector<std::string>{"High"}), m_finished.names);
}

TEST_F(CameraBrain, APriorityTieGoesToTheCameraEnabledLast)
{
    // Without blending, the main camera's position shows the chosen camera in the very frame it is
    // chosen.
    m_brain->SetDefaultBlendTime(0.0f);
    VirtualCamera* first = AddCamera("First", 10, Vector3(1, 0, 0));
    VirtualCamera* second = AddCamera("Second", 10, Vector3(2, 0, 0));
    m_world.Step(DT);
    EXPECT_EQ(second, m_brain->activeVirtualCamera());

    // Off and on again makes First the one enabled last, though it was created earlier and no
    // frame ran in between.
    first->SetEnabled(false);
    first->SetEnabled(true);
    m_world.Step(DT);
    EXPECT_EQ(first, m_brain->activeVirtualCamera());
    EXPECT_EQ(Vector3(1, 0, 0), MainPosition());
}

TEST_F(CameraBrain, ARaisedPriorityBlendsOverTheBlendTimeAndRaisesBlendFinishedOnce)
{
    UseLinearBlend();
    VirtualCamera* a = AddCamera("A", 10, Vector3(0, 0, 0));
    a->SetFieldOfView(40.0f);
    VirtualCamera* b = AddCamera("B", 5, Vector3(8, 0, 0));
    b->transform()->SetEulerAngles(Vector3(0, 90, 0));
    b->SetFieldOfView(80.0f);
    m_world.Step(DT);
    ASSERT_EQ(a, m_brain->activeVirtualCamera());
    // Drops the report of the first cut to A, leaving the list to B's blend.
    m_finished.names.clear();

    b->SetPriority(20);
    // The switching frame still shows A; each later frame adds a quarter.
    const float expectedX[] = {0.0f, 2.0f, 4.0f, 6.0f};
    for (int frame = 0; frame < 4; ++frame)
    {
        m_world.Step(DT);
        EXPECT_EQ(b, m_brain->activeVirtualCamera());
        EXPECT_TRUE(m_brain->isBlending()) << "frame " << frame;
        EXPECT_FLOAT_EQ(expectedX[frame], MainPosition().x) << "frame " << frame;
        if (frame == 2)
        {
            // Halfway: yaw 45 of 90, field of view 60 between 40 and 80.
            EXPECT_NEAR(45.0f, m_main->transform()->eulerAngles().y, 1e-3f);
            EXPECT_FLOAT_EQ(60.0f, m_brain->fieldOfView());
        }
    }
    // Four steps bring the blend to three quarters, so nothing may be reported yet.
    EXPECT_TRUE(m_finished.names.empty());

    // The fifth step after the priority change completes the last quarter, and B is reported in
    // that same frame.
    m_world.Step(DT);
    EXPECT_FALSE(m_brain->isBlending());
    EXPECT_EQ(Vector3(8, 0, 0), MainPosition());
    EXPECT_FLOAT_EQ(80.0f, m_brain->fieldOfView());
    EXPECT_EQ((std::vector<std::string>{"B"}), m_finished.names);

    // Staying on B must not report it again.
    m_world.StepFrames(3, DT);
    EXPECT_EQ(1u, m_finished.names.size());
}

TEST_F(CameraBrain, TheFieldOfViewReachesTheCameraOnTheBrainsObject)
{
    UseLinearBlend();
    // A real Camera on the brain's own object; the brain has to write the blended field of view
    // into it, not just keep the value for itself.
    auto* lens = m_main->AddComponent<engine::Camera>();
    VirtualCamera* wide = AddCamera("Wide", 10, Vector3(0, 0, 0));
    wide->SetFieldOfView(90.0f);
    VirtualCamera* narrow = AddCamera("Narrow", 5, Vector3(0, 0, 0));
    narrow->SetFieldOfView(30.0f);
    m_world.Step(DT);
    EXPECT_FLOAT_EQ(90.0f, lens->fieldOfView());

    narrow->SetPriority(20);
    m_world.StepFrames(2, DT); // the switch, then a quarter: 90 - 60 / 4
    EXPECT_FLOAT_EQ(75.0f, lens->fieldOfView());
}

TEST_F(CameraBrain, AZeroBlendTimeCuts)
{
    m_brain->SetDefaultBlendTime(0.0f);
    AddCamera("A", 10, Vector3(0, 0, 0));
    VirtualCamera* b = AddCamera("B", 5, Vector3(8, 0, 0));
    m_world.Step(DT);
    m_finished.names.clear();

    b->SetPriority(20);
    m_world.Step(DT);

    EXPECT_EQ(b, m_brain->activeVirtualCamera());
    EXPECT_FALSE(m_brain->isBlending());
    EXPECT_EQ(Vector3(8, 0, 0), MainPosition());
    // A cut that replaces a live camera is reported as well, in the frame it happens.
    EXPECT_EQ((std::vector<std::string>{"B"}), m_finished.names);
}

TEST_F(CameraBrain, TheBlendEaseShapesTheBlend)
{
    struct Case
    {
        Ease ease;
        float halfwayX; // 8 x ease(0.5)
    };
    const Case cases[] = {
        {Ease::LINEAR, 4.0f},   // 0.5
        {Ease::IN_QUAD, 2.0f},  // 0.5^2 = 0.25
        {Ease::OUT_QUAD, 6.0f}, // 1 - 0.5^2 = 0.75
        {Ease::UNSET, 6.0f},    // the default ease, OutQuad
    };
    for (const Case& c : cases)
    {
        VirtualCamera* a = AddCamera("A", 10, Vector3(0, 0, 0));
        VirtualCamera* b = AddCamera("B", 5, Vector3(8, 0, 0));
        // Zero while A is picked, so every case begins settled on A instead of blending from the
        // pose the case before left behind. The real blend time is set after that step.
        m_brain->SetDefaultBlendTime(0.0f);
        m_world.Step(DT);
        m_brain->SetDefaultBlendTime(0.5f);
        m_brain->SetBlendEase(c.ease);
        b->SetPriority(20);
        // Two quarters put the blend at 0.5, so x is 8 * ease(0.5): InQuad gives 8 * 0.25 = 2.
        m_world.StepFrames(3, DT); // the switch, then two quarters
        EXPECT_FLOAT_EQ(c.halfwayX, MainPosition().x) << engine::EaseName(c.ease);
        // Removed at once, so the next case's pair has no leftover camera competing by priority.
        engine::Object::DestroyImmediate(a->gameObject());
        engine::Object::DestroyImmediate(b->gameObject());
    }
}

TEST_F(CameraBrain, RunsAfterLateUpdateSoALateMoveShowsInTheSameFrame)
{
    VirtualCamera* camera = AddCamera("Follower", 10, Vector3(0, 0, 0));
    auto* mover = camera->gameObject()->AddComponent<cameratest::FrameHook>();
    // The move happens in late update. A brain that ran before it would show x 0 and then 1, one
    // frame behind the 1 and 2 expected below.
    mover->onLateUpdate = [camera] {
        camera->transform()->Translate(Vector3(1, 0, 0), engine::Space::WORLD);
    };

    m_world.Step(DT);
    EXPECT_EQ(Vector3(1, 0, 0), MainPosition());
    m_world.Step(DT);
    EXPECT_EQ(Vector3(2, 0, 0), MainPosition());
}

TEST_F(CameraBrain, DisabledVirtualCamerasAreIgnored)
{
    m_brain->SetDefaultBlendTime(0.0f);
    // Both higher priorities are ruled out in different ways, this one by its component and the
    // next by its object, which leaves the camera with priority 1.
    VirtualCamera* disabled = AddCamera("Disabled", 50, Vector3(5, 0, 0));
    disabled->SetEnabled(false);
    VirtualCamera* inactive = AddCamera("Inactive", 40, Vector3(4, 0, 0));
    inactive->gameObject()->SetActive(false);
    VirtualCamera* shown = AddCamera("Shown", 1, Vector3(1, 0, 0));

    m_world.Step(DT);
    EXPECT_EQ(shown, m_brain->activeVirtualCamera());
    EXPECT_EQ(Vector3(1, 0, 0), MainPosition());

    inactive->gameObject()->SetActive(true);
    m_world.Step(DT);
    // Priority 40 wins as soon as its object is active again, while the camera with 50 is still
    // disabled and still ignored.
    EXPECT_EQ(inactive, m_brain->activeVirtualCamera());
}

TEST_F(CameraBrain, WithNoVirtualCameraTheMainCameraIsLeftAlone)
{
    m_main->transform()->SetPosition(Vector3(1, 2, 3));
    m_main->transform()->SetEulerAngles(Vector3(0, 30, 0));
    const Quaternion rotation = m_main->transform()->rotation();

    // With nothing to choose, the brain must not write any pose, so the one set by hand survives
    // several frames and no blend is reported.
    m_world.StepFrames(3, DT);

    EXPECT_EQ(nullptr, m_brain->activeVirtualCamera());
    EXPECT_EQ(Vector3(1, 2, 3), MainPosition());
    EXPECT_TRUE(rotation == m_main->transform()->rotation());
    EXPECT_TRUE(m_finished.names.empty());
}

TEST_F(CameraBrain, WhenTheLastCameraGoesTheMainCameraStaysWhereItWas)
{
    VirtualCamera* only = AddCamera("Only", 10, Vector3(4, 0, 0));
    m_world.Step(DT);
    only->gameObject()->SetActive(false);
    m_main->transform()->SetPosition(Vector3(0, 9, 0)); // another script may now move it

    m_world.Step(DT);
    EXPECT_EQ(nullptr, m_brain->activeVirtualCamera());
    // The brain neither holds the last view at (4, 0, 0) nor pulls the camera back to it.
    EXPECT_EQ(Vector3(0, 9, 0), MainPosition());
}

TEST_F(CameraBrain, ADestroyedLiveCameraFallsBackToTheNextWithABlend)
{
    UseLinearBlend();
    VirtualCamera* live = AddCamera("Live", 20, Vector3(0, 0, 0));
    VirtualCamera* next = AddCamera("Next", 10, Vector3(8, 0, 0));
    m_world.Step(DT);
    m_finished.names.clear();

    engine::Object::Destroy(live->gameObject());
    m_world.Step(DT); // destruction comes at the end of this frame
    EXPECT_EQ(Vector3(0, 0, 0), MainPosition());

    // The switching frame. Live no longer exists, so the blend has to start from a pose the brain
    // kept.
    m_world.Step(DT);
    EXPECT_EQ(next, m_brain->activeVirtualCamera());
    EXPECT_TRUE(m_brain->isBlending());
    EXPECT_EQ(Vector3(0, 0, 0), MainPosition()); // from the destroyed camera's last pose
    m_world.Step(DT);
    EXPECT_FLOAT_EQ(2.0f, MainPosition().x);
    // The remaining three quarters of the way to x 8.
    m_world.StepFrames(3, DT);
    EXPECT_EQ(Vector3(8, 0, 0), MainPosition());
    EXPECT_EQ((std::vector<std::string>{"Next"}), m_finished.names);
}

TEST_F(CameraBrain, TheBlendFollowsAPreviousCameraThatStaysEnabled)
{
    UseLinearBlend();
    VirtualCamera* a = AddCamera("A", 10, Vector3(0, 0, 0));
    VirtualCamera* b = AddCamera("B", 5, Vector3(8, 0, 0));
    m_world.Step(DT);
    b->SetPriority(20);
    m_world.Step(DT);

    // A is moved after the blend has begun. Had the start been frozen at A's old place, the next
    // frame would show 8 / 4 = 2.
    a->transform()->SetPosition(Vector3(-4, 0, 0));
    m_world.Step(DT);
    // A quarter of the way from where A is now: -4 + 12 / 4.
    EXPECT_FLOAT_EQ(-1.0f, MainPosition().x);
}

TEST_F(CameraBrain, ABlendCutShortStartsFromThePoseOnScreenAndReportsOnlyTheLastCamera)
{
    UseLinearBlend();
    AddCamera("A", 10, Vector3(0, 0, 0));
    VirtualCamera* b = AddCamera("B", 5, Vector3(8, 0, 0));
    // Placed at x 4, the same x the first blend has reached when it is cut short. A new blend that
    // started from A or B would shift x; one that starts from the screen changes y alone.
    VirtualCamera* c = AddCamera("C", 5, Vector3(4, 8, 0));
    m_world.Step(DT);
    m_finished.names.clear();
    b->SetPriority(20);
    m_world.StepFrames(3, DT); // halfway to B: x 4

    c->SetPriority(30);
    m_world.Step(DT);
    EXPECT_EQ(c, m_brain->activeVirtualCamera());
    EXPECT_EQ(Vector3(4, 0, 0), MainPosition());
    m_world.Step(DT);
    EXPECT_EQ(Vector3(4, 2, 0), MainPosition()); // a quarter of the way from (4, 0) to (4, 8)
    m_world.StepFrames(3, DT);
    EXPECT_EQ(Vector3(4, 8, 0), MainPosition());
    // B's blend never reached its end, so B is not reported.
    EXPECT_EQ((std::vector<std::string>{"C"}), m_finished.names);
}

TEST_F(CameraBrain, BlendsRunInScaledTimeUnlessTheBrainIgnoresTheTimeScale)
{
    struct Case
    {
        bool ignoreTimeScale;
        float xAfterFiveFrames;
    };
    const Case cases[] = {
        {false, 0.0f}, // time scale 0: the blend holds at its start
        {true, 8.0f},  // real time: done after the switch and four quarters
    };
    for (const Case& c : cases)
    {
        VirtualCamera* a = AddCamera("A", 10, Vector3(0, 0, 0));
        VirtualCamera* b = AddCamera("B", 5, Vector3(8, 0, 0));
        // A is picked by a cut at normal time scale; the half-second blend and the frozen clock
        // come after it is settled.
        m_brain->SetDefaultBlendTime(0.0f);
        m_world.Step(DT);
        UseLinearBlend();
        m_brain->SetIgnoreTimeScale(c.ignoreTimeScale);
        engine::Time::SetTimeScale(0.0f);
        b->SetPriority(20);
        m_world.StepFrames(5, DT);
        EXPECT_FLOAT_EQ(c.xAfterFiveFrames, MainPosition().x) << c.ignoreTimeScale;
        // Restored before the next case, whose first step should run at normal speed.
        engine::Time::SetTimeScale(1.0f);
        engine::Object::DestroyImmediate(a->gameObject());
        engine::Object::DestroyImmediate(b->gameObject());
    }
}

TEST_F(CameraBrain, ADisabledBrainStopsDrivingAndCutsWhenEnabledAgain)
{
    UseLinearBlend();
    VirtualCamera* a = AddCamera("A", 10, Vector3(0, 0, 0));
    m_world.Step(DT);
    m_brain->SetEnabled(false);
    a->transform()->SetPosition(Vector3(3, 0, 0));
    m_world.Step(DT);
    // Disabling also lets go of the chosen camera, and the main camera stays where it last was
    // although A has moved.
    EXPECT_EQ(nullptr, m_brain->activeVirtualCamera());
    EXPECT_EQ(Vector3(0, 0, 0), MainPosition());

    m_brain->SetEnabled(true);
    m_world.Step(DT);
    // Having let go of A, the brain treats it as a first pick and jumps to its new place despite
    // the half-second blend time.
    EXPECT_FALSE(m_brain->isBlending());
    EXPECT_EQ(Vector3(3, 0, 0), MainPosition());
}

TEST_F(CameraBrain, ShakingARigMovesItsChildVirtualCameraAndSoTheMainCamera)
{
    GameObject* rig = GameObject::Create("Rig");
    rig->transform()->SetPosition(Vector3(0, 2, 0));
    VirtualCamera* camera = AddCamera("View", 10, Vector3(0, 0, 0), rig->transform());
    // The rig at (0, 2, 0) is not rotated, so the offsets simply add up to the world position in
    // rest.
    camera->transform()->SetLocalPosition(Vector3(0, 1, -5));
    const Vector3 rest(0, 3, -5);

    // Half a second is four frames, so the three frames of the loop below all fall inside the
    // shake.
    engine::Tweens::ShakePosition(rig->transform(), 0.5f);
    bool moved = false;
    for (int frame = 0; frame < 3; ++frame)
    {
        m_world.Step(DT);
        // The view follows the shaken rig exactly, the same frame.
        EXPECT_EQ(camera->transform()->position(), MainPosition());
        // Remembers whether any frame left the resting place, since the shake's offset in a single
        // frame isn't known beforehand.
        moved = moved || !(MainPosition() == rest);
    }
    EXPECT_TRUE(moved);
    // The shake moves the rig alone; the camera's place relative to it is untouched.
    EXPECT_EQ(Vector3(0, 1, -5), camera->transform()->localPosition());

    // Seven frames in all, 0.875 s, well past the end of the shake.
    m_world.StepFrames(4, DT); // the shake ends exactly at rest
    EXPECT_EQ(rest, MainPosition());
}

} // namespace
