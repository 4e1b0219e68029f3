/*
 * Claims the bucket's single key, VENDOR_ID, in the dictionary passed in.
 */
#include "services/store/BucketDevice.h"

namespace VQCore::SaveData {

void BucketDevice::AddKeys(KeyBucketDict& keyBucketDict)
{
    BucketBase::AddKeys(keyBucketDict);
    AddKey(keyBucketDict, VENDOR_ID);
}

} // namespace VQCore::SaveData
