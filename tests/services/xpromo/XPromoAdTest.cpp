/*
 * These tests pin down the cross-promotion ad logic: parsing of text codes and server JSON,
 * stepping through campaigns, bid sorting and reward events. The code and record tests are plain
 * functions on values, while those on XPromoAdTest run against booted services, because an ad
 * keeps its campaign index and display times in saved data through Tarvo. That fixture boots with
 * a delegate that registers BucketXPromo and replaces the ad clock with a plain number, so tests
 * move time by changing it. The clock and the index reset time are static state of XPromoAd, so
 * TearDown puts both back.
 */
#include "support/ServiceRun.h"

#include "services/facade/Tarvo.h"
#include "services/xpromo/BucketXPromo.h"
#include "services/xpromo/XPromoAd.h"
#include "services/xpromo/XPromoEvents.h"

#include <algorithm>

using namespace VQXPromo::XPromoAds;
using VQServer::Requests::XPromoCampaign;
using VQServer::Requests::XPromoCreative;
using VQServer::Requests::XPromoStruct;

namespace {

// The defaults give a stepping "testing" campaign with no bid; tests override just the fields they
// check.
XPromoCampaign MakeCampaign(std::string id, int impressionIndex, std::string type = "testing",
                            float bid = 0.0f, float probability = 0.5f)
{
    XPromoCampaign campaign;
    campaign.campaignID = std::move(id);
    campaign.impressionIndex = impressionIndex;
    campaign.type = std::move(type);
    campaign.maxBid = bid;
    campaign.probability = probability;
    return campaign;
}

// A game that shows cross-promotion registers the bucket.
class XPromoDelegate : public VQCore::SaveData::SaveDataManager::IDelegate
{
public:
    void CreateProjectBuckets(std::vector<std::unique_ptr<VQCore::SaveData::BucketBase>>& buckets) override
    {
        buckets.push_back(std::make_unique<BucketXPromo>());
    }
};

class XPromoAdTest : public services_test::ServiceRun
{
protected:
    void SetUp() override
    {
        // The base SetUp has already booted with its own project delegate. That run is taken down,
        // and the delegate swapped, before booting again, so that the buckets of the second run
        // come from XPromoDelegate.
        ServiceRun::SetUp();
        world.reset();
        Gantry::Reset();
        VQCore::Bootstrap::SetSaveDataDelegate(&xpromoDelegate);
        Boot();
        // The clock reads now through this fixture, so a test advances time by adding to the
        // member.
        XPromoAd::SetClock([this] { return now; });
    }
    void TearDown() override
    {
        // The installed clock captures this fixture and must be gone before the fixture is
        // destroyed.
        XPromoAd::SetClock({});
        // Static, so a value set by one test would otherwise carry over into the next.
        XPromoAd::s_campaignIndexResetTime = 0;
        ServiceRun::TearDown();
    }
    XPromoDelegate xpromoDelegate;
    std::int64_t now = 1'000'000;
};

} // namespace

TEST(XPromoCodes, TextCodesAreExactAndCaseSensitive)
{
    EXPECT_EQ(XPromoCampaignExtensions::GetCampaignType("ml"), CampaignType::ML);
    EXPECT_EQ(XPromoCampaignExtensions::GetCampaignType("testing"), CampaignType::TESTING);
    EXPECT_EQ(XPromoCampaignExtensions::GetCampaignType("boost"), CampaignType::BOOST);
    // Near misses, such as another case, an empty text or a trailing space, all come out as
    // DISABLED rather than as a guess at the nearest type.
    for (const char* other : {"ML", "Testing", "", "boost "})
        EXPECT_EQ(XPromoCampaignExtensions::GetCampaignType(other), CampaignType::DISABLED) << other;

    // Codes that match nothing, including "RV" in the wrong case and the empty text, fall back to
    // BANNER.
    const std::pair<const char*, AdType> adTypes[] = {
        {"int", AdType::INTERSTITIAL},  {"rv", AdType::REWARD}, {"ban", AdType::BANNER},
        {"bigban", AdType::BIG_BANNER}, {"RV", AdType::BANNER}, {"", AdType::BANNER}};
    for (const auto& [code, type] : adTypes)
        EXPECT_EQ(XPromoCreativeExtensions::GetAdType(code), type) << code;
    EXPECT_EQ(XPromoCreativeExtensions::ToCode(AdType::BIG_BANNER), "bigban");
    EXPECT_EQ(XPromoCreativeExtensions::ToCode(AdType::REWARD), "rv");
    // Analytics names are coarser than ad types: a big banner is reported as "banner". An
    // unrecognised code gives "unknown" here, not the BANNER fallback of GetAdType.
    EXPECT_EQ(XPromoCreativeExtensions::GetAnalyticsAdType("bigban"), "banner");
    EXPECT_EQ(XPromoCreativeExtensions::GetAnalyticsAdType("int"), "interstitial");
    EXPECT_EQ(XPromoCreativeExtensions::GetAnalyticsAdType("video"), "unknown");
    EXPECT_EQ(XPromoCreativeExtensions::GetOrientation("landscape"), Orientation::LANDSCAPE);
    // Orientation and asset type also have fallbacks: PORTRAIT for a code in the wrong case, HTML5
    // for an unlisted format.
    EXPECT_EQ(XPromoCreativeExtensions::GetOrientation("Landscape"), Orientation::PORTRAIT);
    EXPECT_EQ(XPromoCreativeExtensions::GetAssetType("mp4"), AssetType::MP4);
    EXPECT_EQ(XPromoCreativeExtensions::GetAssetType("webm"), AssetType::HTML5);

    XPromoCreative::Stage stage;
    // With two "close" timers the first one wins, so the result is 3 and not 9. A timer the stage
    // does not have reads as -1.
    stage.timers = {{"skip", 5}, {"close", 3}, {"close", 9}};
    EXPECT_EQ(XPromoCreativeExtensions::GetTimerValue(stage, TimerType::CLOSE), 3);
    EXPECT_EQ(XPromoCreativeExtensions::GetTimerValue(stage, TimerType::SKIP), 5);
    EXPECT_EQ(XPromoCreativeExtensions::GetTimerValue(stage, TimerType::DURATION), -1);
}

