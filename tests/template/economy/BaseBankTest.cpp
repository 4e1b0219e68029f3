/*
 * Checks two banks behind the BaseBank interface. LocalBank keeps one balance per currency in
 * Tarvo and announces a change with the new balance, the currency and the difference; VarnekBank
 * always reads 0 here and passes amounts on as announcements. A MoneyListener collects what is
 * announced, and whether it is created before or after the bank decides if the bank's start is
 * heard. Single calls on the local bank are rows of one table, while currencies, stage earnings,
 * the instance and market notifications have their own tests.
 */
#include "template/economy/BaseBank.h"

#include "EconomyWorld.h"
#include "engine/core/Log.h"
#include "services/facade/Tarvo.h"
#include "services/gamecore/GameCoreEvents.h"
#include "template/economy/LocalBank.h"
#include "template/economy/VarnekBank.h"
#include "template/economy/VarnekMarket.h"

#include <limits>

using VQGameplay::BaseBank;
using VQGameplay::LocalBank;
using VQGameplay::VarnekBank;
using namespace economy_test;

namespace {

// The ends of the balance range. The bank has to stop at them, since overflow of a signed integer
// is undefined behaviour in C++.
constexpr std::int64_t MAX = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t MIN = std::numeric_limits<std::int64_t>::min();

class LocalBankTest : public EconomyWorld
{
protected:
    // The balance is stored before the component is created, because the bank announces it on
    // starting. The currency is the sub-key; an empty one is the default currency.
    LocalBank* MakeBank(std::int64_t balance = 0, const std::string& currency = {})
    {
        Tarvo::SetLong("simple_bank_money", balance, currency);
        return engine::GameObject::Create("Bank")->AddComponent<LocalBank>();
    }
};

TEST_F(LocalBankTest, AnnouncesItsDefaultBalanceWhenItStarts)
{
    // Created before the bank, or the announcement at the start would be missed. Its difference is
    // 0, since no money has moved.
    MoneyListener listener;
    LocalBank* bank = MakeBank(70);
    EXPECT_EQ(BaseBank::Instance(), bank);
    EXPECT_EQ(listener.heard, (std::vector<Announcement>{{70, "", 0}}));
}

struct BankCase
{
    const char* name;
    std::int64_t balance;
    std::function<bool(BaseBank&)> call; // the purchase result, or true for other calls
    bool result;
    std::int64_t after;
    // The announcements expected from the call, in order; an empty list means that it must stay
    // silent.
    std::vector<Announcement> heard;

