#pragma once

#include "engine/platform/MemoryPrefs.h"
#include "game/save/ProjectSaveDataInterface.h"
#include "services/store/BucketDocument.h"
#include "services/store/SaveDataManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace save_test {

// One storage that outlives the store, so each Launch is a new run of the game on what the
// earlier runs left behind.
class SaveLaunchTest : public ::testing::Test
{
protected:
    VQCore::SaveData::SaveDataManager& Launch()
    {
        store = std::make_unique<VQCore::SaveData::SaveDataManager>(prefs);
        store->Initialise(&delegate);
        return *store;
    }
    // Ends the run the way the game quits: everything is saved.
    void Quit()
    {
        ASSERT_TRUE(store->Save());
        store.reset();
    }
    // A bucket document as an earlier version of the game wrote it.
    void StoreBucket(const std::string& bucketKey, const VQCore::Utils::JsonValue::Table& table)
    {
        const std::optional<std::string> text = VQCore::SaveData::BucketDocument::Encode(table);
        ASSERT_TRUE(text.has_value());
        prefs->SetString(bucketKey, *text);
        ASSERT_TRUE(prefs->Save(nullptr));
    }
    // A preference entry from before values lived in buckets.
    void StoreLegacyInt(const std::string& key, int value)
    {
        prefs->SetInt(key, value);
        ASSERT_TRUE(prefs->Save(nullptr));
    }

    std::shared_ptr<engine::MemoryPrefs> prefs = std::make_shared<engine::MemoryPrefs>();
    ProjectSaveDataInterface delegate;
    std::unique_ptr<VQCore::SaveData::SaveDataManager> store;
};

} // namespace save_test
