#pragma once

#include "engine/content/ContentFwd.h"
#include "template/economy/BaseBank.h"

namespace VQGameplay {

// A bank that keeps each balance in the store under "simple_bank_money" (sub-key the currency
// id); every change is written at once.
class LocalBank : public BaseBank
{
public:
    static constexpr const char* SIMPLE_BANK_MONEY = "simple_bank_money";

    void AddMoney(std::int64_t money, const std::string& context = "none",
                  const std::string& rewardType = "collect", const std::string& currencyID = {}) override;
    void OverrideMoney(std::int64_t money, const std::string& currencyId = {}) override;
    bool Purchase(std::int64_t cost, const std::string& description = {},
                  const std::string& currencyID = {}) override;
    std::int64_t Money(const std::string& currencyID = {}) override;

    static void Reflect(engine::TypeBuilder<LocalBank>& type);

private:
    static void Store(std::int64_t money, const std::string& currencyID);
};

} // namespace VQGameplay
