#include "game/flow/GameScreen.h"

#include "engine/content/ContentDatabase.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/GameplayEvents.h"
#include "game/flow/GameScreenManager.h"

#include <gtest/gtest.h>

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// A copy of the shipped game screen template, on its own.
class GameScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::ContentDatabase::Mount(m_world, GRONDAL_SOURCE_DIR "/content");
        GameScreen* model = engine::Resources::Load<GameScreen>(
            GameScreenManager::ScreenDirOf(GameScreenManager::ScreenID::GAME_SCREEN));
        ASSERT_NE(model, nullptr);
        m_screen = engine::Instantiate(model);
        ASSERT_NE(m_screen, nullptr);
        ASSERT_NE(m_screen->rocketHitPanel(), nullptr);
    }

    bool PanelShown() const { return m_screen->rocketHitPanel()->gameObject()->activeSelf(); }
    // Whole frames of scaled time: 0.1 s is 6 frames.
    void StepSeconds(float seconds)
    {
        const int frames = static_cast<int>(seconds / FRAME + 0.5f);
        m_world.StepFrames(frames, FRAME);
    }

    engine::World m_world;
    GameScreen* m_screen = nullptr;
};

TEST_F(GameScreenTest, TheHitPanelStartsHidden)
{
    EXPECT_FALSE(PanelShown());
}

TEST_F(GameScreenTest, ARocketHitShowsThePanelForTwoTenthsOfAScaledSecond)
{
    GameplayEvents::SendRocketHitGiant();
    EXPECT_TRUE(PanelShown());

    StepSeconds(0.15f);
    EXPECT_TRUE(PanelShown());
    StepSeconds(0.1f);
    EXPECT_FALSE(PanelShown());
}

TEST_F(GameScreenTest, SlowMotionStretchesTheFlash)
{
    m_world.time().timeScale = 0.5f;
    GameplayEvents::SendRocketHitGiant();

    // 0.3 s of real time is 0.15 s of game time.
    StepSeconds(0.3f);
    EXPECT_TRUE(PanelShown());
    StepSeconds(0.2f);
    EXPECT_FALSE(PanelShown());
}

TEST_F(GameScreenTest, TwoHitsRunTwoFlashesAndTheFirstToEndHidesThePanel)
{
    GameplayEvents::SendRocketHitGiant();
    StepSeconds(0.1f);
    GameplayEvents::SendRocketHitGiant();
    EXPECT_TRUE(PanelShown());

    // The first flash ends at 0.2 s although the second runs until 0.3 s.
    StepSeconds(0.15f);
    EXPECT_FALSE(PanelShown());
    // The second one ends with the panel hidden as well.
    StepSeconds(0.1f);
    EXPECT_FALSE(PanelShown());
}

TEST_F(GameScreenTest, AHiddenGameScreenIgnoresHits)
{
    m_screen->gameObject()->SetActive(false);

    GameplayEvents::SendRocketHitGiant();

    EXPECT_FALSE(PanelShown());
    m_screen->gameObject()->SetActive(true);
    GameplayEvents::SendRocketHitGiant();
    EXPECT_TRUE(PanelShown());
}

} // namespace
