/*
 * Adds this bucket's six keys to the given dictionary, after the base class's step. A new key
 * constant in the header needs its own AddKey line here.
 */
#include "services/store/BucketAttribution.h"

namespace VQCore::SaveData {

void BucketAttribution::AddKeys(KeyBucketDict& keyBucketDict)
{
    BucketBase::AddKeys(keyBucketDict);
    AddKey(keyBucketDict, MIGRATED_TO_APPSFLYER);
    AddKey(keyBucketDict, ATTR_TOTAL_IMPRESSIONS);
    AddKey(keyBucketDict, ATTR_TOTAL_REVENUE);
    AddKey(keyBucketDict, CURRENT_CV);
    AddKey(keyBucketDict, REVENUE_SINCE_LAST_CV_UPDATE);
    AddKey(keyBucketDict, SESSION_TIME_SINCE_LAST_CV_UPDATE);
}

} // namespace VQCore::SaveData
