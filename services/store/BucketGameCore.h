/*
 * Describes a bucket of two progress values that share one document, so a save writes the level
 * and stage indexes together.
 */
#pragma once

#include "services/store/BucketBase.h"

namespace VQCore::SaveData {

class BucketGameCore : public BucketBase
{
public:
    static constexpr const char* BUCKET_KEY = "BUCKET_GAME_CORE";
    static constexpr const char* PROGRESS_MANAGER_LEVEL_INDEX = "progress_manager_level_index";
    static constexpr const char* PROGRESS_MANAGER_STAGE_INDEX = "progress_manager_stage_index";

    std::string GetBucketKey() const override { return BUCKET_KEY; }
    void AddKeys(KeyBucketDict& keyBucketDict) override;
};

} // namespace VQCore::SaveData
