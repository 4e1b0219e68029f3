/*
 * Starts the game's services on in-memory preferences, so that economy tests can save and restart
 * without touching real ones. A test class passes its keys to the fixture, whose delegate hands
 * them to a bucket each time the services boot. Preferences and delegate are set before the boot
 * and removed after the world and services are gone.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/MemoryPrefs.h"
#include "engine/platform/PlayerPrefs.h"
#include "services/core/Bootstrap.h"
#include "services/facade/Gantry.h"
#include "services/facade/GantryCoreAccess.h"
#include "services/store/BucketBase.h"
#include "services/store/SaveDataManager.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace economy_test {

// A project bucket registering the keys a test stores under.
class KeysBucket : public VQCore::SaveData::BucketBase
{
public:
    explicit KeysBucket(std::vector<std::string> keys) : m_keys(std::move(keys)) {}
    std::string GetBucketKey() const override { return "BUCKET_ECONOMY_TEST"; }
    void AddKeys(VQCore::SaveData::KeyBucketDict& keyBucketDict) override
    {
        for (const std::string& key : m_keys)
        {
            // The pointer refers to a string held in m_keys, which stays unchanged as long as the
            // bucket lives.
            AddKey(keyBucketDict, key.c_str());
        }
    }

private:
    std::vector<std::string> m_keys;
};

class KeysDelegate : public VQCore::SaveData::SaveDataManager::IDelegate
{
public:
    explicit KeysDelegate(std::vector<std::string> keys) : m_keys(std::move(keys)) {}
    void
    CreateProjectBuckets(std::vector<std::unique_ptr<VQCore::SaveData::BucketBase>>& bucketsToAdd) override
    {
        // Makes a new bucket from a copy of the keys, so the delegate can serve again after a
        // restart.
        bucketsToAdd.push_back(std::make_unique<KeysBucket>(m_keys));
    }

private:
    std::vector<std::string> m_keys;
};

// The game's services started on in-memory preferences, with the given keys registered.
// Restart() is a new run on what the last save wrote.
class EconomyServices : public ::testing::Test
{
protected:
    explicit EconomyServices(std::vector<std::string> keys) : m_delegate(std::move(keys)) {}

    void SetUp() override
    {
        engine::PlayerPrefs::SetStorage(prefs);
        VQCore::Bootstrap::SetSaveDataDelegate(&m_delegate);
        Boot();
    }
    void TearDown() override
    {
        // The world goes first, while the services its components may use still exist. The
        // delegate is a member of this fixture, so its pointer must be withdrawn before the
        // fixture is destroyed.
        world.reset();
        Gantry::Reset();
        VQCore::Bootstrap::SetSaveDataDelegate(nullptr);
        engine::PlayerPrefs::SetStorage(nullptr);
    }
    void Restart()
    {
        // The preferences are kept, so the new run finds what was saved and loses the rest.
        // Pointers into the old world are invalid afterwards.
        world.reset();
        Gantry::Reset();
        Boot();
    }
    // Valid only between a boot and the next reset, so do not keep the reference across Restart().
    VQCore::SaveData::SaveDataManager& store() { return *Gantry::Core()->GetSaveDataManager(); }

    std::shared_ptr<engine::MemoryPrefs> prefs = std::make_shared<engine::MemoryPrefs>();
    // Optional, so that the world can be destroyed and built again within one test.
    std::optional<engine::World> world;

private:
    void Boot()
    {
        world.emplace();
        engine::GameObject::Create("Bootstrap")->AddComponent<VQCore::Bootstrap>();
    }

    KeysDelegate m_delegate;
};

} // namespace economy_test
