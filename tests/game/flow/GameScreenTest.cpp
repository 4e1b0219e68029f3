/*
 * Checks the game screen in two settings. GameScreenTest puts one copy of the screen's template
 * into an otherwise bare world and times the flash of the rocket hit panel. GameScreenPlay runs
 * the whole main scene, sends keys and taps, and notes the gameplay events that follow, to show
 * what pausing blocks and what the stage label and health marks display. Both raise hits through
 * GameplayEvents, whose events are shared by the whole program, so handlers added by a test must
 * be taken off again.
 */
#include "game/flow/GameScreen.h"

#include "engine/content/ContentDatabase.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/GameplayEvents.h"
#include "game/flow/GameScreenManager.h"
#include "services/facade/GantryCoreAccess.h"
#include "template/scenes/PopUpBase.h"
#include "template/scenes/PopUpSettings.h"

#include <gtest/gtest.h>

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// A copy of the shipped game screen template, on its own.
class GameScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Content is mounted first, since the template is loaded from it. A failed assert in SetUp
        // keeps the test body from running, so the tests can use m_screen and its panel without a
        // null check.
        engine::ContentDatabase::Mount(m_world, GRONDAL_SOURCE_DIR "/content");
        GameScreen* model = engine::Resources::Load<GameScreen>(
            GameScreenManager::ScreenDirOf(GameScreenManager::ScreenID::GAME_SCREEN));
        ASSERT_NE(model, nullptr);
        // The tests work on a copy, so hiding the screen or its panel does not touch the loaded
        // template.
        m_screen = engine::Instantiate(model);
        ASSERT_NE(m_screen, nullptr);
        ASSERT_NE(m_screen->rocketHitPanel(), nullptr);
    }

    // Reads the panel's own switch and not its visibility, so the answer stays meaningful while
    // the screen above it is inactive.
    bool PanelShown() const { return m_screen->rocketHitPanel()->gameObject()->activeSelf(); }
    // Whole frames of scaled time: 0.1 s is 6 frames.
    void StepSeconds(float seconds)
    {
        // Adding 0.5 rounds to the nearest frame. 0.15 s is 9 frames, and a division that came out
        // just under 9 would be cut to 8 without it.
        const int frames = static_cast<int>(seconds / FRAME + 0.5f);
        m_world.StepFrames(frames, FRAME);
    }

    engine::World m_world;
    // Lives in m_world and is not deleted here.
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

    // 0.15 s in, the flash is still on. The next step makes 0.25 s, past the 0.2 s limit, and both
    // checks stay three frames clear of it, so rounding cannot tip them.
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
    // 0.5 s of real time at half speed is 0.25 s of game time, now past the 0.2 s of the flash.
    StepSeconds(0.2f);
    EXPECT_FALSE(PanelShown());
}

TEST_F(GameScreenTest, TwoHitsRunTwoFlashesAndTheFirstToEndHidesThePanel)
{
    GameplayEvents::SendRocketHitGiant();
    StepSeconds(0.1f);
    // This hit comes at 0.1 s and starts a flash of its own; it does not lengthen the first one.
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

    // The panel's own switch is read, so this cannot pass merely because the screen around it is
    // hidden.
    EXPECT_FALSE(PanelShown());
    m_screen->gameObject()->SetActive(true);
    // A fresh hit is needed: the one sent while hidden was dropped, not saved up.
    GameplayEvents::SendRocketHitGiant();
    EXPECT_TRUE(PanelShown());
}

} // namespace

#include "FlowFixture.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"

