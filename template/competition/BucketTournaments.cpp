/*
 * Registers the tournament keys after the base bucket's own; a new key constant must also be added
 * to the loop's list to be registered here.
 */
#include "template/competition/BucketTournaments.h"

namespace VQGameplay {

void BucketTournaments::AddKeys(VQCore::SaveData::KeyBucketDict& keyBucketDict)
{
    BucketBase::AddKeys(keyBucketDict);
    for (const char* key :
         {CURRENT_TOURNAMENT_INDEX, HIGHEST_BEATEN_TOURNAMENT_INDEX, CURRENT_TOURNAMENT_CURRENT_ROUND,
          CURRENT_TOURNAMENT_FINAL_ROUND, CURRENT_TOURNAMENT_ELIMINATION_AMOUNT,
          CURRENT_TOURNAMENT_COMPETITORS, CURRENT_TOURNAMENT_TITLE})
    {
        AddKey(keyBucketDict, key);
    }
}

} // namespace VQGameplay
