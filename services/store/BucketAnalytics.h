/*
 * Describes a save-data bucket with one key, which BucketBase stores as part of a single
 * preference entry.
 */
#pragma once

#include "services/store/BucketBase.h"

namespace VQCore::SaveData {

class BucketAnalytics : public BucketBase
{
public:
    // Also names the stored entry, so changing it leaves earlier data unread.
    static constexpr const char* BUCKET_KEY = "BUCKET_ANALYTICS";
    static constexpr const char* SENT_PLAYER_INSTALL_EVENT = "sent_player_install_event";

    std::string GetBucketKey() const override { return BUCKET_KEY; }
    void AddKeys(KeyBucketDict& keyBucketDict) override;
};

} // namespace VQCore::SaveData
