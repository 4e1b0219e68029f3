/*
 * Drives a ScreenManager through pushes, pops and replacements inside a live World, and checks the
 * resulting stack, active flags and sibling order under the canvas. The fixture mounts prefab
 * content, builds a canvas and a manager, and connects the two; the tests then call the manager
 * and read its stack back. Deactivation shows at once while destruction lands at the end of a
 * frame, so a test steps the world before it expects a screen to be gone. Screens are held in Ref
 * handles across that step because a Ref turns false when its object dies, where a raw pointer
 * would dangle.
 */
#include "template/scenes/ScreenManager.h"

#include "engine/content/ContentDatabase.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "template/scenes/Screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::GameObject;
using engine::Ref;
using VQUserInterface::Screen;
using VQUserInterface::ScreenManager;

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr const char* START = "Prefabs/Screens/Screen-Start";
constexpr const char* GAME = "Prefabs/Screens/Screen-Game";
constexpr const char* OVER = "Prefabs/Screens/Screen-Over";

// A root canvas holding the screens, a manager, and screen templates from
// the fixture content.
class ScreenManagerTest : public ::testing::Test
{
protected:
    // The content has to be mounted before a path can be loaded, and the manager needs its root
    // canvas before it can create a screen. GameObject::Create names no world, so it depends on
    // m_world, which as a member exists by now.
    void SetUp() override
    {
        engine::ContentDatabase::Mount(m_world, GRONDAL_FIXTURES_DIR "/scenes");
        GameObject* canvasObject = GameObject::Create("Canvas");
        m_canvas = canvasObject->AddComponent<engine::Canvas>();
        m_manager = GameObject::Create("ScreenManager")->AddComponent<ScreenManager>();
        m_manager->SetRootCanvas(m_canvas);
    }

    // Returns the loaded template itself, not an instance; pushing it makes a copy.
    Screen* Model(const char* path) { return engine::Resources::Load<Screen>(path); }
    void Step() { m_world.Step(FRAME); }

    // The short circuit makes this false for an empty or destroyed Ref too, so it can be asked
    // after a screen has died. It reads the object's own flag, whatever its parents are.
    static bool Active(const Ref<Screen>& screen) { return screen && screen->gameObject()->activeSelf(); }

    std::vector<Screen*> Stack() const { return m_manager->GetScreenStack(); }

    // gtest builds a new fixture for each test, so each one starts with its own world and an empty
    // stack.
    engine::World m_world;
    engine::Canvas* m_canvas = nullptr;
    ScreenManager* m_manager = nullptr;
};

TEST_F(ScreenManagerTest, PushCopiesTheTemplateUnderTheCanvasKeepingItsLocalLayout)
{
    // The flags are push behind and disable the previous screen, in that order. On an empty stack
    // neither has a screen to act on.
    Screen* screen = m_manager->PushScreen(START, false, true);

    ASSERT_NE(screen, nullptr);
    // The pushed screen must be a copy: if the template itself went on the stack, a later pop
    // would destroy what other pushes load.
    EXPECT_NE(screen, Model(START));
    EXPECT_EQ(screen->transform()->parent(), m_canvas->transform());
    // Attaching to the canvas must keep local values. Keeping the world position instead would
    // change them under a moved or scaled canvas.
    EXPECT_EQ(screen->transform()->localPosition(), engine::Vector3(10, 20, 0));
    EXPECT_NE(screen->transform()->Find("Title"), nullptr);
    EXPECT_TRUE(screen->gameObject()->activeInHierarchy());
    EXPECT_EQ(m_manager->GetCurrentScreen(), screen);
    EXPECT_EQ(m_manager->GetScreenStackCount(), 1);
}

TEST_F(ScreenManagerTest, PopDestroysTheTopAndReactivatesTheScreenBelow)
{
    const Ref<Screen> a = m_manager->PushScreen(Model(START), false, true);
    const Ref<Screen> b = m_manager->PushScreen(Model(GAME), false, true);
    EXPECT_FALSE(Active(a));
    EXPECT_TRUE(Active(b));

    // PopScreen returns the screen it uncovers, not the one it removes, which is why a is expected
    // here.
    EXPECT_EQ(m_manager->PopScreen(), a.Get());

    EXPECT_FALSE(Active(b)); // deactivated at once, destroyed at the end of the frame
    EXPECT_TRUE(Active(a));
    EXPECT_EQ(m_manager->GetCurrentScreen(), a.Get());
    Step();
    EXPECT_FALSE(b);
    EXPECT_EQ(Stack(), std::vector<Screen*>{a.Get()});
}

