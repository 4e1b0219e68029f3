#pragma once

#include "services/store/SaveDataManager.h"

// What the game adds to the store: its buckets, after the store's own.
class ProjectSaveDataInterface : public VQCore::SaveData::SaveDataManager::IDelegate
{
public:
    // Appends a BucketGameplaySubmodule, then a BucketGameplay.
    void
    CreateProjectBuckets(std::vector<std::unique_ptr<VQCore::SaveData::BucketBase>>& bucketsToAdd) override;

    // The game's delegate for the store's Initialise; it lives as long as the process.
    static ProjectSaveDataInterface& Instance();
};
