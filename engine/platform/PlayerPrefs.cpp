/*
 * Forwards each static preference call to one process-wide storage held by a shared pointer.
 * Callers reach it through storage(), and SetStorage swaps it. Save alone adds behaviour, logging
 * a failure before passing it on.
 */
#include "engine/platform/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/platform/MemoryPrefs.h"

namespace engine {

namespace {

// The function-local static is built on first use, so calls made during static initialisation
// elsewhere already find a storage.
std::shared_ptr<PrefsStorage>& Current()
{
    static std::shared_ptr<PrefsStorage> s_storage = std::make_shared<MemoryPrefs>();
    return s_storage;
}

} // namespace

void PlayerPrefs::SetStorage(std::shared_ptr<PrefsStorage> storage)
{
    // Does not call Save on the outgoing storage. A reference from storage() survives the swap
    // only if someone else shares ownership.
    Current() = storage ? std::move(storage) : std::make_shared<MemoryPrefs>();
}

PrefsStorage& PlayerPrefs::storage()
{
    return *Current();
}

bool PlayerPrefs::HasKey(const std::string& key)
{
    return storage().HasKey(key);
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue)
{
    return storage().GetInt(key, defaultValue);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue)
{
    return storage().GetFloat(key, defaultValue);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue)
{
    return storage().GetString(key, defaultValue);
}

void PlayerPrefs::SetInt(const std::string& key, int value)
{
    storage().SetInt(key, value);
}

void PlayerPrefs::SetFloat(const std::string& key, float value)
{
    storage().SetFloat(key, value);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value)
{
    storage().SetString(key, value);
}

void PlayerPrefs::DeleteKey(const std::string& key)
{
    storage().DeleteKey(key);
}

void PlayerPrefs::DeleteAll()
{
    storage().DeleteAll();
}

bool PlayerPrefs::Save(std::string* error)
{
    // Collected locally so that the log gets the reason even when the caller passed no error
    // pointer.
    std::string reason;
    if (storage().Save(&reason))
    {
        return true;
    }
    Log::Error("PlayerPrefs: save failed: " + reason);
    if (error)
    {
        *error = std::move(reason);
    }
    return false;
}

} // namespace engine
