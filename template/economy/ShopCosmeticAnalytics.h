#pragma once

#include "services/analytics/AnalyticsObjectBase.h"

#include <string>

namespace VQGameplay {

// The "shop_cosmetic" record of a cosmetic purchase or unlock, with the current level and stage.
// Open until the creator calls Close(), which sends it.
class ShopCosmeticAnalytics : public VQAnalytics::Analytics::AnalyticsObjectBase
{
public:
    static constexpr const char* EVENT_NAME = "shop_cosmetic";

    ShopCosmeticAnalytics(const std::string& customisationId, const std::string& customisationType, int cost,
                          int remainingBalance, bool isRvPurchase, bool isRandomUnlock);
};

} // namespace VQGameplay
