#pragma once

#include "services/facade/Gantry.h"

#include <memory>

// Consent (GDPR). Stand-in: this platform shows no consent prompt.
class Gantry::GDPRAccess
{
public:
    static bool Initialise()
    {
        if (Gantry::GDPR() != nullptr)
        {
            return false;
        }
        return Gantry::Install(std::make_unique<GDPRAccess>());
    }
};
