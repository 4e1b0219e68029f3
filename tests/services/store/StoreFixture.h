/*
 * Sets up a save data store over in-memory test preferences, with buckets that tests can shape.
 * Start hands the preferences and the delegate to a new manager, and the delegate adds the project
 * bucket and whatever a test has put in its hook. Tests preset entries or set the hook before
 * Start, since a running store is not rebuilt by later changes to them.
 */
#pragma once

#include "TestPrefs.h"

#include "services/store/BucketBase.h"
#include "services/store/SaveDataManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace store_test {

// A project bucket like the game's: a few keys, one of them taking sub-keys, and the old progress
// key that its migration hooks move into the store's own progress key.
class ProjectBucket : public VQCore::SaveData::BucketBase
{
public:
    static constexpr const char* BUCKET_KEY = "BUCKET_PROJECT";
    static constexpr const char* UPGRADE = "upgrade_manager_upgrade";
    static constexpr const char* UNLOCKED_ITEMS = "unlocked_items";
    static constexpr const char* PROGRESS_MANAGER_LEVEL = "progress_manager_level";

    std::string GetBucketKey() const override { return BUCKET_KEY; }
    void AddKeys(VQCore::SaveData::KeyBucketDict& keyBucketDict) override
    {
        AddKey(keyBucketDict, UPGRADE);
        AddKey(keyBucketDict, UNLOCKED_ITEMS);
        AddKey(keyBucketDict, PROGRESS_MANAGER_LEVEL);
    }
    void TransferAnyKeysToAnotherBucket(VQCore::SaveData::SaveDataManager& manager) override
    {
        // -1 stands for a missing level, so a stored 0 is still carried over.
        const int level = manager.GetInt(PROGRESS_MANAGER_LEVEL, {}, -1);
        if (level != -1)
        {
            manager.SetInt("progress_manager_level_index", {}, level);
        }
    }
    // Must run after the transfer above, or the old level is gone before it has been copied.
    void RemoveAnyOldKeys(VQCore::SaveData::SaveDataManager& manager) override
    {
        manager.DeleteKey(PROGRESS_MANAGER_LEVEL);
    }
};

// A bucket with a free bucket key and key list, for registration edge cases.
class AdHocBucket : public VQCore::SaveData::BucketBase
{
public:
    AdHocBucket(std::string bucketKey, std::vector<std::string> keys)
        : m_bucketKey(std::move(bucketKey)), m_keys(std::move(keys))
    {}
    std::string GetBucketKey() const override { return m_bucketKey; }
    void AddKeys(VQCore::SaveData::KeyBucketDict& keyBucketDict) override
    {
        // Keys are passed on in the given order, with duplicates and empty names left in, so a
        // test can provoke those cases.
        for (const std::string& key : m_keys)
        {
            AddKey(keyBucketDict, key);
        }
    }

private:
    std::string m_bucketKey;
    std::vector<std::string> m_keys;
};

class TestDelegate : public VQCore::SaveData::SaveDataManager::IDelegate
{
public:
    // May stay empty; it runs after ProjectBucket was added, so it can append to the list or alter
    // it.
    std::function<void(std::vector<std::unique_ptr<VQCore::SaveData::BucketBase>>&)> extra;

    void
    CreateProjectBuckets(std::vector<std::unique_ptr<VQCore::SaveData::BucketBase>>& bucketsToAdd) override
    {
        bucketsToAdd.push_back(std::make_unique<ProjectBucket>());
        if (extra)
        {
            extra(bucketsToAdd);
        }
    }
};

class StoreTest : public ::testing::Test
{
protected:
    void Start()
    {
        // The new store is built before the old one is destroyed. prefs is not replaced here, so
        // changes that were not saved are still in it; Restart goes back to the committed state.
        store = std::make_unique<VQCore::SaveData::SaveDataManager>(prefs);
        store->Initialise(&delegate);
    }
    // A new process on what the last successful save committed.
    void Restart()
    {
        prefs = prefs->Reopen();
        Start();
    }
    // The key must name an existing bucket. Use the reference only until the next Start, which
    // replaces the store.
    const VQCore::SaveData::BucketBase& Bucket(const char* bucketKey) const
    {
        const VQCore::SaveData::BucketBase* bucket = store->GetBucketByBucketKey(bucketKey);
        EXPECT_NE(bucket, nullptr) << bucketKey;
        return *bucket;
    }
    std::string Committed(const std::string& key) const
    {
        const auto it = prefs->committed().find(key);
        // An entry that is not text also counts as absent; tests of such entries look into
        // committed() themselves.
        if (it == prefs->committed().end() || !std::holds_alternative<std::string>(it->second))
        {
            return "<absent>";
        }
        return std::get<std::string>(it->second);
    }

    std::shared_ptr<TestPrefs> prefs = std::make_shared<TestPrefs>();
    TestDelegate delegate;
    // Declared last so that it is destroyed first, while the delegate it was given still exists.
    std::unique_ptr<VQCore::SaveData::SaveDataManager> store;
};

} // namespace store_test
