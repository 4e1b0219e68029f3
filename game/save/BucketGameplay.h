#pragma once

#include "services/store/BucketBase.h"

// The game's second bucket: the first stage's hint steps the player has done,
// and a sample key nothing stores under yet.
class BucketGameplay : public VQCore::SaveData::BucketBase
{
public:
    static constexpr const char* BUCKET_KEY = "BUCKET_GAMEPLAY";
    static constexpr const char* SAMPLE_KEY = "sample_ley";
    // Bools: the player pressed a prop / ordered a throw once (the hint's steps).
    static constexpr const char* HINT_PRESSED_KEY = "first_stage_hint_pressed";
    static constexpr const char* HINT_THROWN_KEY = "first_stage_hint_thrown";

    std::string GetBucketKey() const override { return BUCKET_KEY; }
    void AddKeys(VQCore::SaveData::KeyBucketDict& keyBucketDict) override;
};