TEST(XPromoRecords, ServerDataIsReadAsUncheckedInput)
{
    XPromoStruct data;
    // One document mixes several kinds of bad input. Text in a number field and 1e30, which does
    // not fit an int, both read as 0; a null list reads as empty; and the elements 7 and null are
    // dropped, leaving one campaign out of three.
    ASSERT_TRUE(data.CreateFromJSON(
        R"({"currentLtv": 1.5, "maxImpressionsPerSession": "three", "orderedCampaigns": null,
            "weightedCampaigns": [{"campaignID": "a", "impressionIndex": 1e30, "maxBid": 2}, 7, null]})"));
    EXPECT_EQ(data.currentLtv, 1.5f);
    EXPECT_EQ(data.maxImpressionsPerSession, 0);
    EXPECT_TRUE(data.orderedCampaigns.empty());
    ASSERT_EQ(data.weightedCampaigns.size(), 1u);
    EXPECT_EQ(data.weightedCampaigns[0].campaignID, "a");
    EXPECT_EQ(data.weightedCampaigns[0].impressionIndex, 0);
    EXPECT_EQ(data.weightedCampaigns[0].maxBid, 2.0f);
    std::string error;
    // A root that is not an object is refused as a whole and must come with an error text.
    EXPECT_FALSE(data.CreateFromJSON("[1, 2]", &error));
    EXPECT_FALSE(error.empty());

    // A null stage is dropped and a numeric adType reads as empty text, but the creative itself is
    // still accepted.
    const auto creative = XPromoCreative::FromJSON(
        R"({"name": "n", "stages": [{"url": "u", "timers": null}, null], "adType": 5})");
    ASSERT_TRUE(creative.has_value());
    ASSERT_EQ(creative->stages.size(), 1u);
    EXPECT_TRUE(creative->stages[0].timers.empty());
    EXPECT_EQ(creative->adType, "");
    EXPECT_TRUE(XPromoCreative::FromJSON(R"({"stages": null})")->stages.empty());
}

TEST_F(XPromoAdTest, ATestingAdStepsThroughItsCampaignsAndPersistsWhereItIs)
{
    {
        // The campaigns are passed in reverse on purpose, to show that the ad sorts them itself.
        XPromoAd ad({}, {MakeCampaign("c", 2), MakeCampaign("b", 1), MakeCampaign("a", 0)});
        EXPECT_TRUE(ad.IsTestingAd());
        EXPECT_EQ(ad.campaignID(), "a"); // ordered by impression index
        for (int i = 0; i < 4; ++i)      // 0 -> 1 -> 2 -> 0 -> 1
            ad.CampaignDisplayed();
        EXPECT_EQ(ad.campaignIndex(), 1);
        EXPECT_EQ(ad.CurrentCampaign()->campaignID, "b");
    }
    // A second ad with the same campaigns, now passed in order, picks up index 1 from saved data.
    // It can find the entry because both ads sort to the same first campaign.
    XPromoAd again({}, {MakeCampaign("a", 0), MakeCampaign("b", 1), MakeCampaign("c", 2)});
    EXPECT_EQ(again.campaignIndex(), 1);
    // The clock stands still in this test, so the stamp equals now although campaign "a" was shown
    // twice.
    EXPECT_EQ(Tarvo::GetLong(BucketXPromo::CAMPAIGN_INDEX_TIMESTAMP, 0, "a_0"), now);
}

