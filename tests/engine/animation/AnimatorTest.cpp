#include "engine/animation/Animator.h"

#include "engine/animation/AnimationEvents.h"
#include "engine/content/ContentDatabase.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Animator;

// Records the animation events it receives.
class EventLog : public engine::Behaviour
{
public:
    void ThrowObject() { calls.push_back("ThrowObject"); }
    void Landed(const std::string& where) { calls.push_back("Landed " + where); }
    void Tick(int32_t value) { calls.push_back("Tick " + std::to_string(value)); }

    std::vector<std::string> calls;
};

ENGINE_REGISTER_ANIMATION_EVENT(EventLog, ThrowObject);
ENGINE_REGISTER_ANIMATION_EVENT(EventLog, Landed);
ENGINE_REGISTER_ANIMATION_EVENT(EventLog, Tick);

// Plays another state from inside an event.
class Redirector : public engine::Behaviour
{
public:
    void ThrowObject() { GetComponent<Animator>()->Play("Idle"); }
};

ENGINE_REGISTER_ANIMATION_EVENT(Redirector, ThrowObject);

// 1/8 s is exact in binary, so state times add up without rounding.
constexpr float DT = 0.125f;

// The fixture controller (tests/fixtures/animation/resources/Animators/Hand.json):
//   Idle  1 s loop, root localPosition y 0 -> 1 (default state)
//   Throw 0.5 s, Finger yaw 0 -> 90; events ThrowObject at 0.25, Landed("ground") at 0.5
//   Wave  0.5 s loop at speed 2; event Tick(7) at 0.125
//   Grow  1 s, Finger scale y curve 1 -> 3
class AnimatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_world.SetContent(std::make_unique<engine::ContentDatabase>(GRONDAL_FIXTURES_DIR "/animation"));
        m_hand = engine::GameObject::Create("Hand");
        m_finger = engine::GameObject::Create("Finger", m_hand->transform());
        m_events = m_hand->AddComponent<EventLog>();
        m_animator = m_hand->AddComponent<Animator>();
        m_animator->SetController(engine::Resources::Load<engine::AnimatorController>("Animators/Hand"));
    }

    engine::World m_world;
    engine::GameObject* m_hand = nullptr;
    engine::GameObject* m_finger = nullptr;
    EventLog* m_events = nullptr;
    Animator* m_animator = nullptr;
};

TEST_F(AnimatorTest, EntersTheDefaultStateAndMovesTheTrackedObjects)
{
    EXPECT_EQ(m_animator->currentStateName(), "Idle");
    m_world.StepFrames(4, DT);
    // Half of Idle's second: y halfway from 0 to 1.
    EXPECT_FLOAT_EQ(m_hand->transform()->localPosition().y, 0.5f);
    EXPECT_FLOAT_EQ(m_animator->normalizedTime(), 0.5f);

    ASSERT_TRUE(m_animator->Play("Throw"));
    m_world.StepFrames(2, DT);
    // A quarter second into Throw: the finger has turned half of 90 degrees.
    EXPECT_NEAR(m_finger->transform()->localEulerAngles().y, 45.0f, 1e-3f);
}

