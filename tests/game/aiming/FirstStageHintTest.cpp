// The first stage's hint on the shipped content: a pulsing hand over a crate
// ("Tap a crate") once play starts, then over a soldier ("Tap a soldier to
// throw") once a prop is held, each until done once.

#include "game/aiming/FirstStageHint.h"

#include "../flow/FlowFixture.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/save/BucketGameplay.h"
#include "services/facade/Tarvo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Grondal::Gameplay::FirstStageHint;

class FirstStageHintTest : public flowtest::MainSceneTest
{
protected:
    // A fresh store (in-memory preferences) per test: a new player.
    void SetUp() override
    {
        flowtest::MainSceneTest::SetUp();
        Step(3);
        m_hint = engine::GameObject::Find("HintCanvas")->GetComponent<FirstStageHint>();
        ASSERT_NE(m_hint, nullptr);
    }

    // The hand and its label; found through the canvas, as Find skips inactive objects.
    engine::GameObject* HintObject() const
    {
        return engine::GameObject::Find("HintCanvas")->transform()->GetChild(0)->gameObject();
    }
    std::string Label() const
    {
        std::vector<engine::Text*> texts;
        HintObject()->GetComponentsInChildren(texts, true);
        return texts.empty() ? "" : texts.front()->text();
    }
    engine::Vector2 PixelsOf(const char* name) const
    {
        const engine::Vector3 point = engine::Camera::main()->WorldToScreenPoint(
            engine::GameObject::Find(name)->transform()->position());
        return {point.x, point.y};
    }
    // The hand is drawn over the named object: its rectangle holds the object's screen point.
    bool Over(const char* name) const
    {
        const engine::RectTransform* rect = HintObject()->GetComponent<engine::RectTransform>();
        return engine::Vector2::Distance(rect->screenRect().center(), PixelsOf(name)) < 5.0f;
    }

    FirstStageHint* m_hint = nullptr;
};

TEST_F(FirstStageHintTest, ACrateThenASoldierEachUntilDoneOnce)
{
    // Not on the start screen.
    EXPECT_FALSE(m_hint->isShowing());
    GameManager::Instance()->StartGame();
    Step(2);
    ASSERT_TRUE(m_hint->isShowing());
    EXPECT_TRUE(HintObject()->activeSelf());
    EXPECT_EQ(Label(), FirstStageHint::TAP_A_CRATE);
    EXPECT_TRUE(Over("Crate1"));

    // Pressed: away while the hand reaches, then over the soldier once held.
    TapAt(PixelsOf("Crate2"));
    EXPECT_FALSE(HintObject()->activeSelf());
    for (int i = 0; i < 180 && !m_hint->isShowing(); ++i)
        Step();
    ASSERT_TRUE(m_hint->isShowing());
    EXPECT_EQ(Label(), FirstStageHint::TAP_A_SOLDIER);
    EXPECT_TRUE(Over("AlphaA"));

    // Thrown: gone, and it stays away for the next prop and the next round.
    TapAt(PixelsOf("BravoA"));
    Step(60);
    EXPECT_FALSE(HintObject()->activeSelf());
    TapAt(PixelsOf("Crate1"));
    Step(120);
    EXPECT_FALSE(m_hint->isShowing());
    GameManager::Instance()->Restart();
    Step(10);
    GameManager::Instance()->StartGame();
    Step(2);
    m_hint = engine::GameObject::Find("HintCanvas")->GetComponent<FirstStageHint>();
    EXPECT_FALSE(m_hint->isShowing());
    EXPECT_FALSE(HintObject()->activeSelf());
    // The store keeps both steps for later games.
    EXPECT_TRUE(Tarvo::GetBool(BucketGameplay::HINT_PRESSED_KEY));
    EXPECT_TRUE(Tarvo::GetBool(BucketGameplay::HINT_THROWN_KEY));
}

} // namespace

namespace {

// What the store remembers decides which steps are still shown.
struct StoredCase
{
    const char* name;
    bool pressed;
    bool thrown;
    const char* atStart;  // the label once play starts, "" for none
    const char* whenHeld; // the label once a prop is held, "" for none
};

class FirstStageHintStored : public FirstStageHintTest, public ::testing::WithParamInterface<StoredCase>
{
};

TEST_P(FirstStageHintStored, OnlyTheStepsNotYetDoneAreShown)
{
    const StoredCase& c = GetParam();
    Tarvo::SetBool(BucketGameplay::HINT_PRESSED_KEY, c.pressed);
    Tarvo::SetBool(BucketGameplay::HINT_THROWN_KEY, c.thrown);
    GameManager::Instance()->StartGame();
    Step(2);
    EXPECT_EQ(m_hint->isShowing() ? Label() : std::string(), c.atStart);
    TapAt(PixelsOf("Crate1"));
    for (int i = 0; i < 120; ++i)
        Step();
    EXPECT_EQ(m_hint->isShowing() ? Label() : std::string(), c.whenHeld);
}

INSTANTIATE_TEST_SUITE_P(Store, FirstStageHintStored,
                         ::testing::Values(StoredCase{"NewPlayer", false, false, FirstStageHint::TAP_A_CRATE,
                                                      FirstStageHint::TAP_A_SOLDIER},
                                           StoredCase{"PressedBefore", true, false, "",
                                                      FirstStageHint::TAP_A_SOLDIER},
                                           StoredCase{"BothDone", true, true, "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
