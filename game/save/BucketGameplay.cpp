/*
 * Adds this bucket's three keys to the key dictionary after the base class's step.
 */
#include "game/save/BucketGameplay.h"

void BucketGameplay::AddKeys(VQCore::SaveData::KeyBucketDict& keyBucketDict)
{
    BucketBase::AddKeys(keyBucketDict);
    AddKey(keyBucketDict, SAMPLE_KEY);
    AddKey(keyBucketDict, HINT_PRESSED_KEY);
    AddKey(keyBucketDict, HINT_THROWN_KEY);
}
