#pragma once

#include "engine/platform/PlayerPrefs.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

// Preference entries held in memory, with the changes since the last successful save tracked per key.
// On its own Save always succeeds (unless a save hook fails it); a durable storage derives from it and
// makes the changes permanent in Commit.
class MemoryPrefs : public PrefsStorage
{
public:
    MemoryPrefs() = default;
    MemoryPrefs(const MemoryPrefs&) = delete;
    MemoryPrefs& operator=(const MemoryPrefs&) = delete;

    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue) const override;
    float GetFloat(const std::string& key, float defaultValue) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;

    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

    bool Save(std::string* error) final;
    bool SetSaveHook(PrefsSaveHook* hook) override;

    // Every key present, sorted bytewise.
    std::vector<std::string> Keys() const;
    // True when something was changed since the last successful save.
    bool HasPendingChanges() const { return m_clearAll || !m_dirty.empty(); }

protected:
    using Value = std::variant<int, float, std::string>;

    // One row of a Save: the key's new value, or nullptr when the key is deleted.
    struct RowChange
    {
        const std::string* key = nullptr;
        const Value* value = nullptr;
    };
    // What one Save must make durable: first (if clearAll) every stored row goes, then the rows.
    struct PendingSave
    {
        bool clearAll = false;
        std::vector<RowChange> rows;
    };

    // Makes one save durable, all or nothing. Implementations call BeforeWrite before each row write
    // (the clear-all counts as one) and BeforeCommit before committing, and fail if either does.
    virtual bool Commit(const PendingSave& save, std::string* error);

    bool BeforeWrite(int index, std::string* error);
    bool BeforeCommit(std::string* error);

    // Puts a stored entry in place while loading, without marking it as a change.
    void LoadEntry(std::string key, Value value);

private:
    struct Slot
    {
        std::optional<Value> value; // empty: deleted, waiting for the save that removes the row
        bool dirty = false;
    };
    using Map = std::unordered_map<std::string, Slot>;

    const Value* Find(const std::string& key) const;
    void Set(const std::string& key, Value value);

    Map m_entries;
    // Changed keys in the order of their first change; pointers into m_entries, whose nodes stay put.
    std::vector<Map::value_type*> m_dirty;
    bool m_clearAll = false;
    PrefsSaveHook* m_hook = nullptr;
};

} // namespace engine
