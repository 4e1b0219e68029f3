#pragma once

#include "engine/platform/PlayerPrefs.h"

#include <map>
#include <memory>
#include <string>
#include <variant>

namespace store_test {

// A preference storage that keeps committed entries apart from pending ones, counts writes and
// can be told to fail its commits, so tests can see exactly what a save made durable.
class TestPrefs : public engine::PrefsStorage
{
public:
    using Value = std::variant<int, float, std::string>;

    bool HasKey(const std::string& key) const override { return m_live.count(key) != 0; }
    int GetInt(const std::string& key, int defaultValue) const override
    {
        return Get<int>(key, defaultValue);
    }
    float GetFloat(const std::string& key, float defaultValue) const override
    {
        return Get<float>(key, defaultValue);
    }
    std::string GetString(const std::string& key, const std::string& defaultValue) const override
    {
        return Get<std::string>(key, defaultValue);
    }

    void SetInt(const std::string& key, int value) override { Write(key, value); }
    void SetFloat(const std::string& key, float value) override { Write(key, value); }
    void SetString(const std::string& key, const std::string& value) override { Write(key, value); }
    void DeleteKey(const std::string& key) override
    {
        ++m_writes;
        m_live.erase(key);
    }
    void DeleteAll() override
    {
        ++m_writes;
        m_live.clear();
    }

    bool Save(std::string* error) override
    {
        ++m_saves;
        if (m_failCommits > 0)
        {
            --m_failCommits;
            if (error != nullptr)
            {
                *error = "disk full";
            }
            return false;
        }
        m_committed = m_live;
        return true;
    }

    // What a new process would find: the committed entries only.
    std::shared_ptr<TestPrefs> Reopen() const
    {
        auto reopened = std::make_shared<TestPrefs>();
        reopened->m_live = m_committed;
        reopened->m_committed = m_committed;
        return reopened;
    }

    void FailCommits(int count) { m_failCommits = count; }
    int writes() const { return m_writes; }
    int saves() const { return m_saves; }
    const std::map<std::string, Value>& committed() const { return m_committed; }
    // Puts an entry in place as if an earlier run had committed it.
    void Preset(const std::string& key, Value value)
    {
        m_live[key] = value;
        m_committed[key] = std::move(value);
    }

private:
    template <class T> T Get(const std::string& key, const T& defaultValue) const
    {
        const auto it = m_live.find(key);
        if (it == m_live.end())
        {
            return defaultValue;
        }
        const T* value = std::get_if<T>(&it->second);
        return value != nullptr ? *value : defaultValue;
    }
    void Write(const std::string& key, Value value)
    {
        ++m_writes;
        m_live[key] = std::move(value);
    }

    std::map<std::string, Value> m_live;
    std::map<std::string, Value> m_committed;
    int m_writes = 0;
    int m_saves = 0;
    int m_failCommits = 0;
};

} // namespace store_test
