/*
 * Holds a bucket's values in memory and moves them to and from one preference entry, encoded by
 * BucketDocument. SetValue, DeleteKey and DeleteAll change the table and set m_needsSaveToDisk,
 * which SaveToDisk checks before writing. LoadFromDisk replaces the table; if the entry can't be
 * decoded, it copies that entry to a spare key before a later save can overwrite it.
 */
#include "services/store/BucketBase.h"

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "services/store/BucketDocument.h"
#include "services/store/JsonSerializer.h"

#include <cmath>

namespace VQCore::SaveData {

using Utils::JsonSerializer;
using Utils::JsonValue;

// The pointer refers into m_data, so it must not be kept across a deletion or a load.
const JsonValue* BucketBase::FindValue(std::string_view key) const
{
    const auto it = m_data.find(key);
    return it == m_data.end() ? nullptr : &it->second;
}

JsonValue BucketBase::GetValue(std::string_view key, const JsonValue& defaultValue, bool& hasKey) const
{
    const JsonValue* value = FindValue(key);
    hasKey = value != nullptr;
    return hasKey ? *value : defaultValue;
}

bool BucketBase::SetValue(std::string_view key, JsonValue value)
{
    std::string reason;
    // Refusing the value here keeps one bad value from making the whole bucket impossible to
    // encode later.
    if (!JsonSerializer::IsSerializable(value, &reason))
    {
        engine::Log::Error("Save data: refused to store \"" + std::string(key) + "\" in bucket \"" +
                           GetBucketKey() + "\": " + reason + "; the previous value stays");
        return false;
    }
    const auto it = m_data.find(key);
    if (it != m_data.end())
    {
        it->second = std::move(value);
    }
    else
    {
        m_data.emplace(std::string(key), std::move(value));
    }
    // Set even when the new value equals the old one.
    m_needsSaveToDisk = true;
    return true;
}

bool BucketBase::DeleteKey(std::string_view key)
{
    const auto it = m_data.find(key);
    if (it == m_data.end())
    {
        return false;
    }
    m_data.erase(it);
    m_needsSaveToDisk = true;
    return true;
}

// Removes the corrupt copies along with the entry, so no old player data stays behind. The flag is
// set as well, so the next SaveToDisk writes an empty table.
void BucketBase::DeleteAll(engine::PrefsStorage& storage)
{
    m_data.clear();
    const std::string bucketKey = GetBucketKey();
    storage.DeleteKey(bucketKey);
    for (const std::string& copyKey : CorruptCopyKeys(bucketKey))
    {
        if (storage.HasKey(copyKey))
        {
            storage.DeleteKey(copyKey);
        }
    }
    m_needsSaveToDisk = true;
}

bool BucketBase::SaveToDisk(engine::PrefsStorage& storage, std::string* error)
{
    if (!m_needsSaveToDisk)
    {
        return true;
    }
    std::string reason;
    std::optional<std::string> text = BucketDocument::Encode(m_data, &reason);
    // Compression is optional: if it fails, the same table is written uncompressed. Only when both
    // encodings fail does the call return false, and the stored entry is then left as it was.
    if (!text)
    {
        engine::Log::Warning("Save data bucket \"" + GetBucketKey() + "\" could not be compressed (" +
                             reason + "); writing it uncompressed");
        text = BucketDocument::EncodeUncompressed(m_data, &reason);
    }
    if (!text)
    {
        if (error != nullptr)
        {
            *error = reason;
        }
        return false;
    }
    storage.SetString(GetBucketKey(), *text);
    return true;
}

bool BucketBase::LoadFromDisk(engine::PrefsStorage& storage)
{
    const std::string bucketKey = GetBucketKey();
    // Everything from an earlier load is reset first, so a second load can't mix old values or
    // errors with new ones.
    m_data.clear();
    m_loadError.clear();
    m_corruptCopyKey.clear();
    m_needsSaveToDisk = false;
    std::string reason;
    std::vector<std::string> notes;
    std::optional<JsonValue::Table> table = ReadStoredTable(storage, bucketKey, &notes, &reason);
    if (table)
    {
        m_data = std::move(*table);
        // Mended entries are only logged. The flag stays false, so the stored text keeps its
        // damage until a later change causes a save.
        for (const std::string& note : notes)
        {
            engine::Log::Warning("Save data bucket \"" + bucketKey + "\": " + note +
                                 "; the rest of the bucket loads");
        }
    }
    else
    {
        m_loadError = reason;
        // Must run while the damaged entry is still stored under the bucket's own key. The flag
        // set next lets the following save replace that entry.
        KeepCorruptEntry(storage);
        m_needsSaveToDisk = true;
        engine::Log::Error("Save data bucket \"" + bucketKey + "\" is corrupt (" + reason +
                           "); it starts empty and its stored entry is kept under \"" + m_corruptCopyKey +
                           "\"");
    }
    // Runs after a failed load too, and then works on an empty table.
    ProcessDataFromDisk();
    return table.has_value();
}

namespace {

// One typed preference entry, told apart by reading it with two different defaults (a read of
// another type gives the default).
struct StoredEntry
{
    enum class Kind
    {
        NONE,
        INT,
        FLOAT,
        TEXT,
    };
    Kind kind = Kind::NONE;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string text;

