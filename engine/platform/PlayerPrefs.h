#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

// Opening or using a preference storage failed in a way the caller must hear about
// (a locked data dir, an unreadable database).
class PrefsError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Sees the steps of each Save of a storage so a test wrapper can make one of them fail. A false return
// fails that Save as a whole: nothing of it is committed and every change stays pending.
class PrefsSaveHook
{
public:
    virtual ~PrefsSaveHook() = default;

    // Before each row write of a Save; index counts from 1 within that Save.
    virtual bool BeforeWrite(int index, std::string* error) = 0;
    // After the last row write, before the commit (also for a Save with nothing pending).
    virtual bool BeforeCommit(std::string* error) = 0;
};

// One preference storage: typed entries (int, float, string) under string keys. Writes stay in
// memory until Save(), which makes all of them durable in one atomic step.
class PrefsStorage
{
public:
    virtual ~PrefsStorage() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    // The default also when the entry holds another type.
    virtual int GetInt(const std::string& key, int defaultValue) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;

    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;

    // Commits every change since the last successful save. On failure returns false, fills error,
    // and keeps the changes pending, so the next Save() tries them again.
    virtual bool Save(std::string* error) = 0;

    // Installs a hook that sees the row writes and the commit of every Save (nullptr removes it).
    // Returns false when this storage cannot report them. The hook must outlive its installation.
    virtual bool SetSaveHook(PrefsSaveHook* hook) { return false; }
};

// The preference storage of the running game. Until SetStorage is called it is an in-memory
// storage, so tests and tools never touch a player's data by accident.
class PlayerPrefs
{
public:
    PlayerPrefs() = delete;

    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // false when the commit failed; the reason is logged and, if asked, returned.
    static bool Save(std::string* error = nullptr);

    // nullptr goes back to a fresh in-memory storage.
    static void SetStorage(std::shared_ptr<PrefsStorage> storage);
    static PrefsStorage& storage();
};

} // namespace engine
