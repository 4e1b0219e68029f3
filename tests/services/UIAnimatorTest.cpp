/*
 * Plays states of a fixture controller through UIAnimator in a stepped World and checks when the
 * completion callback runs. The fixture builds a pop-up with a child object, gives its Animator
 * the controller and then adds UIAnimator. Each test asks for a state by name and advances time in
 * DT steps.
 */
#include "services/UIAnimator.h"

#include "engine/animation/Animator.h"
#include "engine/content/ContentDatabase.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace {

using VQCore::UIAnimator;

// The fixture controller's "Throw" lasts 0.5 s; 1/8 s steps add up exactly.
constexpr float DT = 0.125f;

class UIAnimatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The content is set first because the controller below is loaded from it.
        m_world.SetContent(std::make_unique<engine::ContentDatabase>(GRONDAL_FIXTURES_DIR "/animation"));
        m_popup = engine::GameObject::Create("PopUp");
        engine::GameObject::Create("Finger", m_popup->transform());
        m_animator = m_popup->AddComponent<engine::Animator>();
        m_animator->SetController(engine::Resources::Load<engine::AnimatorController>("Animators/Hand"));
        m_ui = m_popup->AddComponent<UIAnimator>();
    }

    engine::World m_world;
    engine::GameObject* m_popup = nullptr;
    engine::Animator* m_animator = nullptr;
    UIAnimator* m_ui = nullptr;
};

TEST_F(UIAnimatorTest, CallsBackOnceWhenTheStateHasFinished)
{
    int finished = 0;
    ASSERT_TRUE(m_ui->Play("Throw", [&] { ++finished; }));
    // Three steps are 0.375 s, short of the 0.5 s state. The five after them reach 1 s, long
    // enough for a repeated callback to show as a count above 1.
    m_world.StepFrames(3, DT);
    EXPECT_EQ(finished, 0);
    m_world.StepFrames(5, DT);
    EXPECT_EQ(finished, 1);
}

TEST_F(UIAnimatorTest, KeepsMovingWhileTheGameIsStopped)
{
    // A pop-up's outro must end even while gameplay holds the time scale at 0.
    engine::Time::SetTimeScale(0.0f);
    int finished = 0;
    m_ui->Play("Throw", [&] { ++finished; });
    m_world.StepFrames(4, DT);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(m_animator->updateMode(), engine::Animator::UpdateMode::UNSCALED_TIME);
}

TEST_F(UIAnimatorTest, RestartsAPlayingStateAndRefusesWhatItCannotPlay)
{
    m_ui->Play("Throw");
    m_world.StepFrames(2, DT);
    EXPECT_TRUE(m_ui->Play("Throw"));
    EXPECT_FLOAT_EQ(m_animator->normalizedTime(), 0.0f);

    int finished = 0;
    EXPECT_FALSE(m_ui->HasState("Outro"));
    EXPECT_FALSE(m_ui->Play("Outro", [&] { ++finished; }));
    m_popup->SetActive(false);
    // A refused request must also drop its callback: after reactivation, 8 steps (1 s) pass and
    // the count is still 0.
    EXPECT_FALSE(m_ui->Play("Throw", [&] { ++finished; }));
    m_popup->SetActive(true);
    m_world.StepFrames(8, DT);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(m_ui->IsPlaying("Throw"));
}

} // namespace
