/*
 * Checks how InputManager turns joystick changes into yaw steps and taps into aim points, and how
 * CrossHair turns an aim point into a throw order. The scene and the event recorder come from
 * HandsFixture. Tests call the control methods directly or tap the screen, let time pass for the
 * tweens, then compare the pivots' yaw and the recorded events. The order of calls matters:
 * steering needs ControlStart first, and aiming needs the ready-to-throw event.
 */
#include "game/aiming/InputManager.h"

#include "../giant/HandsFixture.h"
#include "engine/physics/Collider.h"
#include "game/aiming/CrossHair.h"

#include <gtest/gtest.h>

using Grondal::Gameplay::InputManager;
using namespace hands_test;

namespace {

class InputManagerTest : public HandsFixture
{
protected:
    void SetUp() override
    {
        HandsFixture::SetUp();
        m_input = engine::GameObject::Find("InputManager")->GetComponent<InputManager>();
    }

public:
    // Handler for CameraIdle that samples isInputOn() at the moment of the event. It is public
    // because a test body, being in a derived class, could not otherwise take its address through
    // InputManagerTest. Nothing is written until a test sets the pointer.
    void NoteIdle()
    {
        if (m_inputDuringIdle != nullptr)
            *m_inputDuringIdle = m_input->isInputOn();
    }

protected:
    float Yaw(engine::Transform* t) const { return t->localEulerAngles().y; }
    InputManager* m_input = nullptr;
    bool* m_inputDuringIdle = nullptr;
};

struct SteerCase
{
    const char* name;
    engine::Vector2 first;
    engine::Vector2 second;
    // What the second change raises, and the yaw it adds (InputOffset.x = 10).
    const char* event;
    // Relative to the yaw after the first change, in degrees; negative is to the left.
    float addedYaw;
};

class SteeringTest : public InputManagerTest, public ::testing::WithParamInterface<SteerCase>
{
};

// The first change only sets the joystick's starting direction. Its tweens are left to finish and
// its events are cleared, so what is measured afterwards belongs to the second change alone.
TEST_P(SteeringTest, EachChangeOfTheJoystickIsOneYawStep)
{
    const SteerCase& c = GetParam();
    m_input->ControlStart();
    m_input->ControlChanged(c.first);
    Seconds(0.5f); // both tweens done
    const float before = Yaw(m_input->pivot());
    m_recorder->Clear();

    m_input->ControlChanged(c.second);
    ASSERT_FALSE(m_recorder->events.empty());
    EXPECT_EQ(c.event, m_recorder->events.front());
    Seconds(0.5f);
    // DeltaAngle gives the signed turn, so a step to the left compares as -10 whichever way the
    // yaw itself is expressed.
    EXPECT_NEAR(c.addedYaw, engine::Mathf::DeltaAngle(before, Yaw(m_input->pivot())), 1e-3f);
    EXPECT_NEAR(Yaw(m_input->pivot()), Yaw(m_input->handPivot()), 1e-3f); // the hands followed
}

// The step depends on the sign of x, not its size: -0.5 turns a full -10. Going straight up has x
// = 0, so the camera event comes with no turn. Moving further in the same direction is no change
// of direction, so it raises CameraIdle and adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Joystick, SteeringTest,
    ::testing::Values(SteerCase{"RightToUp", {1, 0}, {0, 1}, "CameraMove", 0.0f},
                      SteerCase{"UpToRight", {0, 1}, {1, 0}, "CameraMove", 10.0f},
                      SteerCase{"UpToLeft", {0, 1}, {-0.5f, 0}, "CameraMove", -10.0f},
                      SteerCase{"FurtherAlongTheSameDirection", {0.5f, 0}, {0.9f, 0}, "CameraIdle", 0.0f},
                      SteerCase{"DiagonalToHalfRight", {0.3f, 0.3f}, {0.5f, 0}, "CameraMove", 10.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Whole swipes, press to release: the joystick never reports its return to
// zero, only ControlStop, yet every swipe turns one step (InputOffset.x = 10).
struct SwipeCase
{
    const char* name;
    std::vector<float> swipes; // the x of each swipe's output
    float yaw;
};

class SwipeTest : public InputManagerTest, public ::testing::WithParamInterface<SwipeCase>
{
};

TEST_P(SwipeTest, EverySwipeTurnsOneStep)
{
    for (const float x : GetParam().swipes)
    {
        m_input->ControlStart();
        m_input->ControlChanged(engine::Vector2(x, 0.0f));
        m_input->ControlStop();
        // Lets both tweens finish, so the next swipe starts from a settled yaw.
        Seconds(0.5f);
    }
    EXPECT_NEAR(GetParam().yaw, engine::Mathf::DeltaAngle(0.0f, Yaw(m_input->pivot())), 1e-3f);
    EXPECT_NEAR(Yaw(m_input->pivot()), Yaw(m_input->handPivot()), 1e-3f);
}

// Steps add up by sign alone: LeftRightRight is -10 + 10 + 10 = 10, with the 0.7 counting as a
// full step.
INSTANTIATE_TEST_SUITE_P(Joystick, SwipeTest,
                         ::testing::Values(SwipeCase{"ThreeToTheRight", {1.0f, 1.0f, 1.0f}, 30.0f},
                                           SwipeCase{"TwoToTheLeft", {-0.6f, -1.0f}, -20.0f},
                                           SwipeCase{"RightThenLeft", {1.0f, -1.0f}, 0.0f},
                                           SwipeCase{"LeftRightRight", {-1.0f, 1.0f, 0.7f}, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// InputData.TurnSpeed: a joystick held off-centre keeps turning the view at
// that speed times its output's x; 0 keeps the one step per change.
struct TurnCase
{
    const char* name;
    float turnSpeed; // degrees per second
    float x;
    float seconds;
    float yaw;
};

class TurnSpeedTest : public InputManagerTest, public ::testing::WithParamInterface<TurnCase>
{
};

TEST_P(TurnSpeedTest, AHeldJoystickTurnsAtTheSpeedTimesItsOutput)
{
    const TurnCase& c = GetParam();
    // Set on the shared config before the press, so the whole hold runs at this speed.
    ConfigParams::Instance()->InputData.TurnSpeed = c.turnSpeed;
    m_input->ControlStart();
    m_input->ControlChanged(engine::Vector2(c.x, 0.3f));
    Seconds(c.seconds);
    EXPECT_NEAR(c.yaw, engine::Mathf::DeltaAngle(0.0f, Yaw(m_input->pivot())), 0.5f);
    m_input->ControlStop();
    // Waits as long again as the hold. If the turn went on after the release, the first case would
    // reach 120 degrees instead of staying at 60.
    Seconds(c.seconds);
    // Released, it stops there and the hands catch up.
    EXPECT_NEAR(c.yaw, engine::Mathf::DeltaAngle(0.0f, Yaw(m_input->pivot())), 0.5f);
    EXPECT_NEAR(Yaw(m_input->pivot()), Yaw(m_input->handPivot()), 1e-2f);
    EXPECT_EQ("CameraMove", m_recorder->events.front());
    EXPECT_EQ("CameraIdle", m_recorder->events.back());
}

INSTANTIATE_TEST_SUITE_P(Joystick, TurnSpeedTest,
                         ::testing::Values(TurnCase{"FullRightForASecond", 60.0f, 1.0f, 1.0f, 60.0f},
                                           TurnCase{"HalfRightForASecond", 60.0f, 0.5f, 1.0f, 30.0f},
                                           TurnCase{"FullLeftForHalfASecond", 60.0f, -1.0f, 0.5f, -30.0f},
                                           TurnCase{"SteppedWithoutTurnSpeed", 0.0f, 1.0f, 1.0f, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputManagerTest, SteeringWithoutAPressRaisesIdleAndTurnsNothing)
{
    // ControlStart is left out on purpose: the change still raises an event, but no tween may
    // start.
    m_input->ControlChanged(engine::Vector2(1.0f, 0.0f));
    EXPECT_EQ((std::vector<std::string>{"CameraIdle"}), m_recorder->events);
    Seconds(0.5f);
    EXPECT_NEAR(0.0f, Yaw(m_input->pivot()), 1e-3f);
}

TEST_F(InputManagerTest, TheHandPivotFollowsLaterAndThePivotTweenEndsInIdle)
{
    m_input->ControlStart();
    m_input->ControlChanged(engine::Vector2(1.0f, 0.0f));
    Seconds(0.22f); // pivot done (0.2 s), hands half way (0.4 s)
    EXPECT_NEAR(10.0f, Yaw(m_input->pivot()), 1e-3f);
    EXPECT_LT(Yaw(m_input->handPivot()), 9.0f);
    // CameraIdle comes when the pivot's own tween ends, although the hands are still turning.
    EXPECT_EQ((std::vector<std::string>{"CameraMove", "CameraIdle"}), m_recorder->events);
}

TEST_F(InputManagerTest, ReleasingRaisesIdleOnceBeforeInputIsOff)
{
    m_input->ControlStart();
    bool inputOnDuringIdle = false;
    GameplayEvents::CameraIdle.Subscribe(static_cast<InputManagerTest*>(this), &InputManagerTest::NoteIdle);
    // The handler writes through this pointer to a local, so it is unsubscribed before the test
    // ends.
    m_inputDuringIdle = &inputOnDuringIdle;
    m_input->ControlStop();
    GameplayEvents::CameraIdle.Unsubscribe(static_cast<InputManagerTest*>(this), &InputManagerTest::NoteIdle);
    EXPECT_EQ(1u, m_recorder->Count("CameraIdle"));
    // Listeners of the release still see input as on; it goes off only after they have run.
    EXPECT_TRUE(inputOnDuringIdle);
    EXPECT_FALSE(m_input->isInputOn());
}

TEST_F(InputManagerTest, ATapBeforeReadyToThrowDoesNothing)
{
    TapWorld(engine::Vector3(0.0f, 0.0f, 30.0f));
    EXPECT_EQ(0u, m_recorder->Count("TargetObtained"));
}

TEST_F(InputManagerTest, ATapIntoTheSkyKeepsWaitingAndTheNextHitAims)
{
    engine::LogCapture log;
    GameplayEvents::SendReadyToThrow();
    Tap(engine::Vector2(640.0f, 715.0f)); // top of the screen: sky
    EXPECT_EQ(0u, m_recorder->Count("TargetObtained"));
    // A tap that hits nothing does not use up the selection, so the player can simply tap again.
    EXPECT_TRUE(m_input->objectSelected());

    TapWorld(engine::Vector3(6.0f, 0.0f, 30.0f)); // beside the soldier
    ASSERT_EQ(1u, m_recorder->targets.size());
    EXPECT_NEAR(30.0f, m_recorder->targets[0].z, 0.05f);
    EXPECT_NEAR(0.0f, m_recorder->targets[0].y, 0.05f);
    // The point sent with the event and the one the manager keeps must be the same.
    EXPECT_EQ(m_recorder->targets[0], m_input->GetMouseHitPosition());
    EXPECT_TRUE(log.Contains("Ground"));
    // The crosshair was armed, so the aim ordered the throw; no more taps count.
    EXPECT_EQ(1u, m_recorder->Count("ThrowObject"));
    EXPECT_FALSE(m_input->objectSelected());
    TapWorld(engine::Vector3(-6.0f, 0.0f, 30.0f));
    EXPECT_EQ(1u, m_recorder->Count("TargetObtained"));
}

TEST_F(InputManagerTest, PressingAPropWhileAimingSelectsItWithoutAiming)
{
    GameplayEvents::SendReadyToThrow();
    // The tap lands on a prop rather than the ground, so it counts as a new selection even though
    // an aim is awaited.
    TapWorld(m_barrel->transform()->position());
    EXPECT_EQ(1u, m_recorder->Count("ObjectSelected"));
    EXPECT_EQ(0u, m_recorder->Count("TargetObtained"));
    EXPECT_EQ(0u, m_recorder->Count("ThrowObject"));
}

class CrossHairTest : public InputManagerTest
{
protected:
    void SetUp() override
    {
        // The base has to run first, as it sets up the scene in which the crosshair is looked up.
        InputManagerTest::SetUp();
        m_crossHair = engine::GameObject::Find("CrossHair")->GetComponent<Grondal::Gameplay::CrossHair>();
    }
    Grondal::Gameplay::CrossHair* m_crossHair = nullptr;
};

TEST_F(CrossHairTest, StartsHiddenWithItsColliderOff)
{
    EXPECT_FALSE(m_crossHair->crossHairObject()->activeSelf());
    EXPECT_FALSE(m_crossHair->GetComponent<engine::Collider>()->enabled());
    EXPECT_FALSE(m_crossHair->readyToThrow());
}

TEST_F(CrossHairTest, AnAimPointPlacesAFlatMarkerTurnedToTheCameraAndOrdersTheThrowOnlyWhenArmed)
{
    const engine::Vector3 point(6.0f, 0.0f, 20.0f);
    // Not armed yet: the marker is placed and shown, but no throw is ordered.
    GameplayEvents::SendTargetObtained(point);
    EXPECT_EQ(point, m_crossHair->transform()->position());
    engine::Transform* marker = m_crossHair->crossHairObject()->transform();
    EXPECT_TRUE(marker->gameObject()->activeSelf());
    // An x of 90 lays the marker flat. The expected yaw is 180 + 16.7, about 196.7 degrees.
    const engine::Vector3 euler = marker->localEulerAngles();
    EXPECT_NEAR(90.0f, euler.x, 1e-2f);
    // Looking from (6, 0, 20) back at the camera near (0, 8, 0): yaw 180 + atan(6/20).
    EXPECT_NEAR(180.0f + engine::Mathf::Atan(6.0f / 20.0f) * engine::Mathf::Rad2Deg, euler.y, 0.1f);
    EXPECT_EQ(0u, m_recorder->Count("ThrowObject"));

    // The same point is sent again after arming, so the throw order can only come from the armed
    // state. Its destination is the crosshair's own transform, not a copy of the point.
    GameplayEvents::SendReadyToThrow();
    GameplayEvents::SendTargetObtained(point);
    ASSERT_EQ(1u, m_recorder->throwDestinations.size());
    EXPECT_EQ(m_crossHair->transform(), m_recorder->throwDestinations[0]);

    // A hit ends the aim: the crosshair is disarmed and its marker hidden until the next one.
    GameplayEvents::SendThrowObjectHitTarget(nullptr, "Enemy");
    EXPECT_FALSE(m_crossHair->readyToThrow());
    EXPECT_FALSE(marker->gameObject()->activeSelf());
}

} // namespace
