/*
 * Test support that runs the game's services on in-memory preferences. ServiceRun installs the
 * storage and the save-data delegate, then boots a world with the Bootstrap component, which must
 * happen in that order so that start-up finds both. CommittedPrefs records what each save commits,
 * and Restart() boots again on a copy holding just that, so unsaved changes are lost as they would
 * be with a killed process. Storage, delegate, Gantry and event lists are process-wide, so
 * TearDown resets them for the next test.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/MemoryPrefs.h"
#include "engine/platform/PlayerPrefs.h"
#include "services/analytics/DebugProvider.h"
#include "services/core/Bootstrap.h"
#include "services/core/CoreEvents.h"
#include "services/facade/Gantry.h"
#include "services/facade/GantryAnalyticsAccess.h"
#include "services/gamecore/GameCoreEvents.h"
#include "services/store/BucketBase.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace services_test {

// Twenty frames a second: Step(20) advances the world by about one second.
constexpr float FRAME = 1.0f / 20.0f;

// A project bucket standing in for the game's.
class ProjectBucket : public VQCore::SaveData::BucketBase
{
public:
    static constexpr const char* BUCKET_KEY = "BUCKET_PROJECT";
    static constexpr const char* COINS = "coins";

    std::string GetBucketKey() const override { return BUCKET_KEY; }
    void AddKeys(VQCore::SaveData::KeyBucketDict& keyBucketDict) override { AddKey(keyBucketDict, COINS); }
};

class ProjectDelegate : public VQCore::SaveData::SaveDataManager::IDelegate
{
public:
    void
    CreateProjectBuckets(std::vector<std::unique_ptr<VQCore::SaveData::BucketBase>>& bucketsToAdd) override
    {
        bucketsToAdd.push_back(std::make_unique<ProjectBucket>());
    }
};

// In-memory preferences that also keep what each save committed, so a test can start a new
// process on exactly that.
class CommittedPrefs : public engine::MemoryPrefs
{
public:
    // Entries are loaded from the committed map, not from the live values, so changes still
    // pending here are missing in the copy.
    std::shared_ptr<CommittedPrefs> Reopen() const
    {
        auto reopened = std::make_shared<CommittedPrefs>();
        for (const auto& [key, value] : m_committed)
        {
            reopened->LoadEntry(key, value);
        }
        // The copy also starts with these entries as committed, so reopening it again before any
        // save loses nothing.
        reopened->m_committed = m_committed;
        return reopened;
    }
    bool IsCommitted(const std::string& key) const { return m_committed.count(key) != 0; }

protected:
    bool Commit(const PendingSave& save, std::string* error) override
    {
        // The clear goes first, because rows of the same save hold what was written after it and
        // must survive.
        if (save.clearAll)
        {
            m_committed.clear();
        }
        for (const RowChange& row : save.rows)
        {
            // A null value marks a deleted key.
            if (row.value == nullptr)
            {
                m_committed.erase(*row.key);
            }
            else
            {
                m_committed[*row.key] = *row.value;
            }
        }
        return true;
    }

private:
    std::map<std::string, Value> m_committed;
};

// One run of the game's services on in-memory preferences: a world with the start-up component
// in its first scene. Restart() is a new process on what the last save committed.
class ServiceRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::PlayerPrefs::SetStorage(prefs);
        VQCore::Bootstrap::SetSaveDataDelegate(&projectDelegate);
        Boot();
    }

    void TearDown() override
    {
        // The world goes first, while the services, delegate and storage its components may use
        // are still in place.
        world.reset();
        Gantry::Reset();
        VQCore::Bootstrap::SetSaveDataDelegate(nullptr);
        engine::PlayerPrefs::SetStorage(nullptr);
        ClearNotifications();
    }

    // Both SetUp() and Restart() start through here, so an override changes every start of the
    // run.
    virtual void Boot()
    {
        world.emplace();
        bootstrap = engine::GameObject::Create("Bootstrap")->AddComponent<VQCore::Bootstrap>();
    }

    // The old world and services are gone before the storage is swapped, so nothing from the
    // earlier run can write into the reopened copy. The delegate stays installed, and event lists
    // are not cleared here.
    void Restart()
    {
        world.reset();
        Gantry::Reset();
        prefs = prefs->Reopen();
        engine::PlayerPrefs::SetStorage(prefs);
        Boot();
    }

    // These lists are static and would keep listeners from a finished test.
    static void ClearNotifications()
    {
        using VQCore::Events::CoreEvents;
        CoreEvents::newPlayRecorded.Clear();
        CoreEvents::highPriorityOnApplicationPause.Clear();
        CoreEvents::lowPriorityOnApplicationPause.Clear();
        CoreEvents::highPriorityOnApplicationQuit.Clear();
        CoreEvents::lowPriorityOnApplicationQuit.Clear();
        VQGameCore::Events::GameCoreEvents::GameStageStarted.Clear();
        VQGameCore::Events::GameCoreEvents::LevelCompleted.Clear();
    }

    // Needs a booted run with the debug provider registered, since the lookup result is
    // dereferenced directly.
    VQAnalytics::DebugProvider& Delivered()
    {
        return *Gantry::Analytics()->GetAnalyticsManager().FindProvider<VQAnalytics::DebugProvider>();
    }

    void Step(int frames = 1) { world->StepFrames(frames, FRAME); }

    std::shared_ptr<CommittedPrefs> prefs = std::make_shared<CommittedPrefs>();
    ProjectDelegate projectDelegate;
    // Optional, so that a run can be ended and another begun within one test.
    std::optional<engine::World> world;
    // Belongs to the current world; Boot() sets it anew, so do not keep a copy across Restart().
    VQCore::Bootstrap* bootstrap = nullptr;
};

} // namespace services_test
