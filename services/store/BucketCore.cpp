/*
 * Claims four keys for this bucket in the dictionary passed in; the base class is called first and
 * adds none itself.
 */
#include "services/store/BucketCore.h"

namespace VQCore::SaveData {

void BucketCore::AddKeys(KeyBucketDict& keyBucketDict)
{
    BucketBase::AddKeys(keyBucketDict);
    AddKey(keyBucketDict, IDFA_HARD_ANSWERED);
    AddKey(keyBucketDict, IDFA_HARD_ACCEPTED);
    AddKey(keyBucketDict, PUSH_NOTIFICATION_ENABLED);
    AddKey(keyBucketDict, PUSH_NOTIFICATION_COUNT);
}

} // namespace VQCore::SaveData
