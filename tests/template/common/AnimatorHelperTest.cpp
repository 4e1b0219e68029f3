/*
 * These tests check when AnimatorHelper::Play starts a state and when it calls back. The fixture
 * builds a hand with an Animator on a small fixture controller and steps the world by hand, so
 * each callback can be pinned to an exact step. A callback comes once, after the state's full
 * length, and is dropped when a newer Play replaces it or the helper is destroyed. A refused Play
 * changes nothing: it returns false, keeps the current state and leaves an earlier callback
 * waiting.
 */
#include "template/common/AnimatorHelper.h"

#include "engine/animation/Animator.h"
#include "engine/content/ContentDatabase.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using VQGameplay::AnimatorHelper;

// 1/8 s steps add up exactly. The fixture controller's "Throw" lasts 0.5 s (no
// loop), "Wave" passes every 0.25 s (loop), "Idle" is the default (1 s loop).
constexpr float DT = 0.125f;

class AnimatorHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The content must be in place before the controller is loaded from it below.
        m_world.SetContent(std::make_unique<engine::ContentDatabase>(GRONDAL_FIXTURES_DIR "/animation"));
        m_hand = engine::GameObject::Create("Hand");
        engine::GameObject::Create("Finger", m_hand->transform());
        m_animator = m_hand->AddComponent<engine::Animator>();
        m_animator->SetController(engine::Resources::Load<engine::AnimatorController>("Animators/Hand"));
        m_helper = m_hand->AddComponent<AnimatorHelper>();
    }
    // The callback holds a reference, so the counter must outlive any stepping that could still
    // fire it.
    AnimatorHelper::Callback Count(int& counter)
    {
        return [&counter] { ++counter; };
    }

    engine::World m_world;
    engine::GameObject* m_hand = nullptr;
    engine::Animator* m_animator = nullptr;
    AnimatorHelper* m_helper = nullptr;
};

TEST_F(AnimatorHelperTest, CallsBackOnceWhenTheStateHasFinished)
{
    int finished = 0;
    ASSERT_TRUE(m_helper->Play("Throw", Count(finished), 0.0f, false, 0.0f, 0));
    EXPECT_TRUE(m_helper->IsPlaying("Throw"));
    // Three steps make 0.375 s, short of the 0.5 s of "Throw"; the fourth reaches it exactly.
    m_world.StepFrames(3, DT);
    EXPECT_EQ(finished, 0);
    m_world.Step(DT);
    EXPECT_EQ(finished, 1);
    // Another 1.25 s shows that the callback is not repeated.
    m_world.StepFrames(10, DT);
    EXPECT_EQ(finished, 1);
}

TEST_F(AnimatorHelperTest, TheDefaultCrossFadeDelaysTheEndByNothingButBlends)
{
    int finished = 0;
    // Leaves out the fade arguments, so the default cross-fade applies, unlike the test above,
    // which passes 0 to switch it off.
    ASSERT_TRUE(m_helper->Play("Throw", Count(finished)));
    EXPECT_TRUE(m_animator->IsInTransition());
    // The fade (0.1 s) is shorter than the state, so it ends with the state's 0.5 s.
    m_world.StepFrames(3, DT);
    EXPECT_FALSE(m_animator->IsInTransition());
    EXPECT_EQ(finished, 0);
    m_world.Step(DT);
    EXPECT_EQ(finished, 1);
}

// Each case puts the animator in a state where Play must do nothing.
struct RefusedCase
{
    const char* name;
    std::function<void(engine::GameObject& hand, engine::Animator& animator)> arrange;
    std::string state;
    // Passed on to Play; when true, Play refuses a state that is already playing.
    bool checkIsPlayingFirst;
};

class AnimatorHelperRefuses : public AnimatorHelperTest, public ::testing::WithParamInterface<RefusedCase>
{
};

TEST_P(AnimatorHelperRefuses, NeverPlaysNorCallsBack)
{
    const RefusedCase& c = GetParam();
    // The animator is in Idle (its default) when the case starts.
    c.arrange(*m_hand, *m_animator);
    int finished = 0;
    EXPECT_FALSE(m_helper->Play(c.state, Count(finished), 0.0f, c.checkIsPlayingFirst, 0.0f, 0));
    EXPECT_EQ(m_animator->currentStateName(), "Idle");
    // Undo what the case switched off and run 5 s, so a callback that had wrongly been stored
    // would get its chance to fire.
    m_hand->SetActive(true);
    m_animator->SetEnabled(true);
    m_world.StepFrames(40, DT);
    EXPECT_EQ(finished, 0);
}

