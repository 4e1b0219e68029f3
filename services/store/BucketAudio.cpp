/*
 * Adds the music and sound-effect keys to the given dictionary, after the base class's step.
 */
#include "services/store/BucketAudio.h"

namespace VQCore::SaveData {

void BucketAudio::AddKeys(KeyBucketDict& keyBucketDict)
{
    BucketBase::AddKeys(keyBucketDict);
    AddKey(keyBucketDict, MUSIC_ENABLED);
    AddKey(keyBucketDict, SFX_ENABLED);
}

} // namespace VQCore::SaveData
