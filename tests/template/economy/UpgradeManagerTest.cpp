/*
 * Checks how an upgrade's level turns into a cost and a value, and how time away turns into money
 * offered in a pop-up. Levels, decay and the time stamp are kept in Tarvo's stored values, so the
 * tests write there before registering or configuring and read there to see what was saved. The
 * manager takes its time from a clock that returns the fixture's now, which a test moves by hand.
 * Configure, or a return from the background, compares that clock with the stored stamp; the
 * resulting pop-up on the core canvas pays into the bank only when its earnings are collected.
 */
#include "template/economy/UpgradeManager.h"

#include "EconomyWorld.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "services/core/CoreEvents.h"
#include "services/facade/Tarvo.h"
#include "template/economy/LocalBank.h"
#include "template/economy/OfflineEarningsPopUp.h"

using VQGameplay::OfflineEarningsPopUp;
using VQGameplay::UpgradeData;
using VQGameplay::UpgradeManager;
using namespace economy_test;

namespace {

constexpr std::int64_t NOW = 1'800'000'000; // past 2^31 - 1 minus two hours: the subtraction is in 64 bits

// Cost and value grow by a fixed step per level from their level 0 figures. Linear(100, 10, 1.0f,
// 0.5f) at level 2 costs 100 + 2 * 10 = 120 and has the value 1.0 + 2 * 0.5 = 2.0.
std::shared_ptr<UpgradeData> Linear(std::int64_t initialCost, float costStep, float initialValue,
                                    float valueStep)
{
    auto data = std::make_shared<UpgradeData>();
    VQGameplay::UpgradeCost cost;
    cost.initialValue = initialCost;
    cost.increaseValue = costStep;
    data->SetUpgradeCostObject(cost);
    VQGameplay::UpgradeValue value;
    value.initialValue = initialValue;
    value.increaseValue = valueStep;
    data->SetUpgradeValueObject(value);
    return data;
}

class UpgradeManagerTest : public EconomyWorld
{
protected:
    void SetUp() override
    {
        EconomyWorld::SetUp();
        // The lambda reads now at each call, so a test that changes now moves the manager's time
        // without setting the clock again.
        UpgradeManager::SetClock([this] { return now; });
        manager = UpgradeManager::Instance();
    }
    void TearDown() override
    {
        // The world ends while the test clock is still set. The clock must then be replaced,
        // because it is static and its lambda holds a pointer to this fixture.
        EconomyWorld::TearDown();
        UpgradeManager::SetClock({});
    }

