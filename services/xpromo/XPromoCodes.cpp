/*
 * Translates the short text codes of the server records into enums and analytics names, and ad
 * types back into codes. The functions hold no state and report no errors, since an unknown code
 * ends in a fallback value.
 */
#include "services/xpromo/XPromoCodes.h"

namespace VQXPromo::XPromoAds {

CampaignType XPromoCampaignExtensions::GetCampaignType(std::string_view code)
{
    if (code == "ml")
        return CampaignType::ML;
    if (code == "testing")
        return CampaignType::TESTING;
    if (code == "boost")
        return CampaignType::BOOST;
    return CampaignType::DISABLED;
}

AdType XPromoCreativeExtensions::GetAdType(std::string_view code)
{
    if (code == "int")
        return AdType::INTERSTITIAL;
    if (code == "rv")
        return AdType::REWARD;
    if (code == "bigban")
        return AdType::BIG_BANNER;
    return AdType::BANNER;
}

// Reverses GetAdType for its four codes. An unknown code does not survive the round trip: "xyz"
// reads as BANNER and comes back as "ban".
std::string XPromoCreativeExtensions::ToCode(AdType adType)
{
    switch (adType)
    {
    case AdType::INTERSTITIAL:
        return "int";
    case AdType::REWARD:
        return "rv";
    case AdType::BIG_BANNER:
        return "bigban";
    case AdType::BANNER:
        break;
    }
    return "ban";
}

// Folds both banner sizes into one name and, unlike GetAdType, keeps an unknown code apart from a
// banner.
std::string XPromoCreativeExtensions::GetAnalyticsAdType(std::string_view code)
{
    if (code == "rv")
        return "reward";
    if (code == "int")
        return "interstitial";
    if (code == "ban" || code == "bigban")
        return "banner";
    return "unknown";
}

Orientation XPromoCreativeExtensions::GetOrientation(std::string_view code)
{
    return code == "landscape" ? Orientation::LANDSCAPE : Orientation::PORTRAIT;
}

AssetType XPromoCreativeExtensions::GetAssetType(std::string_view code)
{
    if (code == "gif")
        return AssetType::GIF;
    if (code == "jpg")
        return AssetType::JPG;
    if (code == "mp4")
        return AssetType::MP4;
    if (code == "png")
        return AssetType::PNG;
    // "html5" has no test of its own and arrives here along with unknown codes.
    return AssetType::HTML5;
}

int XPromoCreativeExtensions::GetTimerValue(const VQServer::Requests::XPromoCreative::Stage& stage,
                                            TimerType timerType)
{
    const char* key = timerType == TimerType::CLOSE  ? "close"
                      : timerType == TimerType::SKIP ? "skip"
                                                     : "duration";
    // The first match wins, so a later timer with the same key is ignored. A timer whose value was
    // missing holds 0, which differs from the -1 for no timer.
    for (const auto& timer : stage.timers)
    {
        if (timer.key == key)
            return timer.value;
    }
    return -1;
}

} // namespace VQXPromo::XPromoAds
