/*
 * Takes a scene from fixture content through loading, layout and a tap, and checks that the
 * button's stored calls reach the scene's MenuScript. The content must be mounted before
 * LoadScene, and the pending load flushed before objects are looked up.
 */
#include "MenuScript.h"
#include "UiTestHelpers.h"

#include "engine/content/ContentDatabase.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(UiContent, ASceneWithACanvasAndAButtonLoadsLaysOutAndClicks)
{
    uitest::UiWorld ui;
    ContentDatabase::Mount(ui.world, GRONDAL_FIXTURES_DIR "/ui");
    ui.world.sceneManager().LoadScene("Menu");
    // Completes the load here, so the lookups below work without stepping a frame.
    ui.world.sceneManager().FlushPending();

    GameObject* play = GameObject::Find("PlayButton");
    ASSERT_NE(nullptr, play);
    auto* canvas = GameObject::Find("Canvas")->GetComponent<Canvas>();
    EXPECT_EQ(5, canvas->sortingOrder());
    EXPECT_FLOAT_EQ(2.0f, canvas->scaleFactor());
    // Bottom-centre anchor, 40 units up: pixels x 800 -+ 200, y 80 to 200.
    const Rect screen = play->GetComponent<RectTransform>()->screenRect();
    // 800 - 200 = 600 on the left, and 40 units at scale 2 put the lower edge at 80.
    EXPECT_FLOAT_EQ(600.0f, screen.x);
    EXPECT_FLOAT_EQ(80.0f, screen.y);
    EXPECT_FLOAT_EQ(400.0f, screen.width);
    EXPECT_FLOAT_EQ(120.0f, screen.height);
    EXPECT_EQ("UI/ButtonGreen", play->GetComponent<Image>()->sprite());
    auto* label = play->transform()->Find("Label")->gameObject()->GetComponent<Text>();
    EXPECT_EQ("PLAY", label->text());
    EXPECT_EQ(Text::Anchor::MIDDLE_CENTER, label->alignment());
    EXPECT_FALSE(label->raycastTarget());
    EXPECT_EQ(2u, play->GetComponent<Button>()->persistentCalls().size());

    // Through the label (not a target) onto the button.
    ui.Tap(800, 140);
    auto* menu = GameObject::Find("MenuScript")->GetComponent<uitest::MenuScript>();
    // One entry for each of the two persistent calls, in order; the tap at (800, 140) is the
    // centre of the button.
    EXPECT_EQ((std::vector<std::string>{"menu:StartGame", "SelectLevel 2"}), menu->m_calls);
}