TEST_F(ScreenManagerTest, PushWithoutDisablingKeepsThePreviousScreenShown)
{
    const Ref<Screen> a = m_manager->PushScreen(START, false, true);
    const Ref<Screen> b = m_manager->PushScreen(GAME, false, false);

    // Both screens are shown, yet only b is current: being active and being on top are separate
    // facts.
    EXPECT_TRUE(Active(a));
    EXPECT_TRUE(Active(b));
    EXPECT_EQ(m_manager->GetCurrentScreen(), b.Get());
}

TEST_F(ScreenManagerTest, PushBehindMakesTheNewScreenTheTopButDrawsItBehindThePrevious)
{
    const Ref<Screen> a = m_manager->PushScreen(START, false, true);
    const Ref<Screen> b = m_manager->PushScreen(GAME, true, false);

    EXPECT_EQ(m_manager->GetCurrentScreen(), b.Get());
    // Draw order is sibling order: the later sibling is drawn on top.
    EXPECT_LT(b->transform()->GetSiblingIndex(), a->transform()->GetSiblingIndex());
}

struct ReplaceCase
{
    const char* name;
    bool pushBehind;
    int expectedIndex; // among the canvas children [old screen, overlay]
};

class ScreenManagerReplace : public ScreenManagerTest, public ::testing::WithParamInterface<ReplaceCase>
{
};

TEST_P(ScreenManagerReplace, ReplaceDestroysTheOldScreenAndCanTakeItsDrawPosition)
{
    const ReplaceCase& c = GetParam();
    const Ref<Screen> old = m_manager->PushScreen(START, false, true);
    // A canvas child that is not on the stack. Without it the replacement would end at index 0 in
    // both modes and the cases could not be told apart.
    GameObject::Create("Overlay", m_canvas->transform());

    const Ref<Screen> replacement = m_manager->ReplaceScreen(GAME, c.pushBehind);

    EXPECT_FALSE(Active(old));
    EXPECT_TRUE(Active(replacement));
    Step();
    EXPECT_FALSE(old);
    EXPECT_EQ(Stack(), std::vector<Screen*>{replacement.Get()});
    // Read after the step, when the old screen no longer counts as a sibling. The children start
    // as [old, overlay]; pushed behind, they end as [new, overlay] with index 0, otherwise as
    // [overlay, new] with index 1.
    EXPECT_EQ(replacement->transform()->GetSiblingIndex(), c.expectedIndex);
}

// The lambda makes each case's name the suffix of its test name, so names must be unique within
// the suite and consist of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Modes, ScreenManagerReplace,
                         ::testing::Values(ReplaceCase{"OnTop", false, 1},
                                           ReplaceCase{"PushBehind", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenManagerTest, ReplaceOnAnEmptyStackJustShowsTheNewScreen)
{
    // Asks for the draw position of a previous screen that does not exist, which the manager has
    // to tolerate.
    const Ref<Screen> screen = m_manager->ReplaceScreen(START, true);
    Step();

    ASSERT_TRUE(screen);
    EXPECT_TRUE(Active(screen));
    EXPECT_EQ(Stack(), std::vector<Screen*>{screen.Get()});
}

struct LevelCase
{
    const char* name;
    // How many screens to keep, counted from the bottom. Values outside the stack act like its
    // nearest end: with three screens, 5 keeps all three and -1 keeps none.
    int stackLevel;
    int survivors; // of A, B, C, from the bottom
};

class ScreenManagerLevel : public ScreenManagerTest, public ::testing::WithParamInterface<LevelCase>
{
};

// Over A, B and C (each pushed disabling the one below), replace at a level:
// screens above the level are destroyed, the rest stay, hidden, under the new one.
TEST_P(ScreenManagerLevel, ReplaceAtStackLevelKeepsThatManyScreensUnderTheNewOne)
{
    const LevelCase& c = GetParam();
    // A braced list is evaluated from left to right, so A, B and C are pushed in that order; plain
    // function arguments would not guarantee it.
    const std::vector<Ref<Screen>> below = {m_manager->PushScreen(START, false, true),
                                            m_manager->PushScreen(GAME, false, true),
                                            m_manager->PushScreen(OVER, false, true)};

    const Ref<Screen> d = m_manager->ReplaceScreenAtStackLevel(Model(START), c.stackLevel);
    Step();

    std::vector<Screen*> expected;
    // With level 2, A and B are still alive and C is gone, so the expected stack becomes [A, B,
    // D].
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(static_cast<bool>(below[i]), i < c.survivors);
        // Holds for destroyed and surviving screens alike, since Active is false for a dead Ref.
        EXPECT_FALSE(Active(below[i]));
        if (i < c.survivors)
            expected.push_back(below[i].Get());
    }
    expected.push_back(d.Get());
    EXPECT_EQ(Stack(), expected);
    EXPECT_TRUE(Active(d));
    EXPECT_EQ(m_manager->GetCurrentScreen(), d.Get());
}

