/*
 * Claims eleven keys for this bucket in the dictionary passed in. A key constant added to the
 * class also needs an AddKey line here, since declaring the constant does not by itself tie the
 * key to the bucket.
 */
#include "services/store/BucketUseStats.h"

namespace VQCore::SaveData {

void BucketUseStats::AddKeys(KeyBucketDict& keyBucketDict)
{
    BucketBase::AddKeys(keyBucketDict);
    AddKey(keyBucketDict, STATS_SESSION_COUNT);
    AddKey(keyBucketDict, STATS_BOOT_COUNT);
    AddKey(keyBucketDict, STATS_INSTALL_TIME);
    AddKey(keyBucketDict, STATS_SESSION_COUNT_THIS_VERSION);
    AddKey(keyBucketDict, STATS_BOOT_COUNT_THIS_VERSION);
    AddKey(keyBucketDict, STATS_SESSION_FINISHED_TIME_STAMP);
    AddKey(keyBucketDict, ACCUMULATIVE_SESSION_TIME);
    AddKey(keyBucketDict, TOTAL_NUMBER_OF_PLAYS);
    AddKey(keyBucketDict, INTERSTITIALS_WATCHED);
    AddKey(keyBucketDict, CURRENT_INSTALL_VERSION);
    AddKey(keyBucketDict, ORIGINAL_INSTALL_VERSION);
}

} // namespace VQCore::SaveData
