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

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Grondal::Gameplay::FirstStageHint;

class FirstStageHintTest : public flowtest::MainSceneTest
{
protected:
    void SetUp() override
    {
        FirstStageHint::ForgetSteps();
        flowtest::MainSceneTest::SetUp();
        Step(3);
        m_hint = engine::GameObject::Find("HintCanvas")->GetComponent<FirstStageHint>();
        ASSERT_NE(m_hint, nullptr);
    }
    void TearDown() override
    {
        flowtest::MainSceneTest::TearDown();
        FirstStageHint::ForgetSteps();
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
}

} // namespace