INSTANTIATE_TEST_SUITE_P(Levels, ScreenManagerLevel,
                         ::testing::Values(LevelCase{"Zero", 0, 0}, LevelCase{"One", 1, 1},
                                           LevelCase{"Two", 2, 2}, LevelCase{"StackSize", 3, 3},
                                           LevelCase{"AboveStackSize", 5, 3}, LevelCase{"Negative", -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenManagerTest, ReplaceAtStackLevelByPathLoadsTheTemplate)
{
    m_manager->PushScreen(START, false, true);
    // Level 1 equals the stack size here, so the start screen stays and the count becomes 2.
    m_manager->ReplaceScreenAtStackLevel(GAME, 1);

    ASSERT_EQ(m_manager->GetScreenStackCount(), 2);
    // An instance is named after its prefab plus "(Clone)", so the name tells which template was
    // loaded.
    EXPECT_EQ(m_manager->GetCurrentScreen()->gameObject()->name(), "Screen-Game(Clone)");
}

TEST_F(ScreenManagerTest, ReplaceAllScreensLeavesExactlyTheNewScreen)
{
    m_manager->PushScreen(START, false, true);
    // Leaves the first screen active, so the replacement has to clear a visible screen below the
    // top as well as the top itself.
    m_manager->PushScreen(GAME, false, false);

    const Ref<Screen> x = m_manager->ReplaceAllScreens(OVER);
    Step();

    EXPECT_EQ(Stack(), std::vector<Screen*>{x.Get()});
    EXPECT_TRUE(Active(x));
    // The canvas holds nothing else: the replaced screens are gone.
    EXPECT_EQ(m_canvas->transform()->childCount(), 1);
}

TEST_F(ScreenManagerTest, PopOnAnEmptyStackReturnsNoneAndChangesNothing)
{
    EXPECT_EQ(m_manager->PopScreen(), nullptr);
    EXPECT_EQ(m_manager->GetCurrentScreen(), nullptr);
    EXPECT_EQ(m_manager->GetScreenStackCount(), 0);

    // Repeats the empty pop on a stack that was filled and then emptied.
    m_manager->PushScreen(START, false, true);
    m_manager->PopScreen();
    EXPECT_EQ(m_manager->PopScreen(), nullptr);
}

TEST_F(ScreenManagerTest, AScreenDestroyedElsewhereLeavesTheStack)
{
    const Ref<Screen> a = m_manager->PushScreen(START, false, true);
    const Ref<Screen> b = m_manager->PushScreen(GAME, false, true);
    // Destroys the screen behind the manager's back; no pop takes its entry off the stack.
    engine::Object::Destroy(b->gameObject());
    Step();

    EXPECT_EQ(m_manager->GetCurrentScreen(), a.Get());
    EXPECT_EQ(m_manager->GetScreenStackCount(), 1);
    // Popping it destroys A rather than stumbling over the dead entry.
    EXPECT_EQ(m_manager->PopScreen(), nullptr);
    Step();
    EXPECT_FALSE(a);
}

struct BadPathCase
{
    const char* name;
    const char* path;
};

class ScreenManagerBadPath : public ScreenManagerTest, public ::testing::WithParamInterface<BadPathCase>
{
};

TEST_P(ScreenManagerBadPath, APathWithoutAScreenTemplateCreatesNothing)
{
    const Ref<Screen> shown = m_manager->PushScreen(START, false, true);
    // Capturing starts after the successful push, so the count below covers just the failing
    // calls.
    engine::LogCapture log;

    EXPECT_EQ(m_manager->PushScreen(GetParam().path, false, true), nullptr);
    EXPECT_EQ(m_manager->ReplaceScreen(GetParam().path, false), nullptr);
    m_manager->ReplaceScreenAtStackLevel(GetParam().path, 0);
    EXPECT_EQ(m_manager->ReplaceAllScreens(GetParam().path), nullptr);
    Step();

    // Four calls were made with the bad path, and each must log it once. Two of them would clear
    // the whole stack on success, so a failed load has to leave the stack, the active flag and the
    // canvas as they were.
    EXPECT_EQ(log.Count(GetParam().path), 4u);
    EXPECT_EQ(Stack(), std::vector<Screen*>{shown.Get()});
    EXPECT_TRUE(Active(shown));
    EXPECT_EQ(m_canvas->transform()->childCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Paths, ScreenManagerBadPath,
                         ::testing::Values(BadPathCase{"Missing", "Prefabs/Screens/Screen-Missing"},
                                           BadPathCase{"NoScreenComponent", "Prefabs/Screens/NotAScreen"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenManagerTest, NothingIsCreatedBeforeTheRootCanvasIsSet)
{
    // This second manager is never given a canvas, and the one set on the fixture's manager must
    // not serve it.
    ScreenManager* fresh = GameObject::Create("Other")->AddComponent<ScreenManager>();
    engine::LogCapture log;

    EXPECT_EQ(fresh->PushScreen(START, false, true), nullptr);
    EXPECT_EQ(fresh->GetScreenStackCount(), 0);
    EXPECT_TRUE(log.Contains("SetRootCanvas"));
}

TEST_F(ScreenManagerTest, ReportsTheCanvasAndItsResolutions)
{
    auto* scaler = m_canvas->gameObject()->AddComponent<engine::CanvasScaler>();
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetScaleFactor(2.0f);
    // SetUp handed the canvas over before it had a scaler, so it is set again now that it has one.
    m_manager->SetRootCanvas(m_canvas);
    // The namespace is needed: plain Screen means the user interface class here, while this one is
    // the display.
    engine::Screen::SetSize(800, 600);

    EXPECT_EQ(m_manager->GetCanvas(), m_canvas);
    EXPECT_EQ(m_manager->GetCanvasRefResolution(), engine::Vector2(1080, 1920));
    // A constant pixel size of 2: the canvas covers the screen in half as many units.
    EXPECT_EQ(m_manager->GetCanvasResolution(), engine::Vector2(400, 300));
    // The size is static state that outlasts the fixture, so it is set back for the tests that
    // follow. The checks above are EXPECTs, which let a failing run still reach this line.
    engine::Screen::SetSize(1280, 720);
}

TEST_F(ScreenManagerTest, WithoutAScalerTheReferenceResolutionIsZero)
{
    EXPECT_EQ(m_manager->GetCanvasRefResolution(), engine::Vector2::zero());
}

} // namespace

namespace {

// Each change of the stack, as the screen it leaves on top ("none" when empty).
struct ChangeRecorder
{
    // ScreenChanged is static and outlives the recorder, so the destructor has to remove the same
    // object and method. Otherwise a later change would call into a dead object.
    ChangeRecorder() { ScreenManager::ScreenChanged.Add(this, &ChangeRecorder::OnChanged); }
    ~ChangeRecorder() { ScreenManager::ScreenChanged.Remove(this, &ChangeRecorder::OnChanged); }
    // A copy would not be subscribed, yet its destructor would still unsubscribe.
    ChangeRecorder(const ChangeRecorder&) = delete;
    ChangeRecorder& operator=(const ChangeRecorder&) = delete;

    // top is null once the last screen has been popped, so it is tested before its path is read.
    void OnChanged(Screen* top) { tops.push_back(top != nullptr ? top->resourcePath() : "none"); }

    std::vector<std::string> tops;
};

TEST_F(ScreenManagerTest, EveryPushReplaceAndPopAnnouncesTheScreenOnTopByItsTemplatesPath)
{
    ChangeRecorder changes;
    m_manager->PushScreen(START, false, true);
    m_manager->PushScreen(GAME, false, true);
    m_manager->ReplaceScreen(OVER, false);
    m_manager->PopScreen();
    m_manager->PopScreen();
    m_manager->ReplaceAllScreens(GAME);
    // A model in hand that the manager once loaded by path keeps that path.
    m_manager->PushScreen(Model(START), false, true);
    // Nothing changes, nothing is announced.
    m_manager->PushScreen("Prefabs/Screens/Missing", false, true);

    // A replacement is announced once, not as a removal plus a push. OVER takes the place of GAME,
    // so the first pop uncovers START and the second leaves "none"; the failed push at the end
    // adds no eighth entry.
    EXPECT_EQ(changes.tops, (std::vector<std::string>{START, GAME, OVER, START, "none", GAME, START}));
}

} // namespace
