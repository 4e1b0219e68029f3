/*
 * Follows an upgrade button through its hint arrow, purchase and refusal, its own currency, the
 * blocker, the press effect and the staggered shake of a group. The tests put money in the bank
 * and register an upgrade before the button becomes active, then step frames so that it starts
 * with that state. Results are read from the bank, the manager, the saved values and the button's
 * own objects. A new start of the game is imitated by destroying the button and making another,
 * while the saved values stay.
 */
#include "template/economy/UpgradeButton.h"

#include "../scenes/PopUpWorld.h"
#include "EconomyWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/facade/Tarvo.h"
#include "template/common/AnimatorHelper.h"
#include "template/economy/LocalBank.h"
#include "template/economy/UpgradeButtonGroup.h"
#include "template/economy/UpgradeManager.h"

using VQGameplay::AnimatorHelper;
using VQGameplay::UpgradeButton;
using VQGameplay::UpgradeManager;
using namespace economy_test;

namespace {

// A zero increase keeps the price the same after a purchase; the currency test relies on the next
// level costing 50 again. attemptsBeforeHint is the number of affordable starts after which a
// bought upgrade hints again, and with -1 it is expected not to.
std::shared_ptr<VQGameplay::UpgradeData> Upgrade(std::int64_t cost, int attemptsBeforeHint)
{
    auto data = std::make_shared<VQGameplay::UpgradeData>();
    VQGameplay::UpgradeCost costs;
    costs.initialValue = cost;
    costs.increaseValue = 0.0f;
    costs.attemptsWhilstAvailableBeforeUpgradeHint = attemptsBeforeHint;
    data->SetUpgradeCostObject(costs);
    return data;
}

class UpgradeButtonTest : public EconomyWorld
{
protected:
    void SetUp() override
    {
        // The base creates the world and starts the services, so the bank and the manager have to
        // come after it.
        EconomyWorld::SetUp();
        bank = engine::GameObject::Create("Bank")->AddComponent<VQGameplay::LocalBank>();
        manager = UpgradeManager::Instance();
    }

    // An inactive button: the test activates it (or its group) when ready.
    UpgradeButton* MakeButton(const std::string& upgrade, engine::Transform* parent = nullptr,
                              const std::string& currency = {})
    {
        engine::GameObject* go = engine::GameObject::Create(upgrade + "Button", parent);
        // Switched off before any component is added, so that none of them starts before the type,
        // the currency and the arrow are set.
        go->SetActive(false);
        // The state names must match those the button plays; Shaking looks for one of them by the
        // same string.
        go->AddComponent<engine::Animator>()->SetController(
            popup_test::States({{"UpgradeButton-Default", 0.1f},
                                {"UpgradeButton-Disabled", 0.1f},
                                {"UpgradeButton-Maxed", 0.1f},
                                {"UpgradeButton-Shake", 0.3f},
                                {"UpgradeButton-Pressed", 0.1f}}));
        go->AddComponent<AnimatorHelper>();
        go->AddComponent<engine::Button>();
        // Each call replaces the member, so it refers to the arrow of the button made last. The
        // loop over new starts relies on this.
        arrow = engine::GameObject::Create("Arrow", go->transform());
        UpgradeButton* button = go->AddComponent<UpgradeButton>();
        button->SetUpgradeType(upgrade);
        button->SetCurrencyID(currency);
        button->SetHintArrow(arrow);
        return button;
    }

    bool Interactable(UpgradeButton* button)
    {
        return button->GetComponent<engine::Button>()->interactable();
    }
    bool Shaking(UpgradeButton* button)
    {
        return button->GetComponent<AnimatorHelper>()->IsPlaying("UpgradeButton-Shake");
    }

