#pragma once

#include "services/store/BucketBase.h"
#include "services/store/JsonValue.h"
#include "services/store/KeyBucketDict.h"
#include "services/store/ListSaveHolder.h"
#include "services/store/TemplateDictionary.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class PrefsStorage;
}

namespace VQCore::SaveData {

// The persistent key-value store. Values live in buckets in memory; every key is registered by
// one bucket, and each bucket is written as one document into the preference storage under its
// bucket key when the store saves. Main thread only.
//
// Every operation takes a bare key and an optional sub-key: the value lives in the bucket that
// registered the bare key, under the bare key followed by the sub-key (no separator; an empty
// sub-key is none). For a key that no bucket registered, reads give the default and writes and
// deletes do nothing.
class SaveDataManager
{
public:
    class IDelegate
    {
    public:
        virtual ~IDelegate() = default;
        // Appends the project's buckets; the store adds them after its own, in list order.
        virtual void CreateProjectBuckets(std::vector<std::unique_ptr<BucketBase>>& bucketsToAdd) = 0;
    };

    // A bucket whose stored text could not be read at the last load.
    struct CorruptBucket
    {
        std::string bucketKey;
        std::string reason;
        std::string keptUnder; // the storage key of the copy of its text; empty when none
    };

    // Uses the storage of engine::PlayerPrefs (looked up at every use).
    SaveDataManager();
    explicit SaveDataManager(std::shared_ptr<engine::PrefsStorage> storage);
    ~SaveDataManager();
    SaveDataManager(const SaveDataManager&) = delete;
    SaveDataManager& operator=(const SaveDataManager&) = delete;

    // Creates the SDK buckets, then the delegate's (may be null), registers their keys and loads
    // them. Call once.
    void Initialise(IDelegate* del);

    // Reads. A value of another kind than asked reads as the default. Int, bool, float and
    // string reads of a key absent from its bucket fall back to a preference entry under the bare
    // key written before buckets existed (read, not copied).
    int GetInt(std::string_view key, std::string_view subKey = {}, int defaultValue = 0) const;
    // Stored as its decimal text; text that does not parse reads as 0, any other kind as default.
    std::int64_t GetLong(std::string_view key, std::string_view subKey = {},
                         std::int64_t defaultValue = 0) const;
    // Any stored number, converted.
    float GetFloat(std::string_view key, std::string_view subKey = {}, float defaultValue = 0.0f) const;
    // Stored as the integer 1 or 0; true exactly when the integer is 1.
    bool GetBool(std::string_view key, std::string_view subKey = {}, bool defaultValue = false) const;
    std::string GetString(std::string_view key, std::string_view subKey = {},
                          std::string_view defaultValue = {}) const;
    // A new list; empty when nothing is stored or the stored text does not parse.
    template <class T> std::vector<T> GetList(std::string_view key, std::string_view subKey = {}) const;
    // The pairs up to the first that does not parse.
    template <class K, class V>
    std::map<K, V> GetDictionary(std::string_view key, std::string_view subKey = {}) const;

    // Writes mark the owning bucket dirty. false when the key has no owner or the value was
    // refused (a NaN or infinite float, a string that is not UTF-8, a list or dictionary that
    // cannot be written); a refusal is logged and the previous value stays.
    bool SetInt(std::string_view key, std::string_view subKey, int value);
    bool SetLong(std::string_view key, std::string_view subKey, std::int64_t value);
    bool SetFloat(std::string_view key, std::string_view subKey, float value);
    bool SetBool(std::string_view key, std::string_view subKey, bool value);
    bool SetString(std::string_view key, std::string_view subKey, std::string_view value);
    template <class T>
    bool SetList(std::string_view key, std::string_view subKey, const std::vector<T>& list);
    // Written in the map's order.
    template <class Map>
    bool SetDictionary(std::string_view key, std::string_view subKey, const Map& dictionary);
    // One integer read, one write of the sum (wrapping at 32 bits); returns the sum.
    int IncrementAndSetInt(std::string_view key, std::string_view subKey = {}, int defaultValue = 0,
                           int increment = 1);

    // Removes the stored key from its bucket (dirty only when it was there). Without a sub-key it
    // also deletes the preference entry under the bare key written before buckets existed, so the
    // value cannot come back through the fallback read. true when anything was removed.
    bool DeleteKey(std::string_view key, std::string_view subKey = {});
    // Deletes the preference entry under the bare key, if any, leaving the bucket alone.
    bool DeleteLegacyEntry(std::string_view key);
    // Every bucket empties, deletes its stored entry and is dirty; the pre-bucket entries of every
    // registered key are deleted too.
    void DeleteAll();

