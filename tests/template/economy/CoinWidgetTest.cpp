/*
 * Checks a coin counter that follows the bank's balance and moves its label towards it over
 * several frames. Money is changed through a LocalBank, the widget reacts to its own currency, and
 * the tests step the world and read the text, the follow value or the sounds played. The bank is
 * made in SetUp, so it is there before a widget starts and reads its first value.
 */
#include "template/economy/CoinWidget.h"

#include "EconomyWorld.h"
#include "engine/ui/Text.h"
#include "services/facade/Tarvo.h"
#include "template/economy/LocalBank.h"

using VQGameplay::CoinWidget;
using VQGameplay::LocalBank;
using namespace economy_test;

namespace {

class CoinWidgetTest : public EconomyWorld
{
protected:
    void SetUp() override
    {
        EconomyWorld::SetUp();
        bank = engine::GameObject::Create("Bank")->AddComponent<LocalBank>();
    }

    // Builds the object inactive, so the currency and the label are in place when the widget
    // starts. Activating it fills the label at once, without a step. The text member then points
    // to the newest widget's label.
    CoinWidget* MakeWidget(const std::string& currency = {})
    {
        engine::GameObject* go = engine::GameObject::Create("Coins");
        go->SetActive(false);
        engine::GameObject* label = engine::GameObject::Create("Label", go->transform());
        text = label->AddComponent<engine::Text>();
        CoinWidget* widget = go->AddComponent<CoinWidget>();
        widget->SetCurrencyID(currency);
        widget->SetCurrentMoney(label);
        go->SetActive(true);
        return widget;
    }

    // What the label shows at each step (one step per 0.03 s) until the count ends.
    std::vector<std::string> Count(int maxFrames = 600)
    {
        // Begins with the text already shown and then adds a text only when it changes, so frames
        // spent waiting leave no entry. 600 frames of 1/60 s make 10 s, enough for the counts
        // tested here.
        std::vector<std::string> shown{text->text()};
        for (int i = 0; i < maxFrames; ++i)
        {
            Step();
            if (shown.empty() || shown.back() != text->text())
                shown.push_back(text->text());
        }
        return shown;
    }

    LocalBank* bank = nullptr;
    engine::Text* text = nullptr;
};

TEST_F(CoinWidgetTest, CountsTowardsTheNewBalanceInShrinkingSteps)
{
    MakeWidget();
    EXPECT_EQ(text->text(), "0");
    bank->AddMoney(100);
    const std::vector<std::string> shown = Count();
    // Each step is a quarter of what remains: 100/4 = 25, 75/4 = 18, 57/4 = 14, 43/4 = 10, 33/4 = 8.
    ASSERT_GE(shown.size(), 6u);
    // The steps add up to 25, 43, 57, 67 and 75. The division drops the remainder, which is why 75
    // / 4 moves by 18.
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 6),
              (std::vector<std::string>{"0", "25", "43", "57", "67", "75"}));
    EXPECT_EQ(shown.back(), "100");
    // The sound belongs to the whole count and does not repeat with each step.
    EXPECT_EQ(Played("CoinWidgetTallyUp"), 1);
}

TEST_F(CoinWidgetTest, SmallDistancesTakeSingleSteps)
{
    MakeWidget();
    // A quarter of 3 is 0 in whole numbers, so a step must be at least 1 or the count would never
    // arrive.
    bank->AddMoney(3);
    EXPECT_EQ(Count(), (std::vector<std::string>{"0", "1", "2", "3"}));
}

TEST_F(CoinWidgetTest, StepsAreAtLeastTheStepDelayApart)
{
    MakeWidget();
    bank->AddMoney(3);
    Step(); // first step at once: the timer starts full
    EXPECT_EQ(text->text(), "1");
    Step(); // 1/60 s < 0.03 s
    EXPECT_EQ(text->text(), "1");
    // Two frames since the last change make 2/60 s, about 0.033 s, which is past the delay.
    Step();
    EXPECT_EQ(text->text(), "2");
}

TEST_F(CoinWidgetTest, CountsDownWithItsOwnSound)
{
    // Written straight to the store, so nothing is announced; the widget finds the 10 when it
    // starts.
    Tarvo::SetLong("simple_bank_money", 10);
    MakeWidget();
    EXPECT_EQ(text->text(), "10");
    ASSERT_TRUE(bank->Purchase(8));
    EXPECT_EQ(Count().back(), "2");
    EXPECT_EQ(Played("CoinWidgetTallyDown"), 1);
    EXPECT_EQ(Played("CoinWidgetTallyUp"), 0);
}

TEST_F(CoinWidgetTest, ANamedCurrencyIgnoresTheDefaultCurrency)
{
    CoinWidget* widget = MakeWidget("gems");
    bank->AddMoney(40);
    // Ten frames are time enough for a step, so a value still at 0 shows that the change was
    // ignored.
    Step(10);
    EXPECT_EQ(widget->value(), 0);
    bank->AddMoney(6, "none", "collect", "gems");
    EXPECT_EQ(Count().back(), "6");
}

TEST_F(CoinWidgetTest, SetValueWithoutAnimationJumps)
{
    CoinWidget* widget = MakeWidget();
    widget->SetValue(500, false);
    EXPECT_EQ(text->text(), "500");
    EXPECT_EQ(widget->followValue(), 500);
}

TEST_F(CoinWidgetTest, ANewTargetMidCountJumpsToThePreviousTarget)
{
    CoinWidget* widget = MakeWidget();
    bank->AddMoney(100);
    Step(3);
    // Arrives while the label is still on its way to 100. The widget finishes the old count at
    // once and then goes on from 100 to 200.
    bank->AddMoney(100);
    EXPECT_EQ(widget->followValue(), 100);
    EXPECT_EQ(text->text(), "100");
    EXPECT_EQ(Count().back(), "200");
}

TEST_F(CoinWidgetTest, CountsWithoutATextComponent)
{
    engine::GameObject* go = engine::GameObject::Create("Coins");
    CoinWidget* widget = go->AddComponent<CoinWidget>();
    bank->AddMoney(3);
    // Without a label the follow value must still count, and three single steps fit well within 20
    // frames.
    Step(20);
    EXPECT_EQ(widget->followValue(), 3);
}

} // namespace
