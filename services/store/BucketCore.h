/*
 * Describes a bucket of four keys that are saved together as one document under BUCKET_CORE.
 */
#pragma once

#include "services/store/BucketBase.h"

namespace VQCore::SaveData {

class BucketCore : public BucketBase
{
public:
    static constexpr const char* BUCKET_KEY = "BUCKET_CORE";
    // These texts are what saved tables hold, so changing one leaves the value stored under the
    // old text unread.
    static constexpr const char* IDFA_HARD_ANSWERED = "IDFA_HARD_ANSWERED";
    static constexpr const char* IDFA_HARD_ACCEPTED = "IDFA_HARD_ACCEPTED";
    static constexpr const char* PUSH_NOTIFICATION_ENABLED = "PUSH_NOTIFICATION_ENABLED";
    static constexpr const char* PUSH_NOTIFICATION_COUNT = "PUSH_NOTIFICATION_COUNT";

    std::string GetBucketKey() const override { return BUCKET_KEY; }
    void AddKeys(KeyBucketDict& keyBucketDict) override;
};

} // namespace VQCore::SaveData
