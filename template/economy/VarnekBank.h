#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Subscriptions.h"
#include "template/economy/BaseBank.h"

namespace VQGameplay {

// A bank whose balances live in an external currency service. Without that service every
// balance reads 0 and nothing is stored; credits and purchases are only announced. A call without
// currency uses m_defaultCurrency.
class VarnekBank : public BaseBank
{
public:
    void AddMoney(std::int64_t money, const std::string& context = "none",
                  const std::string& rewardType = "collect", const std::string& currencyID = {}) override;
    void OverrideMoney(std::int64_t money, const std::string& currencyId = {}) override;
    bool Purchase(std::int64_t cost, const std::string& description = {},
                  const std::string& currencyID = {}) override;
    std::int64_t Money(const std::string& currencyID = {}) override;

    void OnDestroy() override;

    const std::string& defaultCurrency() const { return m_defaultCurrency; }
    void SetDefaultCurrency(std::string currency) { m_defaultCurrency = std::move(currency); }

    static void Reflect(engine::TypeBuilder<VarnekBank>& type);

protected:
    void Init() override;
    std::string ResolveCurrency(const std::string& currencyID) const override;

private:
    void OnMarketChanged();

    std::string m_defaultCurrency;
    engine::Subscriptions m_subs;
};

} // namespace VQGameplay