TEST_F(AnimatorTest, FinishesAfterTheStateLength)
{
    m_animator->Play("Throw");
    int finished = 0;
    m_animator->NotifyWhenFinished([&] { ++finished; });
    m_world.StepFrames(3, DT);
    EXPECT_EQ(finished, 0);
    // 4 x 1/8 s = Throw's 0.5 s.
    m_world.Step(DT);
    EXPECT_EQ(finished, 1);
    m_world.StepFrames(8, DT);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(m_animator->hasPendingNotification());
    // A finished clip without loop holds its last pose.
    EXPECT_NEAR(m_finger->transform()->localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_GT(m_animator->normalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, ALoopingStateFinishesAfterItsFirstPass)
{
    // Wave: 0.5 s at speed 2, one pass per 1/4 s.
    m_animator->Play("Wave");
    int finished = 0;
    m_animator->NotifyWhenFinished([&] { ++finished; });
    m_world.Step(DT);
    EXPECT_EQ(finished, 0);
    m_world.Step(DT);
    EXPECT_EQ(finished, 1);
    m_world.StepFrames(8, DT);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(m_animator->currentStateName(), "Wave");
}

TEST_F(AnimatorTest, PlayingThePlayingStateRestartsIt)
{
    m_animator->Play("Throw");
    m_world.StepFrames(3, DT);
    EXPECT_FLOAT_EQ(m_animator->normalizedTime(), 0.75f);
    int finished = 0;
    ASSERT_TRUE(m_animator->Play("Throw"));
    m_animator->NotifyWhenFinished([&] { ++finished; });
    EXPECT_FLOAT_EQ(m_animator->normalizedTime(), 0.0f);
    // Finishes a whole length after the restart, not after the first start.
    m_world.StepFrames(3, DT);
    EXPECT_EQ(finished, 0);
    m_world.Step(DT);
    EXPECT_EQ(finished, 1);
}

TEST_F(AnimatorTest, ANewerPlayDropsThePendingNotification)
{
    m_animator->Play("Throw");
    int first = 0;
    int second = 0;
    m_animator->NotifyWhenFinished([&] { ++first; });
    m_world.Step(DT);
    m_animator->Play("Wave");
    m_animator->NotifyWhenFinished([&] { ++second; });
    m_world.StepFrames(8, DT);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(AnimatorTest, AMissingStateChangesNothingAndSaysSo)
{
    engine::LogCapture log;
    m_world.Step(DT);
    EXPECT_FALSE(m_animator->Play("Anim_Missing"));
    EXPECT_FALSE(m_animator->CrossFade("Anim_Missing", 0.2f));
    EXPECT_FALSE(m_animator->HasState("Anim_Missing"));
    EXPECT_EQ(m_animator->currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(m_animator->normalizedTime(), 0.125f);
    EXPECT_TRUE(log.Contains("Animator.Play(\"Anim_Missing\"): no such state on \"Hand\""));
}

TEST_F(AnimatorTest, OnlyLayerZeroExists)
{
    engine::LogCapture log;
    EXPECT_FALSE(m_animator->Play("Throw", 1));
    EXPECT_FALSE(m_animator->HasState("Throw", 1));
    EXPECT_TRUE(m_animator->HasState("Throw", 0));
    EXPECT_TRUE(m_animator->Play("Throw", 0));
    EXPECT_TRUE(log.Contains("no layer 1"));
}

TEST_F(AnimatorTest, StatesAreFoundByNameOrHash)
{
    EXPECT_TRUE(m_animator->HasState(Animator::StringToHash("Grow")));
    EXPECT_FALSE(m_animator->HasState(Animator::StringToHash("grow")));
    m_animator->Play("Grow");
    const engine::AnimatorStateInfo info = m_animator->GetCurrentStateInfo();
    EXPECT_TRUE(info.IsName("Grow"));
    EXPECT_EQ(info.nameHash, Animator::StringToHash("Grow"));
    EXPECT_FLOAT_EQ(info.length, 1.0f);
    EXPECT_FALSE(info.loop);
}

TEST_F(AnimatorTest, ADisabledAnimatorOrInactiveObjectStandsStill)
{
    m_animator->Play("Throw");
    int finished = 0;
    m_animator->NotifyWhenFinished([&] { ++finished; });
    m_animator->SetEnabled(false);
    m_world.StepFrames(8, DT);
    m_animator->SetEnabled(true);
    m_hand->SetActive(false);
    m_world.StepFrames(8, DT);
    EXPECT_EQ(finished, 0);
    EXPECT_FLOAT_EQ(m_animator->normalizedTime(), 0.0f);
    EXPECT_TRUE(m_events->calls.empty());

    // Back on, it goes on from where it was.
    m_hand->SetActive(true);
    m_world.StepFrames(4, DT);
    EXPECT_EQ(finished, 1);
}

TEST_F(AnimatorTest, TimeScaleSlowsItAndUnscaledModeIgnoresIt)
{
    engine::Time::SetTimeScale(0.5f);
    m_animator->Play("Throw");
    m_world.StepFrames(4, DT);
    // 4 frames of 1/8 s at half speed: a quarter second of the half-second state.
    EXPECT_FLOAT_EQ(m_animator->normalizedTime(), 0.5f);

    m_animator->SetUpdateMode(Animator::UpdateMode::UNSCALED_TIME);
    m_world.StepFrames(2, DT);
    EXPECT_FLOAT_EQ(m_animator->normalizedTime(), 1.0f);

    engine::Time::SetTimeScale(0.0f);
    m_animator->SetUpdateMode(Animator::UpdateMode::NORMAL);
    m_animator->Play("Throw");
    m_world.StepFrames(10, DT);
    EXPECT_FLOAT_EQ(m_animator->normalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, SpeedMultipliesTheStateRate)
{
    m_animator->SetSpeed(2.0f);
    m_animator->Play("Throw");
    m_world.Step(DT);
    // 1/8 s at double speed = 1/4 s of 1/2 s.
    EXPECT_FLOAT_EQ(m_animator->normalizedTime(), 0.5f);
    m_animator->SetSpeed(-1.0f);
    EXPECT_EQ(m_animator->speed(), 0.0f);
    m_world.Step(DT);
    EXPECT_FLOAT_EQ(m_animator->normalizedTime(), 0.5f);
}

TEST_F(AnimatorTest, StartsAtTheGivenNormalizedTime)
{
    m_animator->Play("Grow", -1, 0.5f);
    m_world.Step(0.0f);
    // The y curve eases 1 -> 3 with flat ends, so its midpoint is 2.
    EXPECT_NEAR(m_finger->transform()->localScale().y, 2.0f, 1e-5f);
    // Axes without a curve keep their value.
    EXPECT_FLOAT_EQ(m_finger->transform()->localScale().x, 1.0f);
}

TEST_F(AnimatorTest, CrossFadeBlendsFromTheCurrentPoseAndFinishesAfterIt)
{
    m_finger->transform()->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    ASSERT_TRUE(m_animator->CrossFade("Throw", 0.25f));
    int finished = 0;
    m_animator->NotifyWhenFinished([&] { ++finished; });
    EXPECT_TRUE(m_animator->IsInTransition());
    m_world.Step(DT);
    // Halfway through the fade: the clip says 22.5 degrees (1/8 s of 0 -> 90 over 1/2 s), the
    // captured pose 90, half of each: 56.25.
    EXPECT_NEAR(m_finger->transform()->localEulerAngles().y, 56.25f, 1e-2f);
    m_world.Step(DT);
    EXPECT_FALSE(m_animator->IsInTransition());
    EXPECT_NEAR(m_finger->transform()->localEulerAngles().y, 45.0f, 1e-3f);
    m_world.StepFrames(2, DT);
    EXPECT_EQ(finished, 1);
}

TEST_F(AnimatorTest, ACrossFadeLongerThanTheStateFinishesWhenTheFadeEnds)
{
    m_animator->CrossFade("Throw", 1.0f);
    int finished = 0;
    m_animator->NotifyWhenFinished([&] { ++finished; });
    m_world.StepFrames(7, DT);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(m_animator->IsInTransition());
    m_world.Step(DT);
    EXPECT_EQ(finished, 1);
}

TEST_F(AnimatorTest, EventsCallTheNamedMethodOncePerCrossing)
{
    m_animator->Play("Throw");
    m_world.Step(DT);
    EXPECT_TRUE(m_events->calls.empty());
    // The frame that reaches 0.25 s fires ThrowObject.
    m_world.Step(DT);
    EXPECT_EQ(m_events->calls, (std::vector<std::string>{"ThrowObject"}));
    m_world.Step(DT);
    EXPECT_EQ(m_events->calls.size(), 1u);
    // The event at the very end fires when the end is reached, and only then.
    m_world.StepFrames(5, DT);
    EXPECT_EQ(m_events->calls, (std::vector<std::string>{"ThrowObject", "Landed ground"}));
}

TEST_F(AnimatorTest, EventsOfALoopingStateFireEveryPass)
{
    // Wave passes every 1/4 s; a second holds four passes, so four ticks.
    m_animator->Play("Wave");
    m_world.StepFrames(8, DT);
    EXPECT_EQ(m_events->calls, (std::vector<std::string>(4, "Tick 7")));
    // A frame that spans several passes fires each of them: at speed 3 a 1/4 s
    // frame plays 3 x 2 x 1/4 = 1.5 s of the state, three passes.
    m_events->calls.clear();
    m_animator->SetSpeed(3.0f);
    m_world.Step(0.25f);
    EXPECT_EQ(m_events->calls.size(), 3u);
}

TEST_F(AnimatorTest, EventsSkipDisabledComponentsAndUnregisteredNames)
{
    EventLog* second = m_hand->AddComponent<EventLog>();
    second->SetEnabled(false);
    engine::GameObject::Create("Other")->AddComponent<EventLog>();
    m_animator->Play("Throw");
    m_world.StepFrames(2, DT);
    EXPECT_EQ(m_events->calls.size(), 1u);
    EXPECT_TRUE(second->calls.empty());
}

TEST_F(AnimatorTest, AnEventThatPlaysAnotherStateEndsTheRestOfThatStep)
{
    m_hand->AddComponent<Redirector>();
    m_animator->Play("Throw");
    // One long frame crosses both events; the first switches to Idle.
    m_world.Step(0.3f);
    m_world.Step(0.3f);
    EXPECT_EQ(m_animator->currentStateName(), "Idle");
    EXPECT_EQ(m_events->calls, (std::vector<std::string>{"ThrowObject"}));
}

TEST_F(AnimatorTest, DestroyingTheAnimatorInsideAnEventIsSafe)
{
    class Destroyer : public engine::Behaviour
    {
    public:
        void ThrowObject() { engine::Object::DestroyImmediate(gameObject()); }
    };
    ASSERT_TRUE(engine::AnimationEvents::Register<Destroyer>("ThrowObject", &Destroyer::ThrowObject));
    engine::Ref<engine::GameObject> hand(m_hand);
    m_hand->AddComponent<Destroyer>();
    m_animator->Play("Throw");
    m_world.Step(0.4f);
    EXPECT_FALSE(hand);
}

TEST_F(AnimatorTest, AFinishedCallbackMayPlayTheNextStateAndWaitForIt)
{
    std::vector<std::string> order;
    m_animator->Play("Throw");
    m_animator->NotifyWhenFinished([&] {
        order.push_back("Throw");
        m_animator->Play("Wave");
        m_animator->NotifyWhenFinished([&] { order.push_back("Wave"); });
    });
    m_world.StepFrames(8, DT);
    EXPECT_EQ(order, (std::vector<std::string>{"Throw", "Wave"}));
}

TEST_F(AnimatorTest, ChangingTheControllerDropsThePlayingState)
{
    m_animator->Play("Throw");
    int finished = 0;
    m_animator->NotifyWhenFinished([&] { ++finished; });
    m_animator->SetController(nullptr);
    EXPECT_EQ(m_animator->currentStateName(), "");
    EXPECT_FALSE(m_animator->HasState("Throw"));
    m_world.StepFrames(8, DT);
    EXPECT_EQ(finished, 0);
}

TEST(AnimatorContent, AScenePrefabCarriesItsController)
{
    engine::World world;
    engine::ContentDatabase::Mount(world, GRONDAL_FIXTURES_DIR "/animation");
    engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>("Prefabs/AnimatedHand");
    ASSERT_NE(prefab, nullptr);
    const Animator* animator = prefab->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->HasState("Throw"));
    EXPECT_FLOAT_EQ(animator->speed(), 0.5f);
    EXPECT_EQ(animator->updateMode(), Animator::UpdateMode::UNSCALED_TIME);
}

} // namespace
