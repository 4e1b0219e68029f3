/*
 * Adds this bucket's two item keys to the given dictionary, after the base class's step.
 */
#include "services/store/BucketAnalyticsProviderLocalStorage.h"

namespace VQCore::SaveData {

void BucketAnalyticsProviderLocalStorage::AddKeys(KeyBucketDict& keyBucketDict)
{
    BucketBase::AddKeys(keyBucketDict);
    AddKey(keyBucketDict, ITEM_COUNT);
    AddKey(keyBucketDict, ITEM_JSON);
}

} // namespace VQCore::SaveData
