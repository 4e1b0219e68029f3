/*
 * Works directly on the store and holds no balance of its own, so the stored value is the only
 * one. Each change reads the old balance, stores the new one and then reports total and
 * difference, so a listener that calls Money gets the new value.
 */
#include "template/economy/LocalBank.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "services/facade/Tarvo.h"

namespace VQGameplay {

void LocalBank::AddMoney(std::int64_t money, const std::string& context, const std::string& rewardType,
                         const std::string& currencyID)
{
    const std::int64_t old = Money(currencyID);
    const std::int64_t total = SaturatingAdd(old, money);
    Store(total, currencyID);
    // Reports what the balance really moved by, not the sum asked for: 10 below the top of the
    // range, adding 50 reports 10.
    SendMoneyValueChanged(total, currencyID, SaturatingSubtract(total, old));
}

void LocalBank::OverrideMoney(std::int64_t money, const std::string& currencyId)
{
    const std::int64_t old = Money(currencyId);
    Store(money, currencyId);
    SendMoneyValueChanged(money, currencyId, SaturatingSubtract(money, old));
}

bool LocalBank::Purchase(std::int64_t cost, const std::string& description, const std::string& currencyID)
{
    // Subtracting a negative cost would raise the balance.
    if (cost < 0)
    {
        engine::Log::Warning("LocalBank: refused a purchase with a negative cost of " + std::to_string(cost));
        return false;
    }
    const std::int64_t old = Money(currencyID);
    if (old < cost)
        return false;
    // Here 0 <= cost <= old, so the result cannot overflow or drop below zero; spending the exact
    // balance leaves 0.
    const std::int64_t total = old - cost;
    Store(total, currencyID);
    SendMoneyValueChanged(total, currencyID, -cost);
    return true;
}

std::int64_t LocalBank::Money(const std::string& currencyID)
{
    // A currency never stored reads as 0.
    return Tarvo::GetLong(SIMPLE_BANK_MONEY, 0, currencyID);
}

void LocalBank::Store(std::int64_t money, const std::string& currencyID)
{
    Tarvo::SetLong(SIMPLE_BANK_MONEY, money, currencyID);
}

void LocalBank::Reflect(engine::TypeBuilder<LocalBank>& type)
{
    type.Base<engine::Behaviour>();
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::LocalBank);