    std::int64_t now = NOW;
    UpgradeManager* manager = nullptr;
};

TEST_F(UpgradeManagerTest, BuyingRaisesTheLevelAndStoresIt)
{
    std::vector<std::string> upgraded;
    // The event is static and the handler refers to a local vector, so it has to be removed before
    // the test returns.
    UpgradeManager::UpgradeUpgraded.Add(this, [&](const std::string& name) { upgraded.push_back(name); });
    Tarvo::SetInt("upgrade_manager_upgrade", 2, "Power");
    manager->Register("Power", Linear(100, 10, 1.0f, 0.5f));
    // Speed has no stored level, so it starts at the level given here; Power takes its stored 2.
    manager->Register("Speed", Linear(50, 5, 0.0f, 1.0f), 1);
    manager->Configure();
    EXPECT_EQ(manager->GetLevel("Power"), 2);
    EXPECT_EQ(manager->GetLevel("Speed"), 1);
    EXPECT_EQ(manager->GetCost("Power"), 120);
    EXPECT_EQ(manager->GetCost("Power", 0), 100);
    EXPECT_FLOAT_EQ(manager->GetValue("Power"), 2.0f);
    manager->Upgrade("Power");
    // Removed before ResetAll, so the recorded names come from the one purchase alone.
    UpgradeManager::UpgradeUpgraded.RemoveAll(this);
    EXPECT_EQ(manager->GetLevel("Power"), 3);
    EXPECT_EQ(Tarvo::GetInt("upgrade_manager_upgrade", 0, "Power"), 3);
    EXPECT_EQ(upgraded, std::vector<std::string>{"Power"});
    EXPECT_EQ(manager->GetLastUpgradeType(), "Power");
    // The cost shown is that of the next purchase: at level 3, 100 + 3 * 10 = 130.
    EXPECT_EQ(manager->GetCostFormatted("Power"), "$130");
    manager->ResetAll();
    // Speed started at 1 by registration, yet the reset stores 0 for it. The default of -1 tells a
    // stored 0 from a key that was never written.
    EXPECT_EQ(Tarvo::GetInt("upgrade_manager_upgrade", -1, "Speed"), 0);
}

TEST_F(UpgradeManagerTest, UnregisteredNamesReadZeroAndLog)
{
    engine::LogCapture log;
    EXPECT_EQ(manager->GetLevel("Nope"), 0);
    EXPECT_EQ(manager->GetCost("Nope"), 0);
    EXPECT_FLOAT_EQ(manager->GetValue("Nope"), 0.0f);
    manager->Upgrade("Nope");
    // Reading back the default -1 shows that the failed purchase left no stored level behind.
    EXPECT_EQ(Tarvo::GetInt("upgrade_manager_upgrade", -1, "Nope"), -1);
    // Each of the four calls above has to report the name; the count is a lower bound, so a call
    // may log more than once.
    EXPECT_GE(log.Count("no upgrade is registered as 'Nope'"), 4u);
}

TEST_F(UpgradeManagerTest, ASecondRegistrationOfANameIsIgnored)
{
    manager->Register("Power", Linear(100, 10, 1.0f, 0.5f));
    manager->Register("Power", Linear(999, 10, 1.0f, 0.5f));
    EXPECT_EQ(manager->GetCost("Power"), 100);
    manager->SetUpgradeHintActive("Power", true);
    EXPECT_TRUE(manager->AreAllHintsActive()) << "one hint flag: the name counts once";
}

TEST_F(UpgradeManagerTest, AreAllHintsActive)
{
    EXPECT_TRUE(manager->AreAllHintsActive()) << "none registered";
    manager->Register("A", Linear(1, 1, 1, 1));
    manager->Register("B", Linear(1, 1, 1, 1));
    manager->SetUpgradeHintActive("A", true);
    // One hint still off is enough for false; with nothing registered no hint is off, which is why
    // the empty case is true.
    EXPECT_FALSE(manager->AreAllHintsActive());
    manager->SetUpgradeHintActive("B", true);
    EXPECT_TRUE(manager->AreAllHintsActive());
}

// A plain cap of 2 is reached at level 2. An internal cap lets the level go on, here to 4, and
// holds back only the effective value: GetValue gives 0 + 2 * 1 = 2, while the label is built from
// 0 + 4 * 1 = 4.
TEST_F(UpgradeManagerTest, ALevelCapStopsBuyingUnlessItIsInternal)
{
    auto capped = Linear(1, 1, 0, 1);
    capped->SetUpgradeLevelCapObject({true, false, 2});
    auto internal = Linear(1, 1, 0, 1);
    internal->SetUpgradeLevelCapObject({true, true, 2});
    // The levels are stored before registration, and the queries below see them without a call to
    // Configure.
    Tarvo::SetInt("upgrade_manager_upgrade", 2, "Capped");
    Tarvo::SetInt("upgrade_manager_upgrade", 4, "Internal");
    manager->Register("Capped", capped);
    manager->Register("Internal", internal);
    EXPECT_TRUE(manager->IsAtLevelCap("Capped"));
    EXPECT_FALSE(manager->IsAtLevelCap("Internal"));
    EXPECT_FLOAT_EQ(manager->GetValue("Internal"), 2.0f);
    EXPECT_EQ(manager->GetValueFormatted("Internal"), "4s") << "the label shows the nominal value";
}

TEST_F(UpgradeManagerTest, DecayStaysWithinItsBounds)
{
    auto data = Linear(1, 1, 10.0f, 0.0f);
    // In order: the lowest value decay may reach, the highest value returned, decay switched on,
    // and the amount taken per step.
    data->SetDecaySettings({7.0f, 9.0f, true, 1.5f});
    manager->Register("Fuel", data);
    EXPECT_FLOAT_EQ(manager->GetValue("Fuel"), 9.0f) << "10 clamped to the decay maximum";
    std::vector<float> values;
    for (int i = 0; i < 5; ++i)
    {
        manager->TryDecay("Fuel");
        // What is stored is the total decay, not the reduced value, so it grows from 1.5 to 3.0
        // and then stays.
        values.push_back(Tarvo::GetFloat("upgrade_decay", 0.0f, "Fuel"));
    }
    // 7 < 10 - 0 and 7 < 10 - 1.5 decay; 10 - 3 = 7 is not above the minimum, so it stops there.
    EXPECT_EQ(values, (std::vector<float>{1.5f, 3.0f, 3.0f, 3.0f, 3.0f}));
    EXPECT_FLOAT_EQ(manager->GetValue("Fuel"), 7.0f);
}

class OfflineCheck : public UpgradeManagerTest
{
protected:
    void SetUp() override
    {
        UpgradeManagerTest::SetUp();
        // Needs the world made by the base SetUp, and has to be in place before a check looks for
        // the pop-up's template.
        engine::ContentDatabase::Mount(*world, GRONDAL_SOURCE_DIR "/content");
        bank = engine::GameObject::Create("Bank")->AddComponent<VQGameplay::LocalBank>();
    }
    // The pop-up shown by the check, or null.
    OfflineEarningsPopUp* CheckAfter(std::int64_t secondsAway, float rate = 10.0f)
    {
        // The stamp goes in before Configure, which runs the check. It is stored as an int, and
        // the fixture's times fit in one.
        Tarvo::SetInt("while_away_time_stamp", static_cast<int>(now - secondsAway));
        // The upgrade's value is the pay per minute; with a value step of 0 it stays at the given
        // rate whatever the level.
        manager->RegisterOfflineEarnings("Offline", Linear(100, 10, rate, 0.0f));
        manager->Configure();
        return Shown();
    }
    OfflineEarningsPopUp* Shown()
    {
        engine::Canvas* canvas = Gantry::Core()->GetCanvas();
        return canvas->GetComponentInChildren<OfflineEarningsPopUp>();
    }
    std::string AmountText(OfflineEarningsPopUp* popup)
    {
        return popup->transform()->Find("Panel/Amount")->gameObject()->GetComponent<engine::Text>()->text();
    }
    VQGameplay::LocalBank* bank = nullptr;
};

// One row of the payout table. The amount is compared only when a pop-up is expected, so it has no
// effect in rows where shown is false.
struct AwayCase
{
    const char* name;
    std::int64_t away;
    float rate;
    bool shown;
    int amount;