    // GoogleTest finds this by argument lookup and prints the row's name in messages instead of
    // the raw bytes of the struct.
    friend void PrintTo(const BankCase& c, std::ostream* os) { *os << c.name; }
};

class LocalBankCases : public LocalBankTest, public ::testing::WithParamInterface<BankCase>
{
};

TEST_P(LocalBankCases, StoresAndAnnounces)
{
    const BankCase& c = GetParam();
    LocalBank* bank = MakeBank(c.balance);
    // Created after the bank, so the start is not heard and the rows list only what their own call
    // announces.
    MoneyListener listener;
    EXPECT_EQ(c.call(*bank), c.result);
    EXPECT_EQ(bank->Money(), c.after);
    // Checks the store as well as the bank. The default of -1 differs from the balance each row
    // expects.
    EXPECT_EQ(Tarvo::GetLong("simple_bank_money", -1), c.after);
    EXPECT_EQ(listener.heard, c.heard);
}

// In the purchase rows a price equal to the balance is accepted and leaves 0, while 41 out of 40
// is refused. A negative price is refused too, as it would otherwise add money. A refused purchase
// changes and announces nothing. The last lambda turns a row's name into part of the test name, so
// names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Calls, LocalBankCases,
    ::testing::Values(
        BankCase{"AddMoney",
                 100,
                 [](BaseBank& b) {
                     b.AddMoney(50);
                     return true;
                 },
                 true,
                 150,
                 {{150, "", 50}}},
        // Kept as designed: a negative credit is a debit.
        BankCase{"AddNegative",
                 100,
                 [](BaseBank& b) {
                     b.AddMoney(-30);
                     return true;
                 },
                 true,
                 70,
                 {{70, "", -30}}},
        BankCase{"AddSaturates",
                 MAX - 5,
                 [](BaseBank& b) {
                     // From MAX - 5 there is room for 5, so the balance stops at MAX and the
                     // announced difference is the 5 really added, not 50.
                     b.AddMoney(50);
                     return true;
                 },
                 true,
                 MAX,
                 {{MAX, "", 5}}},
        BankCase{"AddNegativeSaturates",
                 MIN + 5,
                 [](BaseBank& b) {
                     // The same at the lower end: from MIN + 5 just 5 can be taken, and -5 is
                     // announced.
                     b.AddMoney(-50);
                     return true;
                 },
                 true,
                 MIN,
                 {{MIN, "", -5}}},
        BankCase{"Override",
                 30,
                 [](BaseBank& b) {
                     // The difference is the new balance less the old one: 10 - 30 = -20.
                     b.OverrideMoney(10);
                     return true;
                 },
                 true,
                 10,
                 {{10, "", -20}}},
        BankCase{"OverrideDifferenceSaturates",
                 MIN,
                 [](BaseBank& b) {
                     // MAX - MIN does not fit in 64 bits, so the announced difference is held at
                     // MAX, while the balance itself is exact.
                     b.OverrideMoney(MAX);
                     return true;
                 },
                 true,
                 MAX,
                 {{MAX, "", MAX}}},
        BankCase{"PurchaseAll", 40, [](BaseBank& b) { return b.Purchase(40); }, true, 0, {{0, "", -40}}},
        BankCase{"PurchaseTooDear", 40, [](BaseBank& b) { return b.Purchase(41); }, false, 40, {}},
        BankCase{"PurchaseNegativeRefused", 40, [](BaseBank& b) { return b.Purchase(-10); }, false, 40, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalBankTest, KeepsEachCurrencyUnderItsOwnSubKey)
{
    LocalBank* bank = MakeBank(5);
    MoneyListener listener;
    bank->AddMoney(7, "none", "collect", "gems");
    EXPECT_EQ(bank->Money("gems"), 7);
    // The default currency keeps its 5; the 7 went to "gems" alone.
    EXPECT_EQ(bank->Money(), 5);
    EXPECT_EQ(listener.heard, (std::vector<Announcement>{{7, "gems", 7}}));
    // A price equal to the balance can be afforded.
    EXPECT_TRUE(bank->CanAfford(7, "gems"));
    EXPECT_FALSE(bank->CanAfford(8, "gems"));
}

TEST_F(LocalBankTest, CountsMoneyEarnedSinceTheStageStarted)
{
    LocalBank* bank = MakeBank(100);
    EXPECT_EQ(bank->GetMoneyEarned(), 0) << "nothing recorded yet";
    // The event makes the bank record its default balance, 100, as the starting point.
    VQGameCore::Events::GameCoreEvents::SendGameStageStartedEvent();
    bank->AddMoney(30);
    bank->AddMoney(-10);
    // Earned means the net change: 100 + 30 - 10 is 120, which is 20 above the start.
    EXPECT_EQ(bank->GetMoneyEarned(), 20);
    bank->AddMoney(5, "none", "collect", "gems");
    EXPECT_EQ(bank->GetMoneyEarned("gems"), 0) << "a currency not recorded at the stage start";
    // Records the 5 gems held by now, so the next 4 give 9 - 5 = 4.
    bank->RecordStartingMoney("gems");
    bank->AddMoney(4, "none", "collect", "gems");
    EXPECT_EQ(bank->GetMoneyEarned("gems"), 4);
}

TEST_F(LocalBankTest, TheInstanceReadsAsNoneOnceTheBankIsDestroyed)
{
    LocalBank* bank = MakeBank();
    engine::Object::Destroy(bank->gameObject());
    Step();
    EXPECT_EQ(BaseBank::Instance(), nullptr);
    MoneyListener listener;
    // Would reach the destroyed bank if it were still subscribed.
    VQGameCore::Events::GameCoreEvents::SendGameStageStartedEvent();
    // A static call that works without a bank; it is the one announcement the listener hears.
    BaseBank::SendMoneyValueChanged(1, "", 1);
    EXPECT_EQ(listener.heard.size(), 1u) << "the destroyed bank no longer listens";
}

TEST_F(LocalBankTest, ASecondBankDestroysItself)
{
    LocalBank* first = MakeBank();
    // The second bank is of the other type, so the rule of one bank holds across the types derived
    // from BaseBank.
    engine::GameObject::Create("Second")->AddComponent<VarnekBank>();
    Step();
    EXPECT_EQ(BaseBank::Instance(), first);
}

class VarnekBankTest : public EconomyWorld
{
protected:
    // The object stays inactive until the currency is set. On an active object the bank could
    // start, and announce, before it knew about "coins".
    VarnekBank* MakeBank()
    {
        engine::GameObject* go = engine::GameObject::Create("Bank");
        go->SetActive(false);
        VarnekBank* bank = go->AddComponent<VarnekBank>();
        bank->SetDefaultCurrency("coins");
        go->SetActive(true);
        return bank;
    }
};

TEST_F(VarnekBankTest, ReadsZeroAndOnlyAnnounces)
{
    MoneyListener listener;
    VarnekBank* bank = MakeBank();
    EXPECT_EQ(bank->Money(), 0);
    EXPECT_FALSE(bank->Purchase(1));
    // A price of 0 is covered by a balance of 0, while a negative price is refused as in the local
    // bank.
    EXPECT_TRUE(bank->Purchase(0));
    EXPECT_FALSE(bank->Purchase(-1));
    bank->AddMoney(25);
    bank->AddMoney(3, "none", "collect", "gems");
    bank->OverrideMoney(99);
    EXPECT_EQ(bank->Money(), 0);
    // No balance is kept, so AddMoney announces the amount itself as the new value. Both zero
    // entries come before the 25, so OverrideMoney, called last, adds no announcement.
    EXPECT_EQ(listener.heard, (std::vector<Announcement>{
                                  {0, "coins", 0}, {0, "coins", 0}, {25, "coins", 25}, {3, "gems", 3}}));
}

TEST_F(VarnekBankTest, AnnouncesOnMarketNotificationsUntilDestroyed)
{
    VarnekBank* bank = MakeBank();
    MoneyListener listener;
    // The market events are static, so the test can raise them without a market object. Each of
    // the three gives one announcement.
    VQGameplay::VarnekMarket::CurrencyUpdated.Invoke();
    VQGameplay::VarnekMarket::ProductPurchased.Invoke();
    VQGameplay::VarnekMarket::ProductsFetched.Invoke();
    EXPECT_EQ(listener.heard.size(), 3u);
    engine::Object::Destroy(bank->gameObject());
    Step();
    // Must not reach the destroyed bank, so the count stays at 3.
    VQGameplay::VarnekMarket::CurrencyUpdated.Invoke();
    EXPECT_EQ(listener.heard.size(), 3u);
}

} // namespace
