/*
 * Holds the save data in memory as buckets, routes each key to the bucket that owns it, and loads
 * and saves the buckets through a PrefsStorage. Initialise has to run first: it creates the
 * buckets, lets them register their keys and loads them; before that no key has an owner, so
 * getters give defaults and setters return false. Setters change buckets in memory, and changed
 * buckets are written together by Save, on pause and on quit. m_buckets owns the buckets, while
 * both dictionaries only point into it and must be kept in step.
 */
#include "services/store/SaveDataManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "services/store/BucketAnalytics.h"
#include "services/store/BucketAnalyticsProviderLocalStorage.h"
#include "services/store/BucketAttribution.h"
#include "services/store/BucketAudio.h"
#include "services/store/BucketCore.h"
#include "services/store/BucketDebug.h"
#include "services/store/BucketDevice.h"
#include "services/store/BucketGameCore.h"
#include "services/store/BucketHaptic.h"
#include "services/store/BucketUseStats.h"
#include "services/store/JsonSerializer.h"

#include <exception>
#include <limits>

namespace VQCore::SaveData {

using Utils::JsonSerializer;
using Utils::JsonValue;

namespace {

// Decimal text of a 64-bit integer: optional sign, digits, nothing else.
bool ParseLong(std::string_view text, std::int64_t& out)
{
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
    {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // Catches both empty text and a sign with nothing after it.
    if (text.empty())
    {
        return false;
    }
    std::uint64_t magnitude = 0;
    for (const char c : text)
    {
        if (c < '0' || c > '9')
        {
            return false;
        }
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying, because unsigned overflow would wrap unnoticed and turn a
        // too-long number into a small valid one.
        if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
        {
            return false;
        }
        magnitude = magnitude * 10 + digit;
    }
    // The negative range reaches one further than the positive one: -9223372036854775808 is
    // accepted, 9223372036854775808 is not.
    const std::uint64_t limit = negative
                                    ? std::uint64_t{1} << 63
                                    : static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (magnitude > limit)
    {
        return false;
    }
    // Negating while still unsigned avoids signed overflow for the lowest value: 0 minus 2 to the
    // power 63 wraps to the same bits, which convert to the minimum of int64.
    out = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

} // namespace

SaveDataManager::SaveDataManager() = default;

SaveDataManager::SaveDataManager(std::shared_ptr<engine::PrefsStorage> storage)
    : m_storage(std::move(storage))
{}

SaveDataManager::~SaveDataManager() = default;

// Looked up on each call: the storage given to the constructor, or the shared PlayerPrefs one when
// there is none.
engine::PrefsStorage& SaveDataManager::storage() const
{
    return m_storage ? *m_storage : engine::PlayerPrefs::storage();
}

void SaveDataManager::Initialise(IDelegate* del)
{
    if (m_initialised)
    {
        engine::Log::Warning("Save data store is already initialised; the second Initialise is ignored");
        return;
    }
    m_delegate = del;
    // Starts from nothing, so buckets added before this call are dropped. The dictionaries are
    // cleared along with m_buckets because their pointers die with it.
    m_buckets.clear();
    m_keyBucketDict.Clear();
    m_storageKeyBucketDict.clear();
    CreateBuckets();
    CreateBucketDictionary();
    LoadFromDisk();
    // Set last on purpose: while it is false, AddBucket neither registers keys nor loads, and the
    // two steps above do that once for all buckets.
    m_initialised = true;
}

// The order here is the order in which buckets register keys, load and save. Since a key keeps its
// first owner, an earlier bucket wins a contested key.
void SaveDataManager::CreateBuckets()
{
    AddBucket(std::make_unique<BucketDevice>());
    AddBucket(std::make_unique<BucketUseStats>());
    AddBucket(std::make_unique<BucketDebug>());
    AddBucket(std::make_unique<BucketGameCore>());
    AddBucket(std::make_unique<BucketCore>());
    AddBucket(std::make_unique<BucketAudio>());
    AddBucket(std::make_unique<BucketHaptic>());
    AddBucket(std::make_unique<BucketAnalyticsProviderLocalStorage>());
    AddBucket(std::make_unique<BucketAnalytics>());
    AddBucket(std::make_unique<BucketAttribution>());
    if (m_delegate != nullptr)
    {
        std::vector<std::unique_ptr<BucketBase>> bucketsToAdd;
        m_delegate->CreateProjectBuckets(bucketsToAdd);
        for (std::unique_ptr<BucketBase>& bucket : bucketsToAdd)
        {
            // Replacement is off, so a project bucket whose bucket key is already taken is dropped
            // with a warning and the built-in one stays.
            AddBucket(std::move(bucket), false);
        }
    }
}

void SaveDataManager::CreateBucketDictionary()
{
    for (const std::unique_ptr<BucketBase>& bucket : m_buckets)
    {
        bucket->AddKeys(m_keyBucketDict);
    }
}

// Each pass finishes for all buckets before the next one starts. The transfer and removal hooks
// get the whole manager, so they must find every bucket loaded, and no old key is removed until
// all transfers are done.
void SaveDataManager::LoadFromDisk()
{
    m_corruptBuckets.clear();
    for (const std::unique_ptr<BucketBase>& bucket : m_buckets)
    {
        LoadBucket(*bucket);
    }
    for (const std::unique_ptr<BucketBase>& bucket : m_buckets)
    {
        bucket->TransferAnyKeysToAnotherBucket(*this);
    }
    for (const std::unique_ptr<BucketBase>& bucket : m_buckets)
    {
        bucket->RemoveAnyOldKeys(*this);
    }
}

// A bucket that fails to load is recorded in m_corruptBuckets and the others still load. The two
// failures differ: unreadable content is recorded with the key of its corrupt copy, a storage
// exception with an empty one.
void SaveDataManager::LoadBucket(BucketBase& bucket)
{
    try
    {
        if (!bucket.LoadFromDisk(storage()))
        {
            m_corruptBuckets.push_back(
                {bucket.GetBucketKey(), bucket.GetLoadError(), bucket.GetCorruptCopyKey()});
        }
    } catch (const std::exception& e)
    {
        // The storage itself failed: nothing was read, so nothing may be overwritten as if corrupt.
        engine::Log::Error("Save data bucket \"" + bucket.GetBucketKey() +
                           "\" could not be read from the storage (" + e.what() + "); it starts empty");
        m_corruptBuckets.push_back({bucket.GetBucketKey(), std::string("storage error: ") + e.what(), ""});
    }
}

// Joins the two parts with no separator: key "lives" and sub-key "7" give "lives7".
std::string SaveDataManager::StoredKey(std::string_view key, std::string_view subKey)
{
    std::string stored;
    stored.reserve(key.size() + subKey.size());
    stored += key;
    stored += subKey;
    return stored;
}

// The owner is looked up by the bare key, since sub-keys are not registered, and the value by the
// joined key. hasOwner lets callers tell an unregistered key from a registered one that has no
// value yet, as both return null.
const JsonValue* SaveDataManager::Find(std::string_view key, std::string_view subKey, bool& hasOwner) const
{
    const BucketBase* bucket = m_keyBucketDict.Find(key);
    hasOwner = bucket != nullptr;
    if (bucket == nullptr)
    {
        return nullptr;
    }
    if (subKey.empty())
    {
        return bucket->FindValue(key);
    }
    return bucket->FindValue(StoredKey(key, subKey));
}

// An unregistered key gives the default without touching the storage. A registered key with no
// value falls back to the storage's own entry under the bare key, and a value of another kind,
// even a 64-bit integer, gives the default.
int SaveDataManager::GetInt(std::string_view key, std::string_view subKey, int defaultValue) const
{
    bool hasOwner = false;
    const JsonValue* value = Find(key, subKey, hasOwner);
    if (!hasOwner)
    {
        return defaultValue;
    }
    if (value == nullptr)
    {
        return storage().GetInt(std::string(key), defaultValue);
    }
    const std::int32_t* number = value->TryGet<std::int32_t>();
    return number != nullptr ? *number : defaultValue;
}

// Reads the decimal text that SetLong stores. Unlike GetInt it has no fallback to the storage, so
// hasOwner isn't needed. Missing or non-string values give the default, but text that doesn't
// parse gives 0.
std::int64_t SaveDataManager::GetLong(std::string_view key, std::string_view subKey,
                                      std::int64_t defaultValue) const
{
    bool hasOwner = false;
    const JsonValue* value = Find(key, subKey, hasOwner);
    const std::string* text = value != nullptr ? value->TryGet<std::string>() : nullptr;
    if (text == nullptr)
    {
        return defaultValue;
    }
    std::int64_t result = 0;
    return ParseLong(*text, result) ? result : 0;
}

float SaveDataManager::GetFloat(std::string_view key, std::string_view subKey, float defaultValue) const
{
    bool hasOwner = false;
    const JsonValue* value = Find(key, subKey, hasOwner);
    if (!hasOwner)
    {
        return defaultValue;
    }
    if (value == nullptr)
    {
        return storage().GetFloat(std::string(key), defaultValue);
    }
    // Integers are accepted too, because a whole float such as 100 is written without a point and
    // its text no longer shows that it was a float.
    float result = defaultValue;
    return value->ToFloat(result) ? result : defaultValue;
}

// Booleans are stored as the integers 1 and 0. Only 1 counts as true, so a stored 2 reads as
// false.
bool SaveDataManager::GetBool(std::string_view key, std::string_view subKey, bool defaultValue) const
{
    return GetInt(key, subKey, defaultValue ? 1 : 0) == 1;
}

std::string SaveDataManager::GetString(std::string_view key, std::string_view subKey,
                                       std::string_view defaultValue) const
{
    bool hasOwner = false;
    const JsonValue* value = Find(key, subKey, hasOwner);
    if (!hasOwner)
    {
        return std::string(defaultValue);
    }
    if (value == nullptr)
    {
        return storage().GetString(std::string(key), std::string(defaultValue));
    }
    // Other kinds are not converted to text; a stored number gives the default.
    const std::string* text = value->TryGet<std::string>();
    return text != nullptr ? *text : std::string(defaultValue);
}

// Every setter ends up here. A key without an owner is refused silently, so the return value is
// the caller's only sign that nothing was stored.
bool SaveDataManager::Set(std::string_view key, std::string_view subKey, JsonValue value)
{
    BucketBase* bucket = m_keyBucketDict.Find(key);
    if (bucket == nullptr)
    {
        return false;
    }
    if (subKey.empty())
    {
        return bucket->SetValue(key, std::move(value));
    }
    return bucket->SetValue(StoredKey(key, subKey), std::move(value));
}

bool SaveDataManager::SetInt(std::string_view key, std::string_view subKey, int value)
{
    return Set(key, subKey, JsonValue(static_cast<std::int32_t>(value)));
}

// Stored as text, not as a 64-bit number: 5000000000 becomes the string "5000000000", which is the
// only form GetLong reads.
bool SaveDataManager::SetLong(std::string_view key, std::string_view subKey, std::int64_t value)
{
    return Set(key, subKey, JsonValue(std::to_string(value)));
}

bool SaveDataManager::SetFloat(std::string_view key, std::string_view subKey, float value)
{
    return Set(key, subKey, JsonValue(value));
}

bool SaveDataManager::SetBool(std::string_view key, std::string_view subKey, bool value)
{
    return SetInt(key, subKey, value ? 1 : 0);
}

bool SaveDataManager::SetString(std::string_view key, std::string_view subKey, std::string_view value)
{
    return Set(key, subKey, JsonValue(value));
}

// Stores a whole record as one string value, so its JSON is escaped again when the bucket is
// written. The owner is checked first to avoid serializing for a key that can't be stored.
bool SaveDataManager::SetHolder(std::string_view key, std::string_view subKey, const JsonValue& holder)
{
    if (m_keyBucketDict.Find(key) == nullptr)
    {
        return false;
    }
    std::string reason;
    // Serialized in full before Set is called, so a record that can't be written never replaces
    // the old value.
    std::optional<std::string> text = JsonSerializer::Serialize(holder, &reason);
    if (!text)
    {
        engine::Log::Error("Save data: \"" + StoredKey(key, subKey) + "\" was not written: " + reason +
                           "; the previous value stays");
        return false;
    }
    return Set(key, subKey, JsonValue(std::move(*text)));
}

std::optional<JsonValue> SaveDataManager::ParseHolder(const std::string& text)
{
    return JsonSerializer::Deserialize(text);
}

// Wraps on overflow: 2147483647 plus 1 gives -2147483648. The result of SetInt is not checked, so
// for an unregistered key the default plus the increment is returned although nothing is stored.
int SaveDataManager::IncrementAndSetInt(std::string_view key, std::string_view subKey, int defaultValue,
                                        int increment)
{
    const int current = GetInt(key, subKey, defaultValue);
    // Unsigned arithmetic wraps; the conversion back is modular in C++20.
    const int sum =
        static_cast<int>(static_cast<std::uint32_t>(current) + static_cast<std::uint32_t>(increment));
    SetInt(key, subKey, sum);
    return sum;
}

bool SaveDataManager::DeleteKey(std::string_view key, std::string_view subKey)
{
    BucketBase* bucket = m_keyBucketDict.Find(key);
    if (bucket == nullptr)
    {
        return false;
    }
    if (!subKey.empty())
    {
        // With a sub-key only the bucket's value goes; the storage's entry under the bare key
        // stays.
        return bucket->DeleteKey(StoredKey(key, subKey));
    }
    const bool removed = bucket->DeleteKey(key);
    // The storage's own entry must go as well, or GetInt, GetFloat and GetString would fall back
    // to it and the deleted value would reappear. It is kept as a separate statement because ||
    // would skip it whenever the bucket had a value.
    const bool removedLegacy = DeleteLegacyEntry(key);
    return removed || removedLegacy;
}

bool SaveDataManager::DeleteLegacyEntry(std::string_view key)
{
    // Only registered keys: a bare key is never a bucket key, so no bucket document goes with it.
    if (m_keyBucketDict.Find(key) == nullptr)
    {
        return false;
    }
    engine::PrefsStorage& prefs = storage();
    const std::string bareKey(key);
    // Checked first so that the result says whether there was anything to remove.
    if (!prefs.HasKey(bareKey))
    {
        return false;
    }
    prefs.DeleteKey(bareKey);
    return true;
}

// Clears the buckets and then the bare entries that getters fall back to. Keys stay registered, so
// new values can be set straight away.
void SaveDataManager::DeleteAll()
{
    engine::PrefsStorage& prefs = storage();
    for (const std::unique_ptr<BucketBase>& bucket : m_buckets)
    {
        bucket->DeleteAll(prefs);
    }
    for (const std::string& key : m_keyBucketDict.AllKeys())
    {
        DeleteLegacyEntry(key);
    }
}

bool SaveDataManager::Save(std::string* error)
{
    return SaveBuckets(false, error);
}

// Works in two phases: every changed bucket is written to the storage, then a single commit covers
// them all. One failing bucket doesn't stop the others. Quitting affects only the wording of the
// log.
bool SaveDataManager::SaveBuckets(bool quitting, std::string* error)
{
    engine::PrefsStorage& prefs = storage();
    // Buckets written but not yet committed; they are marked as saved only after the commit
    // succeeds.
    std::vector<BucketBase*> written;
    std::string failures;
    const auto addFailure = [&failures, quitting](const std::string& bucketKey, const std::string& reason) {
        engine::Log::Error("Save data bucket \"" + bucketKey + "\" could not be written (" + reason + "); " +
                           (quitting ? "the program is quitting, so its changes since the last save are lost"
                                     : "it stays changed and is written at the next save"));
        // Collects all failures in one line, such as "a: reason; b: reason".
        failures += (failures.empty() ? "" : "; ") + bucketKey + ": " + reason;
    };
    for (const std::unique_ptr<BucketBase>& bucket : m_buckets)
    {
        if (!bucket->NeedsSaveToDisk())
        {
            continue;
        }
        std::string reason;
        // Exceptions are caught per bucket so that the remaining ones still get their turn.
        try
        {
            if (bucket->SaveToDisk(prefs, &reason))
            {
                written.push_back(bucket.get());
            }
            else
            {
                addFailure(bucket->GetBucketKey(), reason);
            }
        } catch (const std::exception& e)
        {
            addFailure(bucket->GetBucketKey(), e.what());
        }
    }
    std::string commitError;
    bool committed = false;
    try
    {
        // Runs even when no bucket was written, because DeleteLegacyEntry changes the storage
        // without marking any bucket.
        committed = prefs.Save(&commitError);
    } catch (const std::exception& e)
    {
        commitError = e.what();
    }
    // Returning here leaves every bucket marked as changed, so the next save writes them again.
    // The error names only the commit; failures of single buckets are already in the log.
    if (!committed)
    {
        engine::Log::Error("Save data could not be committed to the storage (" + commitError + "); " +
                           (quitting
                                ? "the program is quitting, so the changes of " +
                                      std::to_string(written.size()) + " buckets since the last save are lost"
                                : std::to_string(written.size()) +
                                      " changed buckets stay changed and are written at the next save"));
        if (error != nullptr)
        {
            *error = "commit failed: " + commitError;
        }
        return false;
    }
    // Buckets that failed are not in this list and so stay changed, even though the commit went
    // through.
    for (BucketBase* bucket : written)
    {
        bucket->MarkSavedToDisk();
    }
    if (!failures.empty())
    {
        if (error != nullptr)
        {
            *error = failures;
        }
        return false;
    }
    return true;
}

// Mobile systems may end a paused app without a quit call, so pausing is a save point. Resuming
// does nothing.
void SaveDataManager::DoOnApplicationPause(bool pause)
{
    if (pause)
    {
        Save();
    }
}

void SaveDataManager::DoOnApplicationQuit()
{
    // The last save point of the run: nothing retries it, so a failure is the program's to report.
    std::vector<std::string> changed;
    // Collected before saving, because SaveBuckets marks the buckets it commits as saved.
    for (const std::unique_ptr<BucketBase>& bucket : m_buckets)
    {
        if (bucket->NeedsSaveToDisk())
            changed.push_back(bucket->GetBucketKey());
    }
    std::string error;
    if (SaveBuckets(true, &error))
        return;
    std::string names;
    for (const std::string& name : changed)
        names += (names.empty() ? "" : ", ") + name;
    engine::Application::SetQuitFailure("the final save failed (" + error +
                                        "); the changes since the last save (" + names + ") were not saved");
}

BucketBase* SaveDataManager::GetBucketForKey(std::string_view paramKey) const
{
    return m_keyBucketDict.Find(paramKey);
}

// Looks up by the bucket's own key, not by a key stored in it. AddBucket fills this dictionary, so
// it works before any keys are registered.
BucketBase* SaveDataManager::GetBucketByBucketKey(std::string_view bucketKey) const
{
    const auto it = m_storageKeyBucketDict.find(bucketKey);
    return it == m_storageKeyBucketDict.end() ? nullptr : it->second;
}

bool SaveDataManager::AddBucket(std::unique_ptr<BucketBase> bucket, bool allowReplaceBucket)
{
    if (bucket == nullptr)
    {
        return false;
    }
    // Copied now because the key is still needed after the bucket has been moved into m_buckets.
    const std::string bucketKey = bucket->GetBucketKey();
    const auto known = m_storageKeyBucketDict.find(bucketKey);
    if (known != m_storageKeyBucketDict.end())
    {
        if (!allowReplaceBucket)
        {
            engine::Log::Warning("Save data bucket key \"" + bucketKey +
                                 "\" is used by two buckets; the second is ignored");
            return false;
        }
        const BucketBase* old = known->second;
        // The key entries have to go before the erase below destroys the bucket, or they would
        // point at freed memory. The old bucket is not saved first, so its unsaved changes are
        // lost.
        m_keyBucketDict.RemoveBucket(old);
        std::erase_if(m_buckets, [old](const std::unique_ptr<BucketBase>& b) { return b.get() == old; });
        m_storageKeyBucketDict.erase(known);
    }
    BucketBase* added = bucket.get();
    m_buckets.push_back(std::move(bucket));
    m_storageKeyBucketDict.emplace(bucketKey, added);
    // After Initialise nothing else would register or load the new bucket, so it happens here. The
    // transfer and old-key hooks are not run for it.
    if (m_initialised)
    {
        added->AddKeys(m_keyBucketDict);
        LoadBucket(*added);
    }
    return true;
}

// The manager still owns the buckets; a pointer is valid only until its bucket is replaced or the
// manager is destroyed.
std::vector<BucketBase*> SaveDataManager::GetBuckets() const
{
    std::vector<BucketBase*> buckets;
    buckets.reserve(m_buckets.size());
    for (const std::unique_ptr<BucketBase>& bucket : m_buckets)
    {
        buckets.push_back(bucket.get());
    }
    return buckets;
}

std::vector<std::string> SaveDataManager::GetRegisteredKeys(const BucketBase& bucket) const
{
    return m_keyBucketDict.KeysOf(&bucket);
}

// Returns a copy of the value in its stored kind. There is no fallback to the storage, and an
// unregistered key looks the same as one without a value.
std::optional<JsonValue> SaveDataManager::GetValue(std::string_view key, std::string_view subKey) const
{
    bool hasOwner = false;
    const JsonValue* value = Find(key, subKey, hasOwner);
    if (value == nullptr)
    {
        return std::nullopt;
    }
    return *value;
}

// Stores the value in whatever kind it has, so it must match what the typed getter expects: a
// 64-bit integer set here makes GetLong return its default, as that reads only text.
bool SaveDataManager::SetValue(std::string_view key, std::string_view subKey, JsonValue value)
{
    return Set(key, subKey, std::move(value));
}

} // namespace VQCore::SaveData
