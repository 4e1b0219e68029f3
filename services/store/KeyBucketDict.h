#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace VQCore::SaveData {

class BucketBase;

// Which bucket owns each registered key (bare keys, without sub-key). A key keeps its first
// owner: registering it again from another bucket is a programming error that is logged and
// otherwise ignored, so no bucket can take over another's values.
class KeyBucketDict
{
public:
    // false (and a log line naming both buckets) when the key already has another owner.
    bool Add(std::string_view key, BucketBase* bucket);
    // The owner, or null for a key no bucket registered.
    BucketBase* Find(std::string_view key) const;
    // Forgets every key of the bucket (used when a bucket is replaced).
    void RemoveBucket(const BucketBase* bucket);
    // The bucket's keys, sorted.
    std::vector<std::string> KeysOf(const BucketBase* bucket) const;
    // Every registered key, sorted.
    std::vector<std::string> AllKeys() const;
    size_t size() const { return m_owners.size(); }
    void Clear() { m_owners.clear(); }

private:
    struct Hash
    {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, BucketBase*, Hash, std::equal_to<>> m_owners;
};

} // namespace VQCore::SaveData
