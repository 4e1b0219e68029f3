#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscriptions.h"
#include "services/MonoSingleton.h"

#include <cstdint>
#include <map>
#include <string>

namespace VQGameplay {

// The soft-currency bank every other part talks to. Currencies are named by a string id; the
// empty id is the default currency. Every change of a balance is announced on MoneyValueChanged.
// Whichever variant initialises first is the bank; a second bank destroys itself.
//
// Money arithmetic saturates at the 64-bit limits instead of wrapping.
class BaseBank : public MonoSingleton<BaseBank>
{
public:
    // (total, currency id, difference); the default currency is announced as "".
    using MoneyChangedDelegate = engine::Delegate<std::int64_t, const std::string&, std::int64_t>;
    static inline MoneyChangedDelegate MoneyValueChanged;

    // The live bank, or null when none has initialised or it was destroyed. Never creates one:
    // a missing bank means nothing can be afforded and nothing is paid.
    static BaseBank* Instance() { return s_bank.Get(); }

    static void SendMoneyValueChanged(std::int64_t total, const std::string& currencyID, std::int64_t diff);

    // Negative amounts are taken as they come (a debit), unlike Purchase.
    virtual void AddMoney(std::int64_t money, const std::string& context = "none",
                          const std::string& rewardType = "collect", const std::string& currencyID = {}) = 0;
    virtual void OverrideMoney(std::int64_t money, const std::string& currencyId = {}) = 0;
    // false, with nothing stored or announced, when the balance is below the cost or the cost is
    // negative.
    virtual bool Purchase(std::int64_t cost, const std::string& description = {},
                          const std::string& currencyID = {}) = 0;
    virtual std::int64_t Money(const std::string& currencyID = {}) = 0;
    virtual bool CanAfford(std::int64_t cost, const std::string& currencyID = {});

    // Money gained in the currency since the current stage started; 0 for a currency that was not
    // recorded at the start of the stage.
    std::int64_t GetMoneyEarned(const std::string& currencyID = {}) const;
    // Stage tracking: the balance of the default currency, or of one currency, at the stage start.
    void RecordStartingMoney();
    void RecordStartingMoney(const std::string& currencyID);

    static std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b);
    static std::int64_t SaturatingSubtract(std::int64_t a, std::int64_t b);

    void OnDestroy() override;

protected:
    // The variant's start: it becomes the bank, announces its default balance and starts the stage
    // tracking.
    void Init() override;
    // The currency a variant announces for an id given by a caller.
    virtual std::string ResolveCurrency(const std::string& currencyID) const { return currencyID; }

private:
    void OnGameStageStarted();
    void OnMoneyValueChanged(std::int64_t total, const std::string& currencyID, std::int64_t diff);

    static inline engine::Ref<BaseBank> s_bank;

    std::map<std::string, std::int64_t> m_moneyAtStartOfStage;
    std::map<std::string, std::int64_t> m_newBankValue;
    engine::Subscriptions m_subs;
};

} // namespace VQGameplay
