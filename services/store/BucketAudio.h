/*
 * Describes a save-data bucket for the music and sound-effect switches, saved together in one
 * preference entry.
 */
#pragma once

#include "services/store/BucketBase.h"

namespace VQCore::SaveData {

class BucketAudio : public BucketBase
{
public:
    // Also names the stored entry, so changing it leaves earlier data unread.
    static constexpr const char* BUCKET_KEY = "Audio";
    static constexpr const char* MUSIC_ENABLED = "MUSIC_ENABLED";
    static constexpr const char* SFX_ENABLED = "SFX_ENABLED";

    std::string GetBucketKey() const override { return BUCKET_KEY; }
    void AddKeys(KeyBucketDict& keyBucketDict) override;
};

} // namespace VQCore::SaveData