// The first three cases fail on the animator, the object or the state name. The last arranges
// nothing: asking for "Idle" with the check on is refused because the animator is already in it.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorHelperRefuses,
    ::testing::Values(
        RefusedCase{"DisabledAnimator", [](engine::GameObject&, engine::Animator& a) { a.SetEnabled(false); },
                    "Throw", false},
        RefusedCase{"InactiveObject",
                    [](engine::GameObject& hand, engine::Animator&) { hand.SetActive(false); }, "Throw",
                    false},
        RefusedCase{"MissingState", [](engine::GameObject&, engine::Animator&) {}, "Anim_PlayerPick", false},
        RefusedCase{"AlreadyPlaying", [](engine::GameObject&, engine::Animator&) {}, "Idle", true}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST_F(AnimatorHelperTest, ARefusedPlayLeavesTheEarlierCallbackPending)
{
    int first = 0;
    int refused = 0;
    m_helper->Play("Throw", Count(first), 0.0f, false, 0.0f);
    // The check is on and "Throw" is already playing, so this call is refused; the first callback
    // still arrives on the fourth step.
    EXPECT_FALSE(m_helper->Play("Throw", Count(refused), 0.0f, true, 0.0f));
    m_world.StepFrames(4, DT);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(refused, 0);
}

TEST_F(AnimatorHelperTest, ANewerPlaySupersedesTheOlderCallback)
{
    int first = 0;
    int second = 0;
    m_helper->Play("Throw", Count(first), 0.0f, false, 0.0f);
    // The first play is halfway, at 0.25 s, when the second restarts it.
    m_world.StepFrames(2, DT);
    // The same state again: restarted, only the newest callback, a full length later.
    m_helper->Play("Throw", Count(second), 0.0f, false, 0.0f);
    // Five steps, or 0.625 s, after the first play its callback would be overdue, yet the
    // restarted state is just 0.375 s in. The next step completes its 0.5 s and fires the second
    // callback alone.
    m_world.StepFrames(3, DT);
    EXPECT_EQ(second, 0);
    m_world.Step(DT);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(AnimatorHelperTest, CallbacksChainIntoTheNextState)
{
    std::vector<std::string> order;
    // The inner Play runs inside the outer callback, so the helper must accept a new callback
    // while it is delivering one.
    m_helper->Play(
        "Throw",
        [&] {
            order.push_back("Throw");
            m_helper->Play(
                "Wave", [&] { order.push_back("Wave"); }, 0.0f, false, 0.0f);
        },
        0.0f, false, 0.0f);
    // Four steps finish "Throw" at 0.5 s and two more finish a 0.25 s pass of "Wave". As "Wave"
    // loops, it is still playing after its callback.
    m_world.StepFrames(6, DT);
    EXPECT_EQ(order, (std::vector<std::string>{"Throw", "Wave"}));
    EXPECT_TRUE(m_helper->IsPlaying("Wave"));
}

TEST_F(AnimatorHelperTest, ADestroyedHelperNeverCallsBack)
{
    int finished = 0;
    m_helper->Play("Throw", Count(finished), 0.0f, false, 0.0f);
    engine::Object::Destroy(m_helper);
    // One full second, twice the length of "Throw", so a surviving callback would have fired.
    m_world.StepFrames(8, DT);
    EXPECT_EQ(finished, 0);
}

TEST_F(AnimatorHelperTest, UsesTheAnimatorItIsGiven)
{
    engine::GameObject* other = engine::GameObject::Create("Other");
    AnimatorHelper* helper = other->AddComponent<AnimatorHelper>();
    // This object has no Animator of its own, so Play is refused until one is set.
    EXPECT_FALSE(helper->Play("Throw"));
    helper->SetAnimator(m_animator);
    EXPECT_TRUE(helper->HasState("Throw"));
    EXPECT_TRUE(helper->Play("Throw"));
    // Play used the default cross-fade here, and the animator already names the target state
    // without a single step.
    EXPECT_EQ(m_animator->currentStateName(), "Throw");
}

} // namespace
