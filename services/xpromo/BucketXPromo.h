#pragma once

#include "services/store/BucketBase.h"

namespace VQXPromo::XPromoAds {

// The cross-promotion's persisted progress. Not among the store's buckets: a game that shows
// cross-promotion adds it through its save-data delegate; until then its keys read as defaults.
class BucketXPromo : public VQCore::SaveData::BucketBase
{
public:
    static constexpr const char* BUCKET_KEY = "BUCKET_XPROMO";
    // Sub-key: the campaign id.
    static constexpr const char* CAMPAIGN_INDEX = "campaign_index_";
    // Sub-key: the campaign id, "_" and the campaign number.
    static constexpr const char* CAMPAIGN_INDEX_TIMESTAMP = "campaign_index_timestamp_";
    static constexpr const char* IMPRESSIONS_COUNT = "impressions_count";

    std::string GetBucketKey() const override { return BUCKET_KEY; }
    void AddKeys(VQCore::SaveData::KeyBucketDict& keyBucketDict) override
    {
        AddKey(keyBucketDict, CAMPAIGN_INDEX);
        AddKey(keyBucketDict, CAMPAIGN_INDEX_TIMESTAMP);
        AddKey(keyBucketDict, IMPRESSIONS_COUNT);
    }
};

} // namespace VQXPromo::XPromoAds
