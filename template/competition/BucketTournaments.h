#pragma once

#include "services/store/BucketBase.h"

namespace VQGameplay {

// The tournament layer's keys. Not among the game's buckets: a game that runs tournaments adds it
// in its CreateProjectBuckets; without it every tournament key reads as its default and writes
// are dropped.
class BucketTournaments : public VQCore::SaveData::BucketBase
{
public:
    static constexpr const char* BUCKET_KEY = "BUCKET_TOURNAMENT";

    static constexpr const char* CURRENT_TOURNAMENT_INDEX = "CURRENT_TOURNAMENT_INDEX";
    static constexpr const char* HIGHEST_BEATEN_TOURNAMENT_INDEX = "HIGHEST_BEATEN_TOURNAMENT_INDEX";
    static constexpr const char* CURRENT_TOURNAMENT_CURRENT_ROUND = "CURRENT_TOURNAMENT_CURRENT_ROUND";
    static constexpr const char* CURRENT_TOURNAMENT_FINAL_ROUND = "CURRENT_TOURNAMENT_FINAL_ROUND";
    static constexpr const char* CURRENT_TOURNAMENT_ELIMINATION_AMOUNT =
        "CURRENT_TOURNAMENT_ELIMINATION_AMOUNT";
    static constexpr const char* CURRENT_TOURNAMENT_COMPETITORS = "CURRENT_TOURNAMENT_COMPETITORS";
    static constexpr const char* CURRENT_TOURNAMENT_TITLE = "CURRENT_TOURNAMENT_TITLE";

    std::string GetBucketKey() const override { return BUCKET_KEY; }
    void AddKeys(VQCore::SaveData::KeyBucketDict& keyBucketDict) override;
};

} // namespace VQGameplay
