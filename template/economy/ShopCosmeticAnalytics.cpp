/*
 * Fills the record by slot number at construction; strings, bools and ints each count their slots
 * from 0.
 */
#include "template/economy/ShopCosmeticAnalytics.h"

#include "services/facade/Tarvo.h"

namespace VQGameplay {

ShopCosmeticAnalytics::ShopCosmeticAnalytics(const std::string& customisationId,
                                             const std::string& customisationType, int cost,
                                             int remainingBalance, bool isRvPurchase, bool isRandomUnlock)
    : AnalyticsObjectBase(EVENT_NAME)
{
    // The type takes slot 0 and the id slot 1, the reverse of the argument order.
    AddStringParam(0, customisationType);
    AddStringParam(1, customisationId);
    AddBoolParam(0, isRvPurchase);
    AddBoolParam(1, isRandomUnlock);
    AddIntParam(0, cost);
    AddIntParam(1, remainingBalance);
    // Read now, so later progress before Close() does not alter them.
    AddIntParam(2, Tarvo::CurrentLevel());
    AddIntParam(3, Tarvo::CurrentStage());
}

} // namespace VQGameplay
