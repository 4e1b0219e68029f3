/*
 * Supplies the game's own save buckets to the store through one shared delegate object, handing
 * ownership of each newly made bucket to the caller's list.
 */
#include "game/save/ProjectSaveDataInterface.h"

#include "game/save/BucketGameplay.h"
#include "game/save/BucketGameplaySubmodule.h"

void ProjectSaveDataInterface::CreateProjectBuckets(
    std::vector<std::unique_ptr<VQCore::SaveData::BucketBase>>& bucketsToAdd)
{
    bucketsToAdd.push_back(std::make_unique<BucketGameplaySubmodule>());
    bucketsToAdd.push_back(std::make_unique<BucketGameplay>());
}

ProjectSaveDataInterface& ProjectSaveDataInterface::Instance()
{
    static ProjectSaveDataInterface s_instance;
    return s_instance;
}
