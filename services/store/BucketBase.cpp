#include "services/store/BucketBase.h"

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "services/store/BucketDocument.h"
#include "services/store/JsonSerializer.h"

namespace VQCore::SaveData {

using Utils::JsonSerializer;
using Utils::JsonValue;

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
    m_data.clear();
    m_loadError.clear();
    m_corruptCopyKey.clear();
    m_needsSaveToDisk = false;
    const std::string text = storage.GetString(bucketKey, "");
    std::string reason;
    std::optional<JsonValue::Table> table = BucketDocument::Decode(text, &reason);
    if (table)
    {
        m_data = std::move(*table);
    }
    else
    {
        m_loadError = reason;
        KeepCorruptText(storage, text);
        m_needsSaveToDisk = true;
        engine::Log::Error("Save data bucket \"" + bucketKey + "\" is corrupt (" + reason +
                           "); it starts empty and its stored text is kept under \"" + m_corruptCopyKey +
                           "\"");
    }
    ProcessDataFromDisk();
    return table.has_value();
}

void BucketBase::KeepCorruptText(engine::PrefsStorage& storage, const std::string& text)
{
    // Use the first free copy (or one holding the same text, when the same damage is seen at
    // every start); when all are taken the last one is overwritten.
    const std::vector<std::string> keys = CorruptCopyKeys(GetBucketKey());
    std::string chosen = keys.back();
    for (const std::string& key : keys)
    {
        if (!storage.HasKey(key) || storage.GetString(key, "") == text)
        {
            chosen = key;
            break;
        }
    }
    if (storage.GetString(chosen, "") != text || !storage.HasKey(chosen))
    {
        storage.SetString(chosen, text);
    }
    m_corruptCopyKey = chosen;
}

std::vector<std::string> BucketBase::CorruptCopyKeys(const std::string& bucketKey)
{
    std::vector<std::string> keys;
    keys.push_back(bucketKey + CORRUPT_SUFFIX);
    for (int i = 2; i <= MAX_CORRUPT_COPIES; ++i)
    {
        keys.push_back(bucketKey + CORRUPT_SUFFIX + "." + std::to_string(i));
    }
    return keys;
}

} // namespace VQCore::SaveData
