#pragma once

#include "services/xpromo/XPromoRecords.h"

#include <string>
#include <string_view>

namespace VQXPromo::XPromoAds {

enum class CampaignType
{
    ML = 0,
    TESTING = 1,
    BOOST = 2,
    DISABLED = 3,
};

enum class AdType
{
    INTERSTITIAL = 0,
    REWARD = 1,
    BANNER = 2,
    BIG_BANNER = 3,
};

enum class Orientation
{
    PORTRAIT = 0,
    LANDSCAPE = 1,
};

enum class AssetType
{
    HTML5 = 0,
    GIF = 1,
    JPG = 2,
    MP4 = 3,
    PNG = 4,
};

enum class TimerType
{
    CLOSE = 0,
    SKIP = 1,
    DURATION = 2,
};

// The text codes of the server records (exact, case-sensitive comparisons; anything else reads as
// the documented fallback).
class XPromoCampaignExtensions
{
public:
    XPromoCampaignExtensions() = delete;
    // "ml", "testing", "boost"; else DISABLED.
    static CampaignType GetCampaignType(std::string_view code);
};

class XPromoCreativeExtensions
{
public:
    XPromoCreativeExtensions() = delete;
    // "int", "rv", "ban", "bigban"; else BANNER.
    static AdType GetAdType(std::string_view code);
    static std::string ToCode(AdType adType);
    // "reward", "interstitial", "banner"; else "unknown".
    static std::string GetAnalyticsAdType(std::string_view code);
    // "landscape"; else PORTRAIT.
    static Orientation GetOrientation(std::string_view code);
    // "html5", "gif", "jpg", "mp4", "png"; else HTML5.
    static AssetType GetAssetType(std::string_view code);
    // The value of the stage's first timer keyed "close", "skip" or "duration"; -1 when none.
    static int GetTimerValue(const VQServer::Requests::XPromoCreative::Stage& stage, TimerType timerType);
};

} // namespace VQXPromo::XPromoAds
