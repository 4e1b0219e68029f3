/*
 * Maps keys to the buckets that own them, holding plain pointers it never deletes, so a bucket's
 * entries must be removed before the bucket is destroyed.
 */
#include "services/store/KeyBucketDict.h"

#include "engine/core/Log.h"
#include "services/store/BucketBase.h"

#include <algorithm>

namespace VQCore::SaveData {

bool KeyBucketDict::Add(std::string_view key, BucketBase* bucket)
{
    // try_emplace leaves an existing entry alone, so the first owner stays and the pointer
    // comparison tells a harmless repeat from a conflict.
    const auto [it, added] = m_owners.try_emplace(std::string(key), bucket);
    if (added || it->second == bucket)
    {
        return true;
    }
    engine::Log::Error("Save data key \"" + std::string(key) + "\" is registered by bucket \"" +
                       bucket->GetBucketKey() + "\" but already belongs to bucket \"" +
                       it->second->GetBucketKey() + "\"; it stays with \"" + it->second->GetBucketKey() +
                       "\"");
    return false;
}

BucketBase* KeyBucketDict::Find(std::string_view key) const
{
    // The transparent hash and comparison allow the lookup without building a std::string.
    const auto it = m_owners.find(key);
    return it == m_owners.end() ? nullptr : it->second;
}

void KeyBucketDict::RemoveBucket(const BucketBase* bucket)
{
    std::erase_if(m_owners, [bucket](const auto& entry) { return entry.second == bucket; });
}

// Scans the whole map, as there is no index by bucket.
std::vector<std::string> KeyBucketDict::KeysOf(const BucketBase* bucket) const
{
    std::vector<std::string> keys;
    for (const auto& [key, owner] : m_owners)
    {
        if (owner == bucket)
        {
            keys.push_back(key);
        }
    }
    // The map is unordered, so sorting is what makes the result repeatable.
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::vector<std::string> KeyBucketDict::AllKeys() const
{
    std::vector<std::string> keys;
    keys.reserve(m_owners.size());
    for (const auto& entry : m_owners)
    {
        keys.push_back(entry.first);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace VQCore::SaveData
