#pragma once

#include "engine/core/Delegate.h"

namespace VQGameplay {

// The notifications of the external currency service behind VarnekBank. The service itself is
// not part of this program; whatever stands for it raises these.
class VarnekMarket
{
public:
    VarnekMarket() = delete;

    static inline engine::Delegate<> CurrencyUpdated;
    static inline engine::Delegate<> ProductPurchased;
    static inline engine::Delegate<> ProductsFetched;
};

} // namespace VQGameplay
