/*
 * Gives interstitial and reward ads one static delegate per event, each with a Send function that
 * hands its arguments straight to Invoke. The delegates are inline static members, so all code
 * including this header shares the same ones, and a listener added in one place hears sends from
 * another.
 */
#pragma once

#include "engine/core/Delegate.h"
#include "services/xpromo/XPromoAd.h"

#include <string>

namespace VQXPromo {

// Cross-promotion notifications. A send without listeners does nothing.
class XPromoEvents
{
public:
    using Info = XPromoAds::XPromoAdInfo;

    XPromoEvents() = delete;

    static inline engine::Delegate<const Info&> OnInterstitialAdStartedEvent;
    static inline engine::Delegate<const Info&> OnInterstitialAdFinishedEvent;
    static inline engine::Delegate<const Info&> OnInterstitialAdClickedEvent;
    // Carries the error text alone, so a listener cannot tell from it which ad or location failed.
    static inline engine::Delegate<const std::string&> OnInterstitialAdShowFailedEvent;
    static inline engine::Delegate<const Info&> OnRewardAdStartedEvent;
    static inline engine::Delegate<const Info&> OnRewardAdRewardedEvent;
    // Unlike the interstitial failure, this one also passes a numeric code ahead of the text.
    static inline engine::Delegate<int, const std::string&> OnRewardAdShowFailedEvent;
    static inline engine::Delegate<const Info&> OnRewardAdSkippedEvent;
    static inline engine::Delegate<const Info&> OnRewardAdClickedEvent;

    // Info goes by reference; a listener that needs it later should copy it, and even the copy's
    // ad pointer does not keep the ad alive.
    static void SendInterstitialAdStarted(const Info& info) { OnInterstitialAdStartedEvent.Invoke(info); }
    static void SendInterstitialAdFinished(const Info& info) { OnInterstitialAdFinishedEvent.Invoke(info); }
    static void SendInterstitialAdClicked(const Info& info) { OnInterstitialAdClickedEvent.Invoke(info); }
    static void SendInterstitialAdShowFailed(const std::string& error)
    {
        OnInterstitialAdShowFailedEvent.Invoke(error);
    }
    static void SendRewardAdStarted(const Info& info) { OnRewardAdStartedEvent.Invoke(info); }
    static void SendRewardAdRewarded(const Info& info) { OnRewardAdRewardedEvent.Invoke(info); }
    static void SendRewardAdShowFailed(int code, const std::string& error)
    {
        OnRewardAdShowFailedEvent.Invoke(code, error);
    }
    static void SendRewardAdSkipped(const Info& info) { OnRewardAdSkippedEvent.Invoke(info); }
    static void SendRewardAdClicked(const Info& info) { OnRewardAdClickedEvent.Invoke(info); }
};

} // namespace VQXPromo
