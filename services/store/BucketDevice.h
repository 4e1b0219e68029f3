/*
 * Describes a bucket with one key, so a change to that value rewrites only this small document.
 */
#pragma once

#include "services/store/BucketBase.h"

namespace VQCore::SaveData {

class BucketDevice : public BucketBase
{
public:
    static constexpr const char* BUCKET_KEY = "BUCKET_DEVICE";
    static constexpr const char* VENDOR_ID = "vendor_id";

    std::string GetBucketKey() const override { return BUCKET_KEY; }
    void AddKeys(KeyBucketDict& keyBucketDict) override;
};

} // namespace VQCore::SaveData
