/*
 * Adds this bucket's single key to the given dictionary, after the base class's step.
 */
#include "services/store/BucketAnalytics.h"

namespace VQCore::SaveData {

void BucketAnalytics::AddKeys(KeyBucketDict& keyBucketDict)
{
    BucketBase::AddKeys(keyBucketDict);
    AddKey(keyBucketDict, SENT_PLAYER_INSTALL_EVENT);
}

} // namespace VQCore::SaveData
