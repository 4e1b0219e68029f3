#pragma once

#include "services/store/BucketBase.h"

// The game's second bucket; its one key is registered but nothing stores under it yet.
class BucketGameplay : public VQCore::SaveData::BucketBase
{
public:
    static constexpr const char* BUCKET_KEY = "BUCKET_GAMEPLAY";
    static constexpr const char* SAMPLE_KEY = "sample_ley";

    std::string GetBucketKey() const override { return BUCKET_KEY; }
    void AddKeys(VQCore::SaveData::KeyBucketDict& keyBucketDict) override;
};
