/*
 * Claims the level index and stage index keys for this bucket in the dictionary passed in.
 */
#include "services/store/BucketGameCore.h"

namespace VQCore::SaveData {

void BucketGameCore::AddKeys(KeyBucketDict& keyBucketDict)
{
    BucketBase::AddKeys(keyBucketDict);
    AddKey(keyBucketDict, PROGRESS_MANAGER_LEVEL_INDEX);
    AddKey(keyBucketDict, PROGRESS_MANAGER_STAGE_INDEX);
}

} // namespace VQCore::SaveData
