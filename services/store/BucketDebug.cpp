/*
 * Claims the bucket's single key, DEBUGGER_SETTINGS, in the dictionary passed in.
 */
#include "services/store/BucketDebug.h"

namespace VQCore::SaveData {

void BucketDebug::AddKeys(KeyBucketDict& keyBucketDict)
{
    BucketBase::AddKeys(keyBucketDict);
    AddKey(keyBucketDict, DEBUGGER_SETTINGS);
}

} // namespace VQCore::SaveData
