#pragma once

#include "services/facade/Gantry.h"

#include <memory>

// Attribution. Stand-in: this platform has no attribution SDK.
class Gantry::AttributionAccess
{
public:
    static bool Initialise()
    {
        if (Gantry::Attribution() != nullptr)
        {
            return false;
        }
        return Gantry::Install(std::make_unique<AttributionAccess>());
    }
};
