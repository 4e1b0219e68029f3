#pragma once

#include "SaveToolOptions.h"

#include "engine/platform/MemoryPrefs.h"
#include "services/store/SaveDataManager.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class PrefsStorage;
}

// The commands of grondal-save on one data dir. The buckets and their keys are the game's own
// (the store's buckets plus the project's), so a key resolves exactly as it does in the game.
// Reading commands decode the stored documents themselves and never write; set and delete go
// through the store and save. Every failure is one line on the error stream.
class SaveInspector
{
public:
    // Exit codes: done, failed (a missing value, a corrupt bucket, a locked or missing dir).
    static constexpr int EXIT_OK = 0;
    static constexpr int EXIT_FAILED = 1;

    SaveInspector(std::FILE* out, std::FILE* err);
    SaveInspector(const SaveInspector&) = delete;
    SaveInspector& operator=(const SaveInspector&) = delete;

    // options.dataDir must be set.
    int Run(const SaveToolOptions& options);

private:
    // One bucket as it is stored: its decoded table, or why it does not decode.
    struct StoredBucket
    {
        const VQCore::SaveData::BucketBase* bucket = nullptr;
        std::string bucketKey;
        bool stored = false;
        std::optional<VQCore::Utils::JsonValue::Table> table;
        std::string error;
        // Values read as the nearest that fits, as the game reads them.
        std::vector<std::string> mends;
    };

    int List(engine::MemoryPrefs& storage);
    int Get(engine::PrefsStorage& storage, const std::string& key, const std::string& subKey);
    int Set(VQCore::SaveData::SaveDataManager& store, const SaveToolOptions& options);
    int Delete(VQCore::SaveData::SaveDataManager& store, const std::string& key, const std::string& subKey);
    int Dump(engine::PrefsStorage& storage);
    int Check(engine::PrefsStorage& storage);
    int Decode();
    int Encode();

    int RunReading(const SaveToolOptions& options);
    int RunWriting(const SaveToolOptions& options);
    std::vector<StoredBucket> ReadBuckets(const engine::PrefsStorage& storage) const;
    // The registered key a stored key was written under (the longest that prefixes it), or empty.
    std::string RegisteredKeyOf(const VQCore::SaveData::BucketBase& bucket,
                                const std::string& storedKey) const;
    int Fail(const std::string& message);
    int FailCorrupt(const std::vector<std::string>& bucketKeys);
    void Print(const std::string& text);

    std::FILE* m_out;
    std::FILE* m_err;
    // The game's buckets over an empty storage: only their keys are used.
    std::shared_ptr<engine::MemoryPrefs> m_registryStorage;
    VQCore::SaveData::SaveDataManager m_registry;
};