    static StoredEntry Read(const engine::PrefsStorage& storage, const std::string& key)
    {
        StoredEntry entry;
        if (!storage.HasKey(key))
        {
            return entry;
        }
        entry.text = storage.GetString(key, "");
        // A stored empty text returns "" for both defaults, while a number returns "" and then
        // "x". The second read is what separates the two.
        if (!entry.text.empty() || storage.GetString(key, "x").empty())
        {
            entry.kind = Kind::TEXT;
        }
        else if (const int value = storage.GetInt(key, 0); value == storage.GetInt(key, 1))
        {
            entry.kind = Kind::INT;
            entry.intValue = value;
        }
        else
        {
            entry.kind = Kind::FLOAT;
            entry.floatValue = storage.GetFloat(key, 0.0f);
        }
        return entry;
    }

    bool operator==(const StoredEntry& other) const
    {
        // NaN is unequal to itself, so without the isnan test a stored NaN would never match its
        // own copy and would take another copy key at each load.
        return kind == other.kind && intValue == other.intValue &&
               (floatValue == other.floatValue || (std::isnan(floatValue) && std::isnan(other.floatValue))) &&
               text == other.text;
    }

    void WriteTo(engine::PrefsStorage& storage, const std::string& key) const
    {
        switch (kind)
        {
        case Kind::INT:
            storage.SetInt(key, intValue);
            break;
        case Kind::FLOAT:
            storage.SetFloat(key, floatValue);
            break;
        // NONE also lands here and would be written as empty text.
        default:
            storage.SetString(key, text);
            break;
        }
    }
};

} // namespace

std::optional<JsonValue::Table> BucketBase::ReadStoredTable(const engine::PrefsStorage& storage,
                                                            const std::string& bucketKey,
                                                            std::vector<std::string>* notes,
                                                            std::string* error)
{
    const StoredEntry entry = StoredEntry::Read(storage, bucketKey);
    // Numbers are rejected before decoding. A missing entry goes on to the decoder as empty text.
    if (entry.kind == StoredEntry::Kind::INT || entry.kind == StoredEntry::Kind::FLOAT)
    {
        if (error != nullptr)
        {
            *error = entry.kind == StoredEntry::Kind::INT
                         ? "the stored entry is an integer (" + std::to_string(entry.intValue) + "), not text"
                         : "the stored entry is a float, not text";
        }
        return std::nullopt;
    }
    std::vector<std::string> mends;
    std::optional<JsonValue::Table> table = BucketDocument::DecodeMending(entry.text, mends, error);
    if (notes != nullptr)
    {
        // Notes are handed over even when decoding fails; LoadFromDisk logs them only on success.
        notes->insert(notes->end(), mends.begin(), mends.end());
    }
    return table;
}

void BucketBase::KeepCorruptEntry(engine::PrefsStorage& storage)
{
    // Use the first free copy (or one holding the same entry, when the same damage is seen at
    // every start); when all are taken the last one is overwritten. The copy keeps the entry's
    // own type.
    const StoredEntry entry = StoredEntry::Read(storage, GetBucketKey());
    const std::vector<std::string> keys = CorruptCopyKeys(GetBucketKey());
    // The list always has at least one key, so back() is valid. This choice stands only if the
    // loop finds no free or matching key.
    std::string chosen = keys.back();
    for (const std::string& key : keys)
    {
        if (!storage.HasKey(key) || StoredEntry::Read(storage, key) == entry)
        {
            chosen = key;
            break;
        }
    }
    // Skips the write when the chosen key already holds this entry.
    if (!(StoredEntry::Read(storage, chosen) == entry))
    {
        entry.WriteTo(storage, chosen);
    }
    m_corruptCopyKey = chosen;
}

// Lists the copy keys in the order they are filled. DeleteAll uses the same list, so lowering
// MAX_CORRUPT_COPIES would leave copies under the dropped numbers in storage.
std::vector<std::string> BucketBase::CorruptCopyKeys(const std::string& bucketKey)
{
    std::vector<std::string> keys;
    keys.push_back(bucketKey + CORRUPT_SUFFIX);
    // Numbering starts at 2 because the key without a number is the first copy; a limit of 3 gives
    // the plain key, ".2" and ".3".
    for (int i = 2; i <= MAX_CORRUPT_COPIES; ++i)
    {
        keys.push_back(bucketKey + CORRUPT_SUFFIX + "." + std::to_string(i));
    }
    return keys;
}

} // namespace VQCore::SaveData
