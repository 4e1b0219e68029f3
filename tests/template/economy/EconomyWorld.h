/*
 * Gives the economy tests a world in which the services run on preferences held in memory. The
 * fixture hands the bootstrap a delegate that adds one bucket of save keys, starts the bootstrap
 * component and installs five sounds that differ by clip name. A test then advances the frames
 * itself and counts sound requests by name. Storage and delegate are set through static calls, so
 * they go in before the world exists and are taken back after it is gone.
 */
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/MemoryPrefs.h"
#include "engine/platform/PlayerPrefs.h"
#include "services/core/Bootstrap.h"
#include "services/facade/Gantry.h"
#include "services/facade/GantryAudioAccess.h"
#include "services/facade/GantryHapticsAccess.h"
#include "services/store/BucketBase.h"
#include "template/economy/BaseBank.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace economy_test {

constexpr float FRAME = 1.0f / 60.0f;

// The economy's keys, registered as the game's bucket registers them.
class EconomyBucket : public VQCore::SaveData::BucketBase
{
public:
    std::string GetBucketKey() const override { return "BUCKET_ECONOMY_TEST"; }
    void AddKeys(VQCore::SaveData::KeyBucketDict& keyBucketDict) override
    {
        // The button tests read upgrade_purchased and upgrade_afford_cost back through Tarvo by
        // these exact strings, so a renamed key has to change in both places.
        for (const char* key :
             {"simple_bank_money", "upgrade_manager_upgrade", "while_away_time_stamp", "upgrade_purchased",
              "upgrade_unafford_cost", "upgrade_afford_cost", "upgrade_decay"})
        {
            AddKey(keyBucketDict, key);
        }
    }
};

class EconomyDelegate : public VQCore::SaveData::SaveDataManager::IDelegate
{
public:
    void
    CreateProjectBuckets(std::vector<std::unique_ptr<VQCore::SaveData::BucketBase>>& bucketsToAdd) override
    {
        bucketsToAdd.push_back(std::make_unique<EconomyBucket>());
    }
};

using Announcement = std::tuple<std::int64_t, std::string, std::int64_t>;

// Records the bank's announcements.
struct MoneyListener
{
    // The event is static and holds this object's address, so the destructor removes the same
    // pair; otherwise the bank would go on calling a listener that has left its scope.
    MoneyListener() { VQGameplay::BaseBank::MoneyValueChanged.Add(this, &MoneyListener::On); }
    ~MoneyListener() { VQGameplay::BaseBank::MoneyValueChanged.Remove(this, &MoneyListener::On); }
    void On(std::int64_t total, const std::string& currency, std::int64_t diff)
    {
        heard.emplace_back(total, currency, diff);
    }
    std::vector<Announcement> heard;
};

// A headless world with the services started on in-memory preferences and the economy's keys
// registered, plus a sound list whose every sound has its own clip, so tests can tell sounds apart.
class EconomyWorld : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::PlayerPrefs::SetStorage(prefs);
        VQCore::Bootstrap::SetSaveDataDelegate(&saveDelegate);
        world.emplace();
        engine::GameObject::Create("Bootstrap")->AddComponent<VQCore::Bootstrap>();
        VQAudio::AudioSoundList sounds;
        sounds.ButtonPositive.audioClip = Clip("ButtonPositive");
        sounds.ButtonNegative.audioClip = Clip("ButtonNegative");
        sounds.UpgradeButton.audioClip = Clip("UpgradeButton");
        sounds.CoinWidgetTallyUp.audioClip = Clip("CoinWidgetTallyUp");
        sounds.CoinWidgetTallyDown.audioClip = Clip("CoinWidgetTallyDown");
        // The audio service is reached through the facade, so this has to come after the Bootstrap
        // component that starts the services.
        Gantry::Audio()->GetAudioManager().SetAudioSoundList(sounds);
    }

    void TearDown() override
    {
        // The world goes first, while the facade, the delegate and the storage are still there for
        // objects that use them as they are destroyed. The delegate is a member of this fixture,
        // so its static pointer is cleared before the fixture dies.
        world.reset();
        Gantry::Reset();
        VQCore::Bootstrap::SetSaveDataDelegate(nullptr);
        engine::PlayerPrefs::SetStorage(nullptr);
    }

    void Step(int frames = 1) { world->StepFrames(frames, FRAME); }
    // Adding 0.5 before the cast rounds to the nearest frame, so a quotient just under a whole
    // number does not lose one: 1.1 s gives 66 frames.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / FRAME + 0.5f)); }

    // How often the named sound was asked for.
    int Played(const std::string& sound) const
    {
        int count = 0;
        for (const auto& request : Gantry::Audio()->GetAudioManager().GetRequests())
            count += request.clip.audioClip != nullptr && request.clip.audioClip->name() == sound ? 1 : 0;
        return count;
    }

    static std::shared_ptr<engine::AudioClip> Clip(const std::string& name)
    {
        return engine::AudioClip::Create(name, 1, 44100, std::vector<float>(441, 0.0f));
    }

    std::shared_ptr<engine::MemoryPrefs> prefs = std::make_shared<engine::MemoryPrefs>();
    EconomyDelegate saveDelegate;
    // Declared last and therefore destroyed first, ahead of the delegate and the preferences it
    // was started with.
    std::optional<engine::World> world;
};

} // namespace economy_test
