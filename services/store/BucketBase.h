#pragma once

#include "services/store/JsonValue.h"
#include "services/store/KeyBucketDict.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class PrefsStorage;
}

namespace VQCore::SaveData {

class SaveDataManager;

// A named group of stored values, written whole as one document under its bucket key (see
// BucketDocument). A concrete bucket has a BUCKET_KEY, one constant per key, returns BUCKET_KEY
// from GetBucketKey and registers its keys in AddKeys.
class BucketBase
{
public:
    static constexpr const char* KEY_VERSION = "version";
    static constexpr const char* KEY_DATA = "data";
    static constexpr const char* KEY_COMPRESSED = "compressed";
    // Unreadable stored text is copied to the bucket key followed by this (then ".corrupt.2" up
    // to ".corrupt.<MAX_CORRUPT_COPIES>") before the bucket is rewritten.
    static constexpr const char* CORRUPT_SUFFIX = ".corrupt";
    static constexpr int MAX_CORRUPT_COPIES = 8;

    BucketBase() = default;
    virtual ~BucketBase() = default;
    BucketBase(const BucketBase&) = delete;
    BucketBase& operator=(const BucketBase&) = delete;

    // Registers the bucket's keys (AddKey for each); the base registers none.
    virtual void AddKeys(KeyBucketDict& keyBucketDict) {}
    // Migration hooks, run after every bucket has loaded: all transfers, then all removals.
    virtual void RemoveAnyOldKeys(SaveDataManager& manager) {}
    virtual void TransferAnyKeysToAnotherBucket(SaveDataManager& manager) {}
    virtual std::string GetBucketKey() const = 0;
    // Runs after the bucket has loaded its table.
    virtual void ProcessDataFromDisk() {}

    // The value under a stored key (the bare key followed by any sub-key), or null.
    const Utils::JsonValue* FindValue(std::string_view key) const;
    Utils::JsonValue GetValue(std::string_view key, const Utils::JsonValue& defaultValue, bool& hasKey) const;
    // Replaces or adds the entry and marks the bucket dirty, even for an unchanged value. A value
    // with no JSON text (a NaN or infinite float, a string that is not UTF-8) is refused and
    // logged, and the previous value stays: false.
    bool SetValue(std::string_view key, Utils::JsonValue value);
    // true, and dirty, only when the key was present.
    bool DeleteKey(std::string_view key);
    // Empties the table, deletes the bucket's stored entry and its kept-aside copies, marks dirty.
    void DeleteAll(engine::PrefsStorage& storage);

    // Writes the stored entry when the bucket is dirty (compressed; the uncompressed table text
    // when compression fails). The dirty flag stays set until MarkSavedToDisk: the manager
    // clears it only once the storage has committed. false, with the reason, when nothing could
    // be written.
    bool SaveToDisk(engine::PrefsStorage& storage, std::string* error = nullptr);
    void MarkSavedToDisk() { m_needsSaveToDisk = false; }

    // Replaces the table with the stored entry (empty when absent) and runs ProcessDataFromDisk.
    // An unreadable entry (text that does not decode, or an entry that is not text) leaves the
    // table empty: it is first copied aside as it is (CORRUPT_SUFFIX), the log names the
    // bucket, GetLoadError tells why, and the bucket is dirty so that the next
    // save writes a valid document. Otherwise the bucket is clean. false when the text was
    // unreadable.
    bool LoadFromDisk(engine::PrefsStorage& storage);

    const Utils::JsonValue::Table& GetData() const { return m_data; }
    bool NeedsSaveToDisk() const { return m_needsSaveToDisk; }
    // Why the last load found the stored text unreadable; empty when it was read.
    const std::string& GetLoadError() const { return m_loadError; }
    // Where the last load kept the unreadable text; empty when nothing was kept aside.
    const std::string& GetCorruptCopyKey() const { return m_corruptCopyKey; }
    // The table stored under a bucket key: empty when there is no entry; nullopt, with the
    // reason, when the entry is not text (an integer or a float) or its text does not decode.
    // Values read with a mend (a float beyond the float range) add a line to notes. The game's
    // load and the save inspector both read through this, so they judge a bucket alike.
    static std::optional<Utils::JsonValue::Table> ReadStoredTable(const engine::PrefsStorage& storage,
                                                                  const std::string& bucketKey,
                                                                  std::vector<std::string>* notes = nullptr,
                                                                  std::string* error = nullptr);
    // The storage keys of the kept-aside copies, in the order they are used.
    static std::vector<std::string> CorruptCopyKeys(const std::string& bucketKey);

protected:
    // Registers one key as this bucket's (a key registered by another bucket stays there).
    void AddKey(KeyBucketDict& keyBucketDict, std::string_view key) { keyBucketDict.Add(key, this); }

private:
    void KeepCorruptEntry(engine::PrefsStorage& storage);

    Utils::JsonValue::Table m_data;
    bool m_needsSaveToDisk = false;
    std::string m_loadError;
    std::string m_corruptCopyKey;
};

} // namespace VQCore::SaveData
