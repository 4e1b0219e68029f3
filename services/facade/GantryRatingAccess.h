#pragma once

#include "services/facade/Gantry.h"

#include <memory>

// Rating prompts. Stand-in: this platform shows none.
class Gantry::RatingAccess
{
public:
    static bool Initialise()
    {
        if (Gantry::Rating() != nullptr)
        {
            return false;
        }
        return Gantry::Install(std::make_unique<RatingAccess>());
    }
};
