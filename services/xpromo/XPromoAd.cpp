/*
 * Keeps one ad's place in its list of campaigns and answers whether the current one may be shown
 * and how it ranks against other ads. The constructor sorts the campaigns, takes id and type from
 * the first, and for testing and boost ads loads the saved position and display times through
 * Tarvo. CampaignDisplayed then moves that state on and saves it. The probability, the bid
 * comparison and the event info all reach the campaign through CurrentCampaign, which does the
 * bounds check.
 */
#include "services/xpromo/XPromoAd.h"

#include "services/facade/Tarvo.h"
#include "services/xpromo/BucketXPromo.h"

#include <algorithm>
#include <chrono>

namespace VQXPromo::XPromoAds {

XPromoAd::XPromoAd(Creative creative, std::vector<Campaign> campaigns)
    : m_creative(std::move(creative)), m_campaigns(std::move(campaigns))
{
    m_adType = XPromoCreativeExtensions::GetAdType(m_creative.adType);
    // Stable, so campaigns with equal impressionIndex keep the order they arrived in: indices 3,
    // 1, 1 become the two 1s as given, then the 3. The saved position counts in this sorted order.
    std::stable_sort(m_campaigns.begin(), m_campaigns.end(), [](const Campaign& a, const Campaign& b) {
        return a.impressionIndex < b.impressionIndex;
    });
    // Sized for ordinary ads too, because GetProbability indexes it whatever the type. 0 stands
    // for never shown.
    m_campaignIndexTimestamps.assign(m_campaigns.size(), 0);
    if (m_campaigns.empty())
        return;
    m_campaignID = m_campaigns.front().campaignID;
    m_campaignType = XPromoCampaignExtensions::GetCampaignType(m_campaigns.front().type);
    // Needs m_campaignType from the line above; ordinary ads stop here with position 0 and nothing
    // read from storage.
    if (!IsTestingAd())
        return;
    m_campaignIndex = Tarvo::GetInt(BucketXPromo::CAMPAIGN_INDEX, 0, m_campaignID);
    // A position saved for a longer list can be past the end, such as 4 with three campaigns now.
    // Left as it is, CurrentCampaign would stay null and CampaignDisplayed would return before
    // advancing, so the ad could not recover.
    if (m_campaignIndex < 0 || m_campaignIndex >= static_cast<int>(m_campaigns.size()))
    {
        m_campaignIndex = 0;
        Tarvo::SetInt(BucketXPromo::CAMPAIGN_INDEX, 0, m_campaignID);
    }
    for (size_t i = 0; i < m_campaigns.size(); ++i)
        m_campaignIndexTimestamps[i] =
            Tarvo::GetLong(BucketXPromo::CAMPAIGN_INDEX_TIMESTAMP, 0, TimestampSubKey(i));
}

// Joins id and position, so "abc" and 2 give "abc_2". The time belongs to the slot in the sorted
// list, not to the campaign that fills it.
std::string XPromoAd::TimestampSubKey(size_t index) const
{
    return m_campaignID + "_" + std::to_string(index);
}

std::int64_t XPromoAd::Now()
{
    if (s_clock)
        return s_clock();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

const XPromoAd::Campaign* XPromoAd::CurrentCampaign() const
{
    if (m_campaignIndex < 0 || m_campaignIndex >= static_cast<int>(m_campaigns.size()))
        return nullptr;
    return &m_campaigns[static_cast<size_t>(m_campaignIndex)];
}

bool XPromoAd::IsTestingAd() const
{
    return m_campaignType == CampaignType::TESTING || m_campaignType == CampaignType::BOOST;
}

float XPromoAd::GetProbability() const
{
    const Campaign* campaign = CurrentCampaign();
    if (campaign == nullptr)
        return 0.0f;
    const std::int64_t shown = m_campaignIndexTimestamps[static_cast<size_t>(m_campaignIndex)];
    // With a reset time of 3600 and a display at 10000, the result is 0 at 13599 and the
    // campaign's probability from 13600 on.
    return Now() - shown >= s_campaignIndexResetTime ? campaign->probability : 0.0f;
}

void XPromoAd::CampaignDisplayed()
{
    if (CurrentCampaign() == nullptr)
        return;
    if (!IsTestingAd())
    {
        // Changes only this object's copy and saves nothing, so an ad built anew from the records
        // has its full bid again.
        m_campaigns[static_cast<size_t>(m_campaignIndex)].maxBid = 0.0f;
        ResetMLPredictValues();
        return;
    }
    const size_t index = static_cast<size_t>(m_campaignIndex);
    // The time is stored under the slot just shown, so this must come before the index advances.
    m_campaignIndexTimestamps[index] = Now();
    Tarvo::SetLong(BucketXPromo::CAMPAIGN_INDEX_TIMESTAMP, m_campaignIndexTimestamps[index],
                   TimestampSubKey(index));
    // Three campaigns run 0, 1, 2, 0. A single campaign stays at 0 and waits for its own
    // timestamp.
    m_campaignIndex = (m_campaignIndex + 1) % static_cast<int>(m_campaigns.size());
    Tarvo::SetInt(BucketXPromo::CAMPAIGN_INDEX, m_campaignIndex, m_campaignID);
}

void XPromoAd::SetMlPredictValues(float modelBid, float pLTV)
{
    m_mlPredictValues.modelBid = modelBid;
    m_mlPredictValues.pLTV = pLTV;
}

std::map<std::string, std::string> XPromoAd::GenerateHashTable() const
{
    std::map<std::string, std::string> table;
    table["campaign id"] = m_campaignID;
    std::string campaigns;
    for (const Campaign& campaign : m_campaigns)
        campaigns += "index " + std::to_string(campaign.impressionIndex) + ": " + campaign.campaignID + "; ";
    table["campaigns"] = campaigns;
    table["index"] = std::to_string(m_campaignIndex);
    std::string timestamps;
    for (size_t i = 0; i < m_campaignIndexTimestamps.size(); ++i)
        timestamps +=
            "timestamp " + std::to_string(i) + ": " + std::to_string(m_campaignIndexTimestamps[i]) + "; ";
    table["index timestamps"] = timestamps;
    const Campaign* current = CurrentCampaign();
    table["current campaign"] = current != nullptr ? current->campaignID : "none";
    table["creative"] = m_creative.name;
    return table;
}

int XPromoAd::BidComparer::Compare(const XPromoAd& x, const XPromoAd& y) const
{
    const Campaign* a = x.CurrentCampaign();
    const Campaign* b = y.CurrentCampaign();
    if (a == nullptr || b == nullptr)
        return (a != nullptr) - (b != nullptr);
    // Yields 1, 0 or -1 from two comparisons. Returning the difference as an int would turn bids
    // of 2.5 and 2.0 into a tie.
    return (a->maxBid > b->maxBid) - (a->maxBid < b->maxBid);
}

XPromoAdInfo::XPromoAdInfo(const XPromoAd* ad, std::string location, std::string adUnitId,
                           bool providerNoFill, std::optional<float> modelBid, std::optional<float> pLTV,
                           int appAddImpressionCount, float cost, float appliedBid, std::string adUnitType)
    : ad(ad), location(std::move(location)), adUnitId(std::move(adUnitId)), providerNoFill(providerNoFill),
      cost(cost), appliedBid(appliedBid), modelBid(modelBid), pLTV(pLTV),
      appAddImpressionCount(appAddImpressionCount), adUnitType(std::move(adUnitType))
{
    if (ad == nullptr)
        return;
    // Takes the campaign that is current now, not the ad's campaignID(). For a testing or boost
    // ad, an info built after CampaignDisplayed names the next campaign.
    if (const XPromoAd::Campaign* campaign = ad->CurrentCampaign())
        campaignID = campaign->campaignID;
    creativeTargetGameID = ad->creative().targetGameID;
}

} // namespace VQXPromo::XPromoAds
