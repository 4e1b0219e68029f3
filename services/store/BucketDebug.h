/*
 * Describes a bucket with one key, saved as its own document apart from the other buckets' values.
 */
#pragma once

#include "services/store/BucketBase.h"

namespace VQCore::SaveData {

class BucketDebug : public BucketBase
{
public:
    static constexpr const char* BUCKET_KEY = "BUCKET_DEBUG";
    static constexpr const char* DEBUGGER_SETTINGS = "debugger_settings";

    std::string GetBucketKey() const override { return BUCKET_KEY; }
    void AddKeys(KeyBucketDict& keyBucketDict) override;
};

} // namespace VQCore::SaveData
