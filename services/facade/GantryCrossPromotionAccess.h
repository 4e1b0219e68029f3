#pragma once

#include "services/facade/Gantry.h"

#include <memory>

namespace engine {
class Component;
class Transform;
} // namespace engine

// Cross-promotion. This build shows no creatives, so every attempt shows nothing (false); the
// per-ad bookkeeping is VQXPromo::XPromoAds::XPromoAd.
class Gantry::CrossPromotionAccess
{
public:
    bool TryShowCrossPromotionAmbient(engine::Transform* container) const { return false; }
    bool TryShowCrossPromotionAmbient(engine::Component* ambient) const { return false; }
    bool TryShowCrossPromotionBootInterstitial() const { return false; }

    static bool Initialise()
    {
        if (Gantry::CrossPromotion() != nullptr)
        {
            return false;
        }
        return Gantry::Install(std::make_unique<CrossPromotionAccess>());
    }
};