namespace {

using Strings = std::vector<std::string>;

// Level and stage come in counted from zero and are shown plus one: (1, 2) reads "Level 2 · Stage
// 3". Level 11 covers a number of two digits.
TEST(GameScreenLabel, NamesLevelAndStageCountedFromOne)
{
    const struct
    {
        int level;
        int stage;
        const char* label;
    } cases[] = {{0, 0, "Level 1 · Stage 1"}, {1, 2, "Level 2 · Stage 3"}, {11, 0, "Level 12 · Stage 1"}};
    for (const auto& c : cases)
        EXPECT_EQ(GameScreen::StageLabel(c.level, c.stage), c.label);
}

// Presses, releases and keys during play of the shipped first stage.
class GameScreenPlay : public flowtest::MainSceneTest
{
protected:
    void SetUp() override
    {
        // The base sets up first and the handlers go on after it. TearDown runs the other way
        // round, so no event can reach this fixture once it is gone.
        MainSceneTest::SetUp();
        GameplayEvents::ObjectSelected.Add(this, &GameScreenPlay::OnObjectSelected);
        GameplayEvents::TargetObtained.Add(this, &GameScreenPlay::OnTargetObtained);
        GameplayEvents::ReadyToThrow.Subscribe(this, &GameScreenPlay::OnReadyToThrow);
        GameplayEvents::StartRPGSequence.Add(this, &GameScreenPlay::OnStartRPGSequence);
    }
    void TearDown() override
    {
        GameplayEvents::ObjectSelected.Remove(this, &GameScreenPlay::OnObjectSelected);
        GameplayEvents::TargetObtained.Remove(this, &GameScreenPlay::OnTargetObtained);
        GameplayEvents::ReadyToThrow.Unsubscribe(this, &GameScreenPlay::OnReadyToThrow);
        GameplayEvents::StartRPGSequence.Remove(this, &GameScreenPlay::OnStartRPGSequence);
        MainSceneTest::TearDown();
    }

    // Two frames bring the stage in, then play starts and gets one frame of its own. The recorded
    // events are not cleared here.
    void Play()
    {
        Step(2);
        GameManager::Instance()->StartGame();
        Step();
    }
    // Null while another screen is on top, which is why tests assert it before use.
    GameScreen* Screen() const { return dynamic_cast<GameScreen*>(Top()); }
    bool Paused() const { return GameManager::Instance()->paused(); }

    // Where a finger touches the named object of the stage.
    void TapObject(const char* name)
    {
        const engine::GameObject* object = engine::GameObject::Find(name);
        ASSERT_NE(object, nullptr) << name;
        // The world position is projected through the main camera and its depth dropped, so the
        // tap lands wherever the object appears on screen at that moment.
        const engine::Vector3 point =
            engine::Camera::main()->WorldToScreenPoint(object->transform()->position());
        TapAt(engine::Vector2(point.x, point.y));
    }

    void OnObjectSelected(Grondal::Gameplay::ThrowableObject*) { m_events.push_back("ObjectSelected"); }
    void OnTargetObtained(engine::Vector3) { m_events.push_back("TargetObtained"); }
    void OnReadyToThrow() { m_events.push_back("ReadyToThrow"); }
    void OnStartRPGSequence() { m_events.push_back("StartRPGSequence"); }

    // Names of the events in the order they came.
    Strings m_events;
};

TEST_F(GameScreenPlay, EscapePausesPlayAndEscapeAgainResumesIt)
{
    Play();
    ASSERT_NE(Screen(), nullptr);
    EXPECT_FALSE(Screen()->pausePanel()->activeSelf());

    PressKey(engine::KeyCode::ESCAPE);
    EXPECT_TRUE(Paused());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(Screen()->pausePanel()->activeSelf());

    PressKey(engine::KeyCode::ESCAPE);
    EXPECT_FALSE(Paused());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Screen()->pausePanel()->activeSelf());
}

TEST_F(GameScreenPlay, ThePauseShowsTheSettingsPopUpAndClosingItResumes)
{
    Play();
    PressKey(engine::KeyCode::ESCAPE);
    ASSERT_TRUE(Paused());
    ASSERT_EQ(VQCore::UI::PopUpBase::NumPopupsActive(), 1)
        << "open, and not closed by the press that opened it";
    engine::Transform* popup = Gantry::Core()->GetCanvas()->transform()->Find("PopUpSettings(Clone)");
    ASSERT_NE(popup, nullptr);
    // Later siblings are drawn over earlier ones, so the last child is the one on top.
    EXPECT_EQ(popup->GetSiblingIndex(), popup->parent()->childCount() - 1) << "on top";

    // Its close button plays the outro with time held at 0, then resumes.
    popup->GetComponent<VQUserInterface::PopUpSettings>()->OnClosePressed();
    // Five frames are too few for the outro, so the pause must still hold. Thirty more let it
    // finish, which it can do only if it does not run on scaled time.
    Step(5);
    EXPECT_TRUE(Paused());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Step(30);
    EXPECT_FALSE(Paused());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(VQCore::UI::PopUpBase::NumPopupsActive(), 0);
}

