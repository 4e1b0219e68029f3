#pragma once

#include "services/xpromo/XPromoCodes.h"
#include "services/xpromo/XPromoRecords.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace VQXPromo::XPromoAds {

// The bookkeeping of one cross-promotion ad: its creative and campaigns ordered by impression
// index. Testing and boost ads step through their campaigns, each shown at most once per
// s_campaignIndexResetTime seconds, and persist where they are (BucketXPromo's keys, per campaign
// id); other ads drop to the lowest bid once shown. Server data is unchecked: no campaigns means no
// current campaign (type DISABLED, empty id), and a stored campaign number outside the campaigns
// is reset to 0.
class XPromoAd
{
public:
    using Campaign = VQServer::Requests::XPromoCampaign;
    using Creative = VQServer::Requests::XPromoCreative;

    struct MLPredictValues
    {
        std::optional<float> modelBid;
        std::optional<float> pLTV;
    };

    // Orders ads by their current campaign's bid, an ad without one lowest: sorting with it puts the
    // highest bid last.
    struct BidComparer
    {
        // <0, 0 or >0 as x is lower than, equal to or higher than y.
        int Compare(const XPromoAd& x, const XPromoAd& y) const;
        bool operator()(const XPromoAd& x, const XPromoAd& y) const { return Compare(x, y) < 0; }
    };

    static inline int s_campaignIndexResetTime = 0;

    XPromoAd(Creative creative, std::vector<Campaign> campaigns);

    const Creative& creative() const { return m_creative; }
    AdType adType() const { return m_adType; }
    CampaignType campaignType() const { return m_campaignType; }
    const std::string& campaignID() const { return m_campaignID; }
    int campaignIndex() const { return m_campaignIndex; }
    const std::vector<Campaign>& campaigns() const { return m_campaigns; }
    // Null when the campaign number is not below the campaign count.
    const Campaign* CurrentCampaign() const;
    const MLPredictValues& mlPredictValues() const { return m_mlPredictValues; }

    bool IsTestingAd() const;
    float GetProbability() const;
    void CampaignDisplayed();
    void SetMlPredictValues(float modelBid, float pLTV);
    void ResetMLPredictValues() { m_mlPredictValues = {}; }
    // A readable description for the debugger.
    std::map<std::string, std::string> GenerateHashTable() const;

    // Epoch seconds; tests replace it. Empty: the system clock.
    static void SetClock(std::function<std::int64_t()> clock) { s_clock = std::move(clock); }

private:
    static std::int64_t Now();
    std::string TimestampSubKey(size_t index) const;

    Creative m_creative;
    AdType m_adType = AdType::BANNER;
    CampaignType m_campaignType = CampaignType::DISABLED;
    std::vector<Campaign> m_campaigns;
    std::string m_campaignID;
    int m_campaignIndex = 0;
    std::vector<std::int64_t> m_campaignIndexTimestamps;
    MLPredictValues m_mlPredictValues;

    static inline std::function<std::int64_t()> s_clock;
};

// What cross-promotion events carry.
struct XPromoAdInfo
{
    XPromoAdInfo() = default;
    XPromoAdInfo(const XPromoAd* ad, std::string location, std::string adUnitId, bool providerNoFill,
                 std::optional<float> modelBid, std::optional<float> pLTV, int appAddImpressionCount,
                 float cost, float appliedBid, std::string adUnitType);

    const XPromoAd* ad = nullptr;
    std::string location;
    std::string adUnitId;
    bool providerNoFill = false;
    float cost = 0.0f;
    float appliedBid = 0.0f;
    std::optional<float> modelBid;
    std::optional<float> pLTV;
    std::string appCreativeID;
    std::string campaignID;
    std::string creativeTargetGameID;
    int appAddImpressionCount = 0;
    std::string adUnitType;
};

} // namespace VQXPromo::XPromoAds
