/*
 * Claims the bucket's single key, HAPTIC_ENABLED, in the dictionary passed in.
 */
#include "services/store/BucketHaptic.h"

namespace VQCore::SaveData {

void BucketHaptic::AddKeys(KeyBucketDict& keyBucketDict)
{
    BucketBase::AddKeys(keyBucketDict);
    AddKey(keyBucketDict, HAPTIC_ENABLED);
}

} // namespace VQCore::SaveData
