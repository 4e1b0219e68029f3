/*
 * Describes a save-data bucket for attribution totals, a current value and the amounts gathered
 * since its last update. BucketBase saves them together in one preference entry, so a change to
 * one rewrites all of them.
 */
#pragma once

#include "services/store/BucketBase.h"

namespace VQCore::SaveData {

class BucketAttribution : public BucketBase
{
public:
    // Also names the stored entry, so changing it leaves earlier data unread.
    static constexpr const char* BUCKET_KEY = "BUCKET_ATTRIBUTION";
    static constexpr const char* MIGRATED_TO_APPSFLYER = "migrated_to_appsflyer";
    static constexpr const char* ATTR_TOTAL_IMPRESSIONS = "attr_total_impressions";
    static constexpr const char* ATTR_TOTAL_REVENUE = "attr_total_revenue";
    static constexpr const char* CURRENT_CV = "current_cv";
    static constexpr const char* REVENUE_SINCE_LAST_CV_UPDATE = "revenue_since_last_cv_update";
    static constexpr const char* SESSION_TIME_SINCE_LAST_CV_UPDATE = "session_time_since_last_cv_update";

    std::string GetBucketKey() const override { return BUCKET_KEY; }
    void AddKeys(KeyBucketDict& keyBucketDict) override;
};

} // namespace VQCore::SaveData
