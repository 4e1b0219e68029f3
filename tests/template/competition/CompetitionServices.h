/*
 * Gives tests a booted set of game services on in-memory preferences, with a delegate that can add
 * the tournament bucket. SetUp installs storage and delegate and then boots, TearDown undoes this
 * in reverse, and Restart boots again on reopened preferences while the delegate stays installed.
 */
#pragma once

#include "support/ServiceRun.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "services/core/Bootstrap.h"
#include "services/facade/Gantry.h"
#include "services/facade/GantryCoreAccess.h"
#include "services/store/SaveDataManager.h"
#include "template/competition/BucketTournaments.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace competition_test {

// A game that runs tournaments registers their bucket.
class TournamentDelegate : public VQCore::SaveData::SaveDataManager::IDelegate
{
public:
    // Takes effect the next time CreateProjectBuckets runs; a bucket already added stays.
    bool registerTournaments = true;
    void
    CreateProjectBuckets(std::vector<std::unique_ptr<VQCore::SaveData::BucketBase>>& bucketsToAdd) override
    {
        if (registerTournaments)
        {
            bucketsToAdd.push_back(std::make_unique<VQGameplay::BucketTournaments>());
        }
    }
};

using services_test::CommittedPrefs;

// The game's services on in-memory preferences; Restart() is a new process on what was saved.
class CompetitionServices : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Storage and delegate come before Boot(), so that both are in place when the Bootstrap
        // component is added.
        engine::PlayerPrefs::SetStorage(prefs);
        VQCore::Bootstrap::SetSaveDataDelegate(&delegate);
        Boot();
    }
    void TearDown() override
    {
        world.reset();
        Gantry::Reset();
        VQCore::Bootstrap::SetSaveDataDelegate(nullptr);
        engine::PlayerPrefs::SetStorage(nullptr);
    }
    void Restart()
    {
        // The world goes first, so its objects are gone before the services are reset.
        world.reset();
        Gantry::Reset();
        prefs = prefs->Reopen();
        engine::PlayerPrefs::SetStorage(prefs);
        Boot();
    }
    virtual void Boot()
    {
        world.emplace();
        engine::GameObject::Create("Bootstrap")->AddComponent<VQCore::Bootstrap>();
    }

    // Preferences and delegate are declared before the world, so they outlive it when the fixture
    // is destroyed.
    std::shared_ptr<CommittedPrefs> prefs = std::make_shared<CommittedPrefs>();
    TournamentDelegate delegate;
    std::optional<engine::World> world;
};

} // namespace competition_test