    // GoogleTest finds this by argument-dependent lookup and prints the row's name instead of the
    // bytes of the struct.
    friend void PrintTo(const AwayCase& c, std::ostream* os) { *os << c.name; }
};

class OfflinePayout : public OfflineCheck, public ::testing::WithParamInterface<AwayCase>
{
};

// The pay is whole minutes, counted up to 120, times the rate rounded half to even, and not below
// zero. 7199 seconds are 119 minutes and 2.5 rounds to 2, giving 238; 1.5 also rounds to 2, so 600
// seconds give 20. A pop-up needs more than 60 seconds away, but not a positive amount: rates of
// 0.5 and -3 still show one with 0.
TEST_P(OfflinePayout, PaysWholeMinutesAtTheRoundedRate)
{
    const AwayCase& c = GetParam();
    OfflineEarningsPopUp* popup = CheckAfter(c.away, c.rate);
    ASSERT_EQ(popup != nullptr, c.shown);
    if (popup != nullptr)
        EXPECT_EQ(popup->amount(), c.amount);
}

INSTANTIATE_TEST_SUITE_P(Cases, OfflinePayout,
                         ::testing::Values(AwayCase{"ExactlyAMinuteShowsNothing", 60, 10.0f, false, 0},
                                           AwayCase{"JustOverAMinute", 61, 10.0f, true, 10},
                                           AwayCase{"HalfRateRoundsToEven", 7199, 2.5f, true, 238}, // 2 * 119
                                           AwayCase{"HalfRoundsDownToZero", 600, 0.5f, true, 0},
                                           AwayCase{"OneAndAHalfRoundsUp", 600, 1.5f, true, 20},
                                           AwayCase{"CappedAtTwoHours", 10'000, 10.0f, true, 1200},
                                           AwayCase{"NegativeRatePaysNothing", 600, -3.0f, true, 0},
                                           AwayCase{"FirstStartHasNoStamp", 0, 10.0f, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfflineCheck, CollectingPaysOnceResetsTheStampAndCloses)
{
    MoneyListener listener;
    // A Ref turns false once its object is destroyed, which the last check relies on; a raw
    // pointer would dangle there.
    engine::Ref<OfflineEarningsPopUp> popup = CheckAfter(1234);
    ASSERT_TRUE(popup);
    EXPECT_EQ(AmountText(popup.Get()), "$200"); // 20 whole minutes at 10
    EXPECT_TRUE(OfflineEarningsPopUp::IsShowing());
    Step(2); // the collect button shows a frame after configuration
    auto* buttons = popup->GetComponentInChildren<VQGameplay::VideoEarningsButtons>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_TRUE(popup->transform()->Find("Panel/RewardButtons/CollectButton")->gameObject()->activeSelf());
    EXPECT_FALSE(popup->transform()->Find("Panel/RewardButtons/DoubleButton")->gameObject()->activeSelf());
    // Moves the clock between showing and collecting, so the stamp check can tell the time of
    // collection from the time of the check.
    now += 5;
    buttons->OnCollectPressed();
    // The first press has already settled the payout. This press and the direct selection below
    // must add nothing, so the bank stays at 200 rather than gaining a tripled or doubled amount.
    buttons->OnTriplePressed();
    popup->OnButtonSelection(VQGameplay::VideoEarningsButtons::ButtonTypePressed::DOUBLE);
    EXPECT_EQ(bank->Money(), 200);
    EXPECT_EQ(Tarvo::GetInt("while_away_time_stamp"), static_cast<int>(now));
    // The flag drops as soon as the earnings are collected, while the object itself is given half
    // a second to close.
    EXPECT_FALSE(OfflineEarningsPopUp::IsShowing());
    StepSeconds(0.5f);
    EXPECT_FALSE(popup);
}

TEST_F(OfflineCheck, ABackButtonDismissalPaysNothingAndALaterPopUpCanShow)
{
    engine::Ref<OfflineEarningsPopUp> popup = CheckAfter(600);
    ASSERT_TRUE(popup);
    VQCore::Events::CoreEvents::SendSystemBackPressed();
    StepSeconds(0.5f);
    EXPECT_FALSE(popup);
    EXPECT_EQ(bank->Money(), 0);
    EXPECT_FALSE(OfflineEarningsPopUp::IsShowing());
    // Coming back from the background runs the check again.
    VQCore::Events::CoreEvents::SendHighPriorityOnApplicationPause(false);
    EXPECT_NE(Shown(), nullptr) << "the stamp was not reset, so the time away still counts";
}

TEST_F(OfflineCheck, NoSecondPopUpWhileOneShows)
{
    ASSERT_NE(CheckAfter(600), nullptr);
    // Nothing was collected, so the stamp is still 600 seconds old and would justify a pop-up;
    // only the one already showing prevents it.
    manager->CheckOfflineEarnings();
    std::vector<OfflineEarningsPopUp*> shown;
    Gantry::Core()->GetCanvas()->GetComponentsInChildren(shown);
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(OfflineCheck, GoingToTheBackgroundStampsTheTime)
{
    // A stamp equal to now shows nothing, so the pop-up found later comes from the return alone.
    CheckAfter(0);
    now += 500;
    VQCore::Events::CoreEvents::SendHighPriorityOnApplicationPause(true);
    EXPECT_EQ(Tarvo::GetInt("while_away_time_stamp"), static_cast<int>(now));
    now += 90;
    VQCore::Events::CoreEvents::SendHighPriorityOnApplicationPause(false);
    ASSERT_NE(Shown(), nullptr);
    // Only the 90 seconds since the pause count: one whole minute at 10. Counting from the first
    // stamp would give 590 seconds, nine minutes and 90.
    EXPECT_EQ(Shown()->amount(), 10);
}

} // namespace