    VQGameplay::LocalBank* bank = nullptr;
    UpgradeManager* manager = nullptr;
    engine::GameObject* arrow = nullptr;
};

TEST_F(UpgradeButtonTest, ANeverBoughtAffordableUpgradeHintsAtOnce)
{
    bank->AddMoney(100);
    // The configured 2 does not delay this hint: the count applies to upgrades that have been
    // bought before.
    manager->Register("Power", Upgrade(50, 2));
    UpgradeButton* button = MakeButton("Power");
    button->gameObject()->SetActive(true);
    Step();
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_TRUE(Interactable(button));
    // The start itself was counted: the saved number is that of starts at which the price could be
    // met.
    EXPECT_EQ(Tarvo::GetInt("upgrade_afford_cost", 0, "Power"), 1);
}

TEST_F(UpgradeButtonTest, PressingBuysAndTheHintReturnsAfterTheConfiguredStarts)
{
    bank->AddMoney(200);
    manager->Register("Power", Upgrade(50, 2));
    UpgradeButton* button = MakeButton("Power");
    button->gameObject()->SetActive(true);
    Step();
    button->OnPressed();
    EXPECT_EQ(bank->Money(), 150);
    EXPECT_EQ(manager->GetLevel("Power"), 1);
    EXPECT_TRUE(Tarvo::GetBool("upgrade_purchased", false, "Power"));
    // The fallback is -1, so a missing value cannot pass for the counter that the purchase set
    // back to 0.
    EXPECT_EQ(Tarvo::GetInt("upgrade_afford_cost", -1, "Power"), 0);
    EXPECT_EQ(Played("UpgradeButton"), 1);
    EXPECT_FALSE(arrow->activeSelf()) << "bought: no hint until two affordable starts";
    // Each pass stands for a new start, with a frame between destroying the old button and making
    // the next. The 150 left still covers 50, so both starts count: 1 is below the configured 2
    // and shows nothing, 2 reaches it and shows the arrow.
    for (int start = 1; start <= 2; ++start)
    {
        engine::Object::Destroy(button->gameObject());
        Step();
        button = MakeButton("Power");
        button->gameObject()->SetActive(true);
        Step();
        EXPECT_EQ(arrow->activeSelf(), start == 2) << "start " << start;
    }
}

TEST_F(UpgradeButtonTest, WithoutHintAttemptsABoughtUpgradeNeverHintsAgain)
{
    bank->AddMoney(1000);
    // Saved before the button exists, as if the upgrade had been bought and then been affordable
    // at 50 starts. Only the -1 in its cost keeps the arrow hidden.
    Tarvo::SetBool("upgrade_purchased", true, "Power");
    Tarvo::SetInt("upgrade_afford_cost", 50, "Power");
    manager->Register("Power", Upgrade(50, -1));
    UpgradeButton* button = MakeButton("Power");
    button->gameObject()->SetActive(true);
    Step();
    EXPECT_FALSE(arrow->activeSelf());
}

TEST_F(UpgradeButtonTest, ARefusedPurchaseChangesNothingUntilMoneyArrives)
{
    bank->AddMoney(10);
    manager->Register("Power", Upgrade(50, 2));
    UpgradeButton* button = MakeButton("Power");
    button->gameObject()->SetActive(true);
    Step();
    EXPECT_FALSE(Interactable(button));
    // Called directly, past the engine button that is not interactable, so the refusal has to come
    // from the purchase itself.
    button->OnPressed();
    EXPECT_EQ(manager->GetLevel("Power"), 0);
    EXPECT_EQ(bank->Money(), 10);
    EXPECT_FALSE(Tarvo::GetBool("upgrade_purchased", false, "Power"));
    bank->AddMoney(40, "none", "collect", "gems"); // any announcement refreshes the button
    EXPECT_FALSE(Interactable(button));
    // 10 + 40 is exactly the price, so having just enough is enough. The button reacts to the
    // announcement, without a frame in between.
    bank->AddMoney(40);
    EXPECT_TRUE(Interactable(button));
}

TEST_F(UpgradeButtonTest, UsesItsOwnCurrencyThroughout)
{
    bank->AddMoney(1000); // default currency: not what this button pays with
    // The last argument names the currency. 60 gems cover one purchase at 50 and leave 10, too few
    // for a second.
    bank->AddMoney(60, "none", "collect", "gems");
    manager->Register("Power", Upgrade(50, 2));
    UpgradeButton* button = MakeButton("Power", nullptr, "gems");
    button->gameObject()->SetActive(true);
    Step();
    EXPECT_TRUE(arrow->activeSelf());
    button->OnPressed();
    EXPECT_EQ(bank->Money("gems"), 10);
    EXPECT_EQ(bank->Money(), 1000);
    EXPECT_FALSE(Interactable(button)) << "10 gems do not cover 50";
}

TEST_F(UpgradeButtonTest, TheBlockerShowsWhileEveryUpgradeHints)
{
    bank->AddMoney(100);
    auto forced = Upgrade(50, 2);
    // This is a copy, so the changed flag has to be set back on the upgrade.
    VQGameplay::UpgradeCost cost = forced->cost();
    cost.forceUpgradeOnHint = true;
    forced->SetUpgradeCostObject(cost);
    manager->Register("Power", forced);
    manager->Register("Speed", Upgrade(500, 2));
    engine::GameObject* blocker = engine::GameObject::Create("Blocker");
    UpgradeButton* power = MakeButton("Power");
    power->SetBlocker(blocker);
    power->gameObject()->SetActive(true);
    Step();
    EXPECT_FALSE(blocker->activeSelf()) << "Speed is out of reach, so not every upgrade hints";
    // Speed has no button here, so its hint is switched on by hand. The one coin does not bring
    // 500 within reach; it only causes an announcement, on which the Power button looks at the
    // hints again.
    manager->SetUpgradeHintActive("Speed", true);
    bank->AddMoney(1);
    EXPECT_TRUE(blocker->activeSelf());
}

TEST_F(UpgradeButtonTest, APurchaseSpawnsThePressEffectForOneSecond)
{
    bank->AddMoney(100);
    manager->Register("Power", Upgrade(50, 2));
    engine::GameObject* effect = engine::GameObject::Create("Sparkle");
    // The model is inactive, so the active clone found below shows that the button switches it on.
    effect->SetActive(false);
    UpgradeButton* button = MakeButton("Power");
    button->SetPressEffect(effect);
    button->gameObject()->SetActive(true);
    Step();
    button->OnPressed();
    engine::Transform* spawned = button->transform()->Find("Sparkle(Clone)");
    ASSERT_NE(spawned, nullptr);
    EXPECT_TRUE(spawned->gameObject()->activeSelf());
    // A little over the one second, so the clone is gone whichever frame it is removed in. It is
    // looked up again because the old pointer must not be used after that.
    StepSeconds(1.1f);
    EXPECT_EQ(button->transform()->Find("Sparkle(Clone)"), nullptr);
}

TEST_F(UpgradeButtonTest, TheFourthButtonOfAGroupFirstShakesAfterThreePointFourSeconds)
{
    bank->AddMoney(1000);
    engine::GameObject* group = engine::GameObject::Create("Group");
    // With the group switched off, the buttons activated under it do not start until the group
    // itself is activated.
    group->SetActive(false);
    std::vector<UpgradeButton*> buttons;
    for (const char* name : {"A", "B", "C", "D"})
    {
        manager->Register(name, Upgrade(50, 2));
        buttons.push_back(MakeButton(name, group->transform()));
        buttons.back()->gameObject()->SetActive(true);
    }
    group->AddComponent<VQGameplay::UpgradeButtonGroup>();
    group->SetActive(true);
    EXPECT_EQ(buttons[3]->index(), 0) << "set when the group starts";
    // A button first shakes 0.3 s times its index plus 2.5 s after the start. At 3.3 s the third,
    // index 2, is 0.2 s into its shake, while the fourth, index 3, still has 0.1 s to wait.
    StepSeconds(3.3f);
    EXPECT_EQ(buttons[3]->index(), 3);
    EXPECT_FALSE(Shaking(buttons[3]));
    EXPECT_TRUE(Shaking(buttons[2])) << "the third started at 0.6 + 2.5 = 3.1 s";
    StepSeconds(0.2f); // 0.3 * 3 + 2.5 = 3.4 s
    EXPECT_TRUE(Shaking(buttons[3]));
}

} // namespace
