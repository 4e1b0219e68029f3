/*
 * Holds the parts shared by the bank variants: affordability, change announcements, saturating
 * arithmetic and earnings per stage. Balances come from the variant's Money. A stage start records
 * the default balance, later announcements update the latest value, and GetMoneyEarned returns the
 * difference: 100 at the start and 250 now gives 150.
 */
#include "template/economy/BaseBank.h"

#include "services/gamecore/GameCoreEvents.h"

#include <limits>

namespace VQGameplay {

using VQGameCore::Events::GameCoreEvents;

void BaseBank::SendMoneyValueChanged(std::int64_t total, const std::string& currencyID, std::int64_t diff)
{
    MoneyValueChanged.Invoke(total, currencyID, diff);
}

bool BaseBank::CanAfford(std::int64_t cost, const std::string& currencyID)
{
    return Money(currencyID) >= cost;
}

std::int64_t BaseBank::GetMoneyEarned(const std::string& currencyID) const
{
    const auto start = m_moneyAtStartOfStage.find(currencyID);
    if (start == m_moneyAtStartOfStage.end())
        return 0;
    const auto latest = m_newBankValue.find(currencyID);
    const std::int64_t now = latest != m_newBankValue.end() ? latest->second : start->second;
    return SaturatingSubtract(now, start->second);
}

void BaseBank::RecordStartingMoney()
{
    m_moneyAtStartOfStage[""] = Money("");
    // The latest values restart from the recorded ones, so earnings read 0 until the next
    // announced change.
    m_newBankValue = m_moneyAtStartOfStage;
}

void BaseBank::RecordStartingMoney(const std::string& currencyID)
{
    m_moneyAtStartOfStage[currencyID] = Money(currencyID);
    m_newBankValue = m_moneyAtStartOfStage;
}

std::int64_t BaseBank::SaturatingAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    // A sum overflows only when both operands have the same sign, so the sign of b tells which
    // limit was crossed.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return sum;
}

std::int64_t BaseBank::SaturatingSubtract(std::int64_t a, std::int64_t b)
{
    std::int64_t difference = 0;
    // Subtracting a negative can only overflow upwards: the maximum minus -1 stays at the maximum.
    if (__builtin_sub_overflow(a, b, &difference))
        return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return difference;
}

void BaseBank::Init()
{
    // Set before the announcement, so that listeners calling Instance() already find this bank.
    s_bank = this;
    SendMoneyValueChanged(Money(), ResolveCurrency({}), 0);
    m_subs.Add(GameCoreEvents::GameStageStarted, this, &BaseBank::OnGameStageStarted);
    m_subs.Add(MoneyValueChanged, this, &BaseBank::OnMoneyValueChanged);
}

void BaseBank::OnDestroy()
{
    MonoSingleton<BaseBank>::OnDestroy();
    if (s_bank.Unchecked() == this)
        s_bank = nullptr;
    m_subs.Clear();
}

void BaseBank::OnGameStageStarted()
{
    RecordStartingMoney();
}

void BaseBank::OnMoneyValueChanged(std::int64_t total, const std::string& currencyID, std::int64_t diff)
{
    // SendMoneyValueChanged is static and takes its total from the caller, so the balance is read
    // back from the bank itself.
    m_newBankValue[currencyID] = Money(currencyID);
}

} // namespace VQGameplay
