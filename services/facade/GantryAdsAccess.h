#pragma once

#include "services/facade/Gantry.h"

#include <functional>
#include <memory>
#include <string>

// Ads. Stand-in: there is no ad network in this build, so rewards and interstitials complete at once.
class Gantry::AdsAccess
{
public:
    static bool Initialise()
    {
        if (Gantry::Ads() != nullptr)
        {
            return false;
        }
        return Gantry::Install(std::make_unique<AdsAccess>());
    }

    // Calls success inside the call; fail is never called.
    void ShowRewardAd(const std::string& location, const std::function<void()>& success,
                      const std::function<void()>& fail = {})
    {
        if (success)
        {
            success();
        }
    }
    // Calls finished inside the call.
    void ShowInterstitialAd(const std::string& location, const std::function<void()>& finished = {})
    {
        if (finished)
        {
            finished();
        }
    }
    void EnableBannerAds(bool enabled) {}
};