    // Writes every dirty bucket and commits the storage. When an encoding or the commit fails,
    // the failure is logged and returned, and the buckets not committed stay dirty, so the next
    // save writes them. With nothing dirty no entry is written (the storage still commits what
    // is pending).
    bool Save(std::string* error = nullptr);

    // Save points: a pause (or focus loss) and quit save; a resume does nothing. A failed quit
    // save is the run's last word on those changes: it is logged as lost and handed to
    // engine::Application::SetQuitFailure, naming the buckets that were not saved.
    void DoOnApplicationPause(bool pause);
    void DoOnApplicationQuit();

    // The bucket that registered the bare key, or null.
    BucketBase* GetBucketForKey(std::string_view paramKey) const;
    // The bucket stored under the bucket key, or null.
    BucketBase* GetBucketByBucketKey(std::string_view bucketKey) const;
    // Adds a bucket. A known bucket key is ignored (false) unless allowReplaceBucket, which drops
    // the old bucket and its keys. After Initialise the new bucket registers its keys and loads.
    bool AddBucket(std::unique_ptr<BucketBase> bucket, bool allowReplaceBucket = false);

    // Tooling: the buckets in creation order (the order of loading and saving), a bucket's keys
    // (sorted), the buckets found corrupt at the last load, and untyped access by key.
    std::vector<BucketBase*> GetBuckets() const;
    std::vector<std::string> GetRegisteredKeys(const BucketBase& bucket) const;
    const std::vector<CorruptBucket>& GetCorruptBuckets() const { return m_corruptBuckets; }
    std::optional<Utils::JsonValue> GetValue(std::string_view key, std::string_view subKey = {}) const;
    bool SetValue(std::string_view key, std::string_view subKey, Utils::JsonValue value);
    bool IsInitialised() const { return m_initialised; }

    // The key a value is stored under inside its bucket.
    static std::string StoredKey(std::string_view key, std::string_view subKey);

private:
    // Save; `quitting` only changes what the log says of a failure.
    bool SaveBuckets(bool quitting, std::string* error);
    void CreateBuckets();
    void CreateBucketDictionary();
    void LoadFromDisk();
    void LoadBucket(BucketBase& bucket);
    engine::PrefsStorage& storage() const;
    // The value for a read; null when absent or the key has no owner (hasOwner tells which).
    const Utils::JsonValue* Find(std::string_view key, std::string_view subKey, bool& hasOwner) const;
    bool Set(std::string_view key, std::string_view subKey, Utils::JsonValue value);
    bool SetHolder(std::string_view key, std::string_view subKey, const Utils::JsonValue& holder);
    static std::optional<Utils::JsonValue> ParseHolder(const std::string& text);

    std::shared_ptr<engine::PrefsStorage> m_storage; // null: engine::PlayerPrefs's storage
    IDelegate* m_delegate = nullptr;
    KeyBucketDict m_keyBucketDict;
    std::map<std::string, BucketBase*, std::less<>> m_storageKeyBucketDict;
    std::vector<std::unique_ptr<BucketBase>> m_buckets;
    std::vector<CorruptBucket> m_corruptBuckets;
    bool m_initialised = false;
};

template <class T>
std::vector<T> SaveDataManager::GetList(std::string_view key, std::string_view subKey) const
{
    const std::string text = GetString(key, subKey, "");
    if (text.empty())
    {
        return {};
    }
    std::optional<Utils::JsonValue> json = ParseHolder(text);
    ListSaveHolder<T> holder;
    if (!json || !ListSaveHolder<T>::FromJson(*json, holder))
    {
        return {};
    }
    return std::move(holder.savedList);
}

template <class K, class V>
std::map<K, V> SaveDataManager::GetDictionary(std::string_view key, std::string_view subKey) const
{
    std::map<K, V> result;
    const std::string text = GetString(key, subKey, "");
    if (text.empty())
    {
        return result;
    }
    if (std::optional<Utils::JsonValue> json = ParseHolder(text))
    {
        TemplateDictionary<K, V>::AddPairs(*json, result);
    }
    return result;
}

template <class T>
bool SaveDataManager::SetList(std::string_view key, std::string_view subKey, const std::vector<T>& list)
{
    ListSaveHolder<T> holder;
    holder.savedList = list;
    return SetHolder(key, subKey, holder.ToJson());
}

template <class Map>
bool SaveDataManager::SetDictionary(std::string_view key, std::string_view subKey, const Map& dictionary)
{
    TemplateDictionary<typename Map::key_type, typename Map::mapped_type> holder;
    for (const auto& [k, v] : dictionary)
    {
        holder.key.push_back(k);
        holder.value.push_back(v);
    }
    return SetHolder(key, subKey, holder.ToJson());
}

} // namespace VQCore::SaveData
