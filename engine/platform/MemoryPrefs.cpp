/*
 * Keeps preferences in a hash map and remembers which ones changed, so a save hands over just the
 * differences. Setters and DeleteKey change the slot at once and queue its address in m_dirty.
 * Save turns that queue into rows for Commit, and clears the pending state only when Commit
 * succeeds. Reads go through Find, which hides deleted slots that still wait for a save.
 */
#include "engine/platform/MemoryPrefs.h"

#include <algorithm>

namespace engine {

const MemoryPrefs::Value* MemoryPrefs::Find(const std::string& key) const
{
    auto it = m_entries.find(key);
    if (it == m_entries.end() || !it->second.value)
    {
        return nullptr;
    }
    return &*it->second.value;
}

bool MemoryPrefs::HasKey(const std::string& key) const
{
    return Find(key) != nullptr;
}

int MemoryPrefs::GetInt(const std::string& key, int defaultValue) const
{
    const Value* value = Find(key);
    // A stored value of another type is not converted: after SetInt("a", 3), GetFloat("a", 1.0f)
    // gives 1.0f.
    const int* typed = value ? std::get_if<int>(value) : nullptr;
    return typed ? *typed : defaultValue;
}

float MemoryPrefs::GetFloat(const std::string& key, float defaultValue) const
{
    const Value* value = Find(key);
    const float* typed = value ? std::get_if<float>(value) : nullptr;
    return typed ? *typed : defaultValue;
}

std::string MemoryPrefs::GetString(const std::string& key, const std::string& defaultValue) const
{
    const Value* value = Find(key);
    const std::string* typed = value ? std::get_if<std::string>(value) : nullptr;
    return typed ? *typed : defaultValue;
}

void MemoryPrefs::Set(const std::string& key, Value value)
{
    auto [it, inserted] = m_entries.try_emplace(key);
    it->second.value = std::move(value);
    // The flag keeps each entry in m_dirty once however often it changes. Save relies on this,
    // since a second pointer to an erased entry would dangle.
    if (!it->second.dirty)
    {
        it->second.dirty = true;
        m_dirty.push_back(&*it);
    }
}

void MemoryPrefs::SetInt(const std::string& key, int value)
{
    Set(key, value);
}

void MemoryPrefs::SetFloat(const std::string& key, float value)
{
    Set(key, value);
}

void MemoryPrefs::SetString(const std::string& key, const std::string& value)
{
    Set(key, value);
}

void MemoryPrefs::DeleteKey(const std::string& key)
{
    auto it = m_entries.find(key);
    if (it == m_entries.end() || !it->second.value)
    {
        return;
    }
    // The slot must outlive the deletion: m_dirty points at it, and its key tells Save which row
    // to remove.
    it->second.value.reset();
    if (!it->second.dirty)
    {
        it->second.dirty = true;
        m_dirty.push_back(&*it);
    }
}

void MemoryPrefs::DeleteAll()
{
    m_entries.clear();
    // These pointers refer to the entries just destroyed, so they have to go too; m_clearAll now
    // stands for every earlier change.
    m_dirty.clear();
    m_clearAll = true;
}

bool MemoryPrefs::Save(std::string* error)
{
    PendingSave save;
    save.clearAll = m_clearAll;
    save.rows.reserve(m_dirty.size());
    for (Map::value_type* entry : m_dirty)
    {
        const Value* value = entry->second.value ? &*entry->second.value : nullptr;
        // After a clear-all there is no row left to delete.
        if (value || !m_clearAll)
        {
            // The row borrows the key and value from the map, so it is valid only while the
            // entries are untouched.
            save.rows.push_back({&entry->first, value});
        }
    }

    std::string reason;
    if (!Commit(save, &reason))
    {
        if (error)
        {
            *error = std::move(reason);
        }
        return false;
    }

    // Reached only after a successful Commit. Keys deleted after a clear-all sent no row but are
    // still erased here.
    for (Map::value_type* entry : m_dirty)
    {
        entry->second.dirty = false;
        if (!entry->second.value)
        {
            // Erases by iterator because entry->first lives inside the node being destroyed.
            m_entries.erase(m_entries.find(entry->first));
        }
    }
    m_dirty.clear();
    m_clearAll = false;
    return true;
}

bool MemoryPrefs::Commit(const PendingSave& save, std::string* error)
{
    // A clear-all with two rows gives the hook indexes 1, 2 and 3; without the clear-all, the rows
    // are 1 and 2.
    int index = 0;
    if (save.clearAll && !BeforeWrite(++index, error))
    {
        return false;
    }
    for (size_t i = 0; i < save.rows.size(); ++i)
    {
        if (!BeforeWrite(++index, error))
        {
            return false;
        }
    }
    return BeforeCommit(error);
}

bool MemoryPrefs::SetSaveHook(PrefsSaveHook* hook)
{
    m_hook = hook;
    return true;
}

bool MemoryPrefs::BeforeWrite(int index, std::string* error)
{
    return !m_hook || m_hook->BeforeWrite(index, error);
}

bool MemoryPrefs::BeforeCommit(std::string* error)
{
    return !m_hook || m_hook->BeforeCommit(error);
}

void MemoryPrefs::LoadEntry(std::string key, Value value)
{
    m_entries[std::move(key)].value = std::move(value);
}

std::vector<std::string> MemoryPrefs::Keys() const
{
    std::vector<std::string> keys;
    keys.reserve(m_entries.size());
    for (const auto& [key, slot] : m_entries)
    {
        if (slot.value)
        {
            keys.push_back(key);
        }
    }
    // The map's iteration order is unspecified, so sorting makes the result repeatable.
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace engine
