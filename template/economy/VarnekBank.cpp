/*
 * Works out the balance to announce for each credit or purchase and passes it on with the signed
 * change. Money is the single source of balances, so an announcement never feeds into the next
 * one. Market notifications take the same route through OnMarketChanged, from Init until
 * OnDestroy.
 */
#include "template/economy/VarnekBank.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "template/economy/VarnekMarket.h"

namespace VQGameplay {

void VarnekBank::Init()
{
    BaseBank::Init();
    m_subs.Add(VarnekMarket::CurrencyUpdated, this, &VarnekBank::OnMarketChanged);
    m_subs.Add(VarnekMarket::ProductPurchased, this, &VarnekBank::OnMarketChanged);
    m_subs.Add(VarnekMarket::ProductsFetched, this, &VarnekBank::OnMarketChanged);
}

void VarnekBank::AddMoney(std::int64_t money, const std::string& context, const std::string& rewardType,
                          const std::string& currencyID)
{
    const std::string currency = ResolveCurrency(currencyID);
    // With Money at 0, a credit of 50 announces a balance of 50 and a change of 50; a second one
    // announces 50 again.
    SendMoneyValueChanged(SaturatingAdd(money, Money(currency)), currency, money);
}

void VarnekBank::OverrideMoney(std::int64_t money, const std::string& currencyId) {}

bool VarnekBank::Purchase(std::int64_t cost, const std::string& description, const std::string& currencyID)
{
    // Without this test a cost of -5 would pass the balance check (0 < -5 is false) and be
    // announced as a gain of 5.
    if (cost < 0)
    {
        engine::Log::Warning("VarnekBank: refused a purchase with a negative cost of " +
                             std::to_string(cost));
        return false;
    }
    const std::string currency = ResolveCurrency(currencyID);
    const std::int64_t balance = Money(currency);
    // A balance of 0 refuses every positive cost but lets a cost of 0 through.
    if (balance < cost)
        return false;
    SendMoneyValueChanged(balance - cost, currency, -cost);
    return true;
}

std::int64_t VarnekBank::Money(const std::string& currencyID)
{
    return 0;
}

std::string VarnekBank::ResolveCurrency(const std::string& currencyID) const
{
    return currencyID.empty() ? m_defaultCurrency : currencyID;
}

void VarnekBank::OnMarketChanged()
{
    SendMoneyValueChanged(Money(m_defaultCurrency), m_defaultCurrency, 0);
}

void VarnekBank::OnDestroy()
{
    BaseBank::OnDestroy();
    // The market's delegates are static and outlive this bank, so its handlers must be removed
    // here.
    m_subs.Clear();
}

void VarnekBank::Reflect(engine::TypeBuilder<VarnekBank>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_defaultCurrency", &VarnekBank::m_defaultCurrency);
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::VarnekBank);
