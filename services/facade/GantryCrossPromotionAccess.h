#pragma once

#include "services/facade/Gantry.h"

#include <memory>

// Cross-promotion. Stand-in: this build shows no creatives.
class Gantry::CrossPromotionAccess
{
public:
    static bool Initialise()
    {
        if (Gantry::CrossPromotion() != nullptr)
        {
            return false;
        }
        return Gantry::Install(std::make_unique<CrossPromotionAccess>());
    }
};
