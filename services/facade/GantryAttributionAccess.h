#pragma once

#include "services/attribution/AppsFlyerEventsManager.h"
#include "services/facade/Gantry.h"

#include <memory>

// Attribution. This platform has no attribution SDK, so it "starts" at once: the events manager
// prepares the level and ad events and forwards none.
class Gantry::AttributionAccess
{
public:
    AttributionAccess() : m_appsFlyerEventsManager(std::make_unique<VQAttribution::AppsFlyerEventsManager>())
    {}
    static bool Initialise()
    {
        if (Gantry::Attribution() != nullptr)
        {
            return false;
        }
        return Gantry::Install(std::make_unique<AttributionAccess>());
    }

    VQAttribution::AppsFlyerEventsManager& GetAppsFlyerEventsManager() const
    {
        return *m_appsFlyerEventsManager;
    }

private:
    std::unique_ptr<VQAttribution::AppsFlyerEventsManager> m_appsFlyerEventsManager;
};