TEST_F(GameScreenPlay, EscapeWithAnotherPopUpOpenClosesItAndPausesNothing)
{
    Play();
    ASSERT_NE(VQCore::UI::PopUpBase::ShowPopup<VQUserInterface::PopUpSettings>(
                  VQUserInterface::PopUpSettings::PATH),
              nullptr);
    // The open pop-up takes the key, so the same press must not pause the game as well.
    PressKey(engine::KeyCode::ESCAPE);
    EXPECT_FALSE(Paused());
    Step(30);
    EXPECT_EQ(VQCore::UI::PopUpBase::NumPopupsActive(), 0);
    EXPECT_FALSE(Paused());
}

TEST_F(GameScreenPlay, EscapeBehindTheStartScreenPausesNothing)
{
    Step(2);
    PressKey(engine::KeyCode::ESCAPE);
    EXPECT_FALSE(Paused());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(GameScreenPlay, APausedGameIgnoresPressesTapsAndDebugKeys)
{
    Play();
    PressKey(engine::KeyCode::ESCAPE);
    ASSERT_TRUE(Paused());

    TapObject("Crate1");
    PressKey(engine::KeyCode::A);
    Step(10);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(m_events.empty()) << m_events.front();

    // Played on, the same press picks the prop up.
    PressKey(engine::KeyCode::ESCAPE);
    TapObject("Crate1");
    // Picking up takes some frames, so this waits for both events, with 180 frames as the limit
    // should one not come.
    for (int frame = 0; frame < 180 && m_events.size() < 2; ++frame)
        Step();
    ASSERT_EQ(m_events, (Strings{"ObjectSelected", "ReadyToThrow"}));

    // Holding it, a paused tap at a soldier aims nowhere.
    PressKey(engine::KeyCode::ESCAPE);
    TapObject("AlphaA");
    // Still the two events from the pick-up, so the paused tap added nothing. The same tap after
    // the resume does aim.
    EXPECT_EQ(m_events.size(), 2u);
    PressKey(engine::KeyCode::ESCAPE);
    TapObject("AlphaA");
    EXPECT_EQ(m_events.back(), "TargetObtained");
}

TEST_F(GameScreenPlay, TheStageLabelAndTheHealthMarksFollowPlay)
{
    Flow().GiantHealth = 3;
    Progress()->OverrideStage(1);
    Play();
    GameScreen* screen = Screen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->healthMarks().size(), 3u);
    EXPECT_EQ(screen->stageLabel()->text(), "Level 1 · Stage 2");

    // Counts marks that are nearly opaque. It also checks that each mark is visible, as a lost
    // point dims its mark and does not hide it.
    auto full = [&] {
        int count = 0;
        for (const engine::Ref<engine::Image>& mark : screen->healthMarks())
        {
            EXPECT_TRUE(mark->gameObject()->activeInHierarchy());
            count += mark->color().a > 0.9f ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(full(), 3);
    GameplayEvents::SendRocketHitGiant();
    Step();
    EXPECT_EQ(full(), 2);
    // The first marks stay full: the last one emptied.
    EXPECT_GT(screen->healthMarks()[1]->color().a, 0.9f);
    // Marks empty from the end: with 2 of 3 points left, index 2 is dimmed while index 1 stays
    // full.
    EXPECT_LT(screen->healthMarks()[2]->color().a, 0.9f);
}

TEST_F(GameScreenPlay, WithoutGiantHealthTheHealthMarksAreHidden)
{
    // At 0, hits cannot lose the stage, so there is no health to show.
    Flow().GiantHealth = 0;
    Play();
    ASSERT_NE(Screen(), nullptr);
    for (const engine::Ref<engine::Image>& mark : Screen()->healthMarks())
        EXPECT_FALSE(mark->gameObject()->activeInHierarchy());
}

} // namespace
