#pragma once

#include "engine/platform/PlayerPrefs.h"

#include <memory>
#include <string>

namespace engine {

// Wraps a storage and makes chosen steps of its saves fail, so callers' failure paths can be tested.
// A failed save is failed by the wrapped storage itself (its transaction rolls back, its changes stay
// pending), exactly as a real write or commit error would be.
class FaultyPrefs final : public PrefsStorage, private PrefsSaveHook
{
public:
    // Throws std::invalid_argument when the storage cannot report its save steps.
    explicit FaultyPrefs(std::shared_ptr<PrefsStorage> inner);
    ~FaultyPrefs() override;
    FaultyPrefs(const FaultyPrefs&) = delete;
    FaultyPrefs& operator=(const FaultyPrefs&) = delete;

    // The k-th row write (from 1) of the next Save fails. The next Save disarms it either way.
    void FailWriteAt(int k);
    // The commit of the next Save fails, after all its row writes went through.
    void FailNextCommit();

    int saveCount() const { return m_saves; }
    int failedSaveCount() const { return m_failedSaves; }
    // Row writes the last Save attempted, the failing one included.
    int lastSaveWriteCount() const { return m_lastWrites; }
    PrefsStorage& inner() { return *m_inner; }

    bool HasKey(const std::string& key) const override { return m_inner->HasKey(key); }
    int GetInt(const std::string& key, int defaultValue) const override
    {
        return m_inner->GetInt(key, defaultValue);
    }
    float GetFloat(const std::string& key, float defaultValue) const override
    {
        return m_inner->GetFloat(key, defaultValue);
    }
    std::string GetString(const std::string& key, const std::string& defaultValue) const override
    {
        return m_inner->GetString(key, defaultValue);
    }
    void SetInt(const std::string& key, int value) override { m_inner->SetInt(key, value); }
    void SetFloat(const std::string& key, float value) override { m_inner->SetFloat(key, value); }
    void SetString(const std::string& key, const std::string& value) override
    {
        m_inner->SetString(key, value);
    }
    void DeleteKey(const std::string& key) override { m_inner->DeleteKey(key); }
    void DeleteAll() override { m_inner->DeleteAll(); }
    bool Save(std::string* error) override;

private:
    bool BeforeWrite(int index, std::string* error) override;
    bool BeforeCommit(std::string* error) override;

    std::shared_ptr<PrefsStorage> m_inner;
    int m_failWriteAt = 0; // 0: no write fails
    bool m_failCommit = false;
    int m_saves = 0;
    int m_failedSaves = 0;
    int m_lastWrites = 0;
};

} // namespace engine