TEST_F(XPromoAdTest, AShownCampaignHasNoProbabilityUntilTheResetTimeHasPassed)
{
    // With a reset time of 60, the probability is still 0 at 30 after the display and is back to
    // 0.25 at exactly 60, so the limit itself counts as passed.
    XPromoAd::s_campaignIndexResetTime = 60;
    XPromoAd ad({}, {MakeCampaign("a", 0, "boost", 0.0f, 0.25f)});
    EXPECT_EQ(ad.GetProbability(), 0.25f);
    ad.CampaignDisplayed(); // back to the only campaign, shown now
    now += 30;
    EXPECT_EQ(ad.GetProbability(), 0.0f);
    now += 30;
    EXPECT_EQ(ad.GetProbability(), 0.25f);
}

TEST_F(XPromoAdTest, BadServerDataMeansNoCampaign)
{
    XPromoAd empty({}, {});
    EXPECT_EQ(empty.campaignType(), CampaignType::DISABLED);
    EXPECT_EQ(empty.campaignID(), "");
    EXPECT_EQ(empty.CurrentCampaign(), nullptr);
    EXPECT_EQ(empty.GetProbability(), 0.0f);
    // Displaying an ad that has no campaigns must be harmless, and the ad still describes itself
    // afterwards.
    empty.CampaignDisplayed();
    EXPECT_EQ(empty.GenerateHashTable().at("current campaign"), "none");

    // Three campaigns allow the indexes 0 to 2, so this tries one below the range, one just past
    // its end and one far beyond.
    for (int stored : {-1, 3, 100})
    {
        Tarvo::SetInt(BucketXPromo::CAMPAIGN_INDEX, stored, "x");
        XPromoAd ad({}, {MakeCampaign("x", 0), MakeCampaign("y", 1), MakeCampaign("z", 2)});
        EXPECT_EQ(ad.campaignIndex(), 0) << stored;
        // The default of -5 tells a stored 0 from a missing entry: the corrected index must have
        // been written back.
        EXPECT_EQ(Tarvo::GetInt(BucketXPromo::CAMPAIGN_INDEX, -5, "x"), 0) << stored;
    }
}

TEST_F(XPromoAdTest, AdsSortByBidWithTheHighestLastAndAShownAdDropsToTheBottom)
{
    std::vector<XPromoAd> ads;
    // Added as 1.5, no campaign and 0.5, the ads must sort to no campaign, 0.5, 1.5.
    ads.emplace_back(XPromoCreative{}, std::vector<XPromoCampaign>{MakeCampaign("high", 0, "ml", 1.5f)});
    ads.emplace_back(XPromoCreative{}, std::vector<XPromoCampaign>{});
    ads.emplace_back(XPromoCreative{}, std::vector<XPromoCampaign>{MakeCampaign("low", 0, "ml", 0.5f)});
    std::sort(ads.begin(), ads.end(), XPromoAd::BidComparer());
    EXPECT_EQ(ads[0].campaignID(), "");
    EXPECT_EQ(ads[1].campaignID(), "low");
    EXPECT_EQ(ads[2].campaignID(), "high");

    // A display zeroes the bid of 1.5 and drops the model's prediction, so neither can lift the ad
    // again. At the next sort "low" with 0.5 is the highest and comes last.
    ads[2].SetMlPredictValues(1.0f, 2.0f);
    ads[2].CampaignDisplayed();
    EXPECT_EQ(ads[2].CurrentCampaign()->maxBid, 0.0f);
    EXPECT_FALSE(ads[2].mlPredictValues().modelBid.has_value());
    std::sort(ads.begin(), ads.end(), XPromoAd::BidComparer());
    EXPECT_EQ(ads[2].campaignID(), "low");
}

TEST_F(XPromoAdTest, AnAdInfoTakesTheCurrentCampaignAndTheTargetGame)
{
    XPromoCreative creative;
    creative.targetGameID = "game-2";
    XPromoAd ad(creative, {MakeCampaign("a", 0, "ml")});
    XPromoAdInfo info(&ad, "menu", "unit", false, 1.0f, std::nullopt, 3, 0.1f, 0.2f, "rv");
    EXPECT_EQ(info.campaignID, "a");
    EXPECT_EQ(info.creativeTargetGameID, "game-2");
    int heard = 0;
    // The listener captures a local by reference, so it is removed under the same owner, this,
    // before the test ends.
    VQXPromo::XPromoEvents::OnRewardAdRewardedEvent.Add(
        this, [&](const XPromoAdInfo& i) { heard += i.appAddImpressionCount; });
    VQXPromo::XPromoEvents::SendRewardAdRewarded(info);
    VQXPromo::XPromoEvents::OnRewardAdRewardedEvent.RemoveAll(this);
    VQXPromo::XPromoEvents::SendRewardAdSkipped(info); // no listener: nothing
    EXPECT_EQ(heard, 3);
}
