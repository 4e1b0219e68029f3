/*
 * Checks how the game controller turns slow motion events and debug keys into changes of the
 * global time scale and physics step. The fixture installs a config with known values and adds the
 * controller to a world. Tests then send events, step the world frame by frame and read
 * engine::Time. The eases need stepped frames to move, so a test that reads a final value settles
 * first.
 */
#include "game/GrondalGameController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/ConfigParams.h"
#include "game/GameplayEvents.h"

#include <gtest/gtest.h>

using Grondal::Gameplay::GrondalGameController;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

struct RpgListener
{
    int count = 0;
    void OnStart() { ++count; }
};

class GrondalGameControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Built in code, so the tests need no content files. The ease lasts 0.5 s, and the slow
        // scale of 0.2 is the one the space key test expects.
        auto config = std::make_shared<ConfigParams>();
        config->SlowMoData.SmoothStep = 0.5f;
        config->SlowMoData.SlowTimeScale = 0.2f;
        config->SlowMoData.ExplosionSlowTimeScale = 0.35f;
        ConfigParams::SetInstance(config);
        m_object = engine::GameObject::Create("GameController");
        m_controller = m_object->AddComponent<GrondalGameController>();
    }
    void TearDown() override { ConfigParams::SetInstance(nullptr); }

    // Long enough for any ease: 0.5 s of scaled time at a scale of at least 0.2
    // is at most 2.5 s of real time.
    void Settle() { m_world.StepFrames(240, FRAME); }

    // Presses and releases a key over two frames. Each event is followed by its own step, so the
    // controller's update sees the key go down before it comes up.
    void PressKey(engine::KeyCode key)
    {
        engine::InputEvent event;
        event.key = key;
        event.type = engine::InputEvent::Type::KEY_DOWN;
        m_world.input().Inject(event);
        m_world.Step(FRAME);
        event.type = engine::InputEvent::Type::KEY_UP;
        m_world.input().Inject(event);
        m_world.Step(FRAME);
    }

    engine::World m_world;
    engine::GameObject* m_object = nullptr;
    GrondalGameController* m_controller = nullptr;
};

TEST_F(GrondalGameControllerTest, EasesIntoSlowMotionAndBackWithThePhysicsStep)
{
    GameplayEvents::SendSlowMoStart(0.2f);
    // 240 frames of 1/60 s are 4 s, well beyond the longest ease of 2.5 s.
    Settle();
    EXPECT_EQ(engine::Time::timeScale(), 0.2f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.004f); // 0.2 x 0.02

    GameplayEvents::SendSlowMoStop();
    Settle();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
}

TEST_F(GrondalGameControllerTest, TheFirstStartWinsAndTheFirstStopEndsItForEveryone)
{
    GameplayEvents::SendSlowMoStart(0.2f); // the rocket
    Settle();
    GameplayEvents::SendSlowMoStart(0.35f); // a fracture during the rocket's slow motion
    Settle();
    // The second start asked for 0.35, so a scale still at 0.2 shows that it was ignored while
    // slow motion was on.
    EXPECT_EQ(engine::Time::timeScale(), 0.2f);

    GameplayEvents::SendSlowMoStop(); // the rocket loop ends it
    Settle();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    // The fracture's own stop is ignored: nothing eases towards 1 again.
    engine::Time::SetTimeScale(0.5f);
    // If this stop were obeyed, the scale would leave 0.5 and reach 1 while settling.
    GameplayEvents::SendSlowMoStop();
    Settle();
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
}

TEST_F(GrondalGameControllerTest, AStopMidEaseEasesBackFromWhereItWas)
{
    GameplayEvents::SendSlowMoStart(0.2f);
    // Six frames are 0.1 s, a fraction of the 0.5 s ease, so the scale is caught between 1 and
    // 0.2. The two assertions confirm that before the stop is sent.
    m_world.StepFrames(6, FRAME);
    const float midway = engine::Time::timeScale();
    ASSERT_GT(midway, 0.2f);
    ASSERT_LT(midway, 1.0f);

    GameplayEvents::SendSlowMoStop();
    // Starting the comparison at the midway value also catches a jump down to 0.2 on the first
    // frame after the stop.
    float previous = midway;
    for (int i = 0; i < 120; ++i)
    {
        m_world.Step(FRAME);
        const float now = engine::Time::timeScale();
        EXPECT_GE(now, previous) << "frame " << i; // only ever towards 1, never further down
        previous = now;
    }
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(GrondalGameControllerTest, ZeroSmoothStepSwitchesOnTheNextUpdate)
{
    // Changes the shared config after the controller was created, so the controller has to read
    // the duration when slow motion starts and not keep an earlier copy.
    ConfigParams::Instance()->SlowMoData.SmoothStep = 0.0f;
    GameplayEvents::SendSlowMoStart(0.2f);
    m_world.Step(FRAME);
    EXPECT_EQ(engine::Time::timeScale(), 0.2f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.004f);
}

TEST_F(GrondalGameControllerTest, DebugKeyATriggersTheRocketLoop)
{
    RpgListener listener;
    GameplayEvents::StartRPGSequence.Add(&listener, &RpgListener::OnStart);
    m_world.Step(FRAME); // Start, then Update runs from this frame on
    PressKey(engine::KeyCode::A);
    GameplayEvents::StartRPGSequence.Remove(&listener, &RpgListener::OnStart);
    EXPECT_EQ(listener.count, 1);
}

TEST_F(GrondalGameControllerTest, DebugKeySpaceTogglesSlowMotion)
{
    m_world.Step(FRAME);
    PressKey(engine::KeyCode::SPACE);
    // The flag flips at once with the key, while the time scale still has to ease to its target.
    EXPECT_TRUE(m_controller->slowMoOn());
    Settle();
    EXPECT_EQ(engine::Time::timeScale(), 0.2f); // the asset's SlowTimeScale

    PressKey(engine::KeyCode::SPACE);
    EXPECT_FALSE(m_controller->slowMoOn());
    Settle();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(GrondalGameControllerTest, ARestartEndsSlowMotionLeftBehindByADeadSender)
{
    GameplayEvents::SendSlowMoStart(0.2f);
    Settle();
    // No stop is sent here: the restart event alone has to clear the flag and bring the scale back
    // to 1.
    GameplayEvents::SendRestartGameEvent();
    Settle();
    EXPECT_FALSE(m_controller->slowMoOn());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(GrondalGameControllerTest, ADisabledControllerHearsNothing)
{
    m_controller->SetEnabled(false);
    GameplayEvents::SendSlowMoStart(0.2f);
    Settle();
    EXPECT_FALSE(m_controller->slowMoOn());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Disabling removes the subscription itself, rather than leaving a handler that ignores the
    // event.
    EXPECT_TRUE(GameplayEvents::SlowMoStart.empty());
}

} // namespace
