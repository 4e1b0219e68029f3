/*
 * Implements the static facade by looking up the matching Gantry accessor on each call and
 * forwarding to it. No accessor is cached, so a call made before one is installed takes its
 * fallback, and a later call reaches the service. Sound and haptics go past their accessors
 * straight to the managers, while timed calls wrap the action in a routine and start it on a
 * shared host. Without a service, reads give a default, zero or false and plain commands do
 * nothing, but the reward and interstitial calls run their callback at once.
 */
#include "services/facade/Tarvo.h"

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "services/analytics/RewardAdOfferedSchema.h"
#include "services/core/CompositeFormat.h"
#include "services/core/TimedRoutineHost.h"
#include "services/facade/GantryAdsAccess.h"
#include "services/facade/GantryAnalyticsAccess.h"
#include "services/facade/GantryAudioAccess.h"
#include "services/facade/GantryGameCoreAccess.h"
#include "services/facade/GantryHapticsAccess.h"

namespace {

// Null when the game core is not installed or has no progress accessor, so the stage calls below
// need only one check.
Gantry::GameCoreAccess::ProgressManagerAccess* Progress()
{
    Gantry::GameCoreAccess* gameCore = Gantry::GameCore();
    return gameCore != nullptr ? gameCore->ProgressManager() : nullptr;
}

VQAudio::AudioManager* Audio()
{
    Gantry::AudioAccess* audio = Gantry::Audio();
    return audio != nullptr ? &audio->GetAudioManager() : nullptr;
}

// Null when no accessor is installed or when the manager's object is gone, so fetch it for each
// call rather than keep it.
VQHaptics::Haptics::HapticsManager* Haptics()
{
    Gantry::HapticsAccess* haptics = Gantry::Haptics();
    return haptics != nullptr ? haptics->GetHapticsManager() : nullptr;
}

// Without a host the routine is dropped unstarted and its action never runs; the empty handle is
// the only sign of that.
engine::RoutineHandle StartOnHost(engine::Routine routine)
{
    VQCore::TimedRoutineHost* host = VQCore::TimedRoutineHost::Instance();
    return host != nullptr ? host->StartRoutine(std::move(routine)) : engine::RoutineHandle();
}

} // namespace

int Tarvo::GetInt(std::string_view bucketKey, int defaultValue, std::string_view subKey)
{
    Gantry::CoreAccess* core = Gantry::Core();
    // There are two fallbacks: here when no core accessor is installed, and inside the accessor
    // when it has no store. Both give defaultValue, and the other plain getters work the same way.
    return core != nullptr ? core->GetInt(bucketKey, defaultValue, subKey) : defaultValue;
}

void Tarvo::SetInt(std::string_view bucketKey, int value, std::string_view subKey)
{
    if (Gantry::CoreAccess* core = Gantry::Core())
    {
        core->SetInt(bucketKey, value, subKey);
    }
}

int Tarvo::IncrementAndSetInt(std::string_view bucketKey, int defaultValue, std::string_view subKey,
                              int increment)
{
    Gantry::CoreAccess* core = Gantry::Core();
    // Without a core accessor the increment is not applied: a default of 5 with an increment of 1
    // gives 5, and nothing is stored.
    return core != nullptr ? core->IncrementAndSetInt(bucketKey, defaultValue, subKey, increment)
                           : defaultValue;
}

float Tarvo::GetFloat(std::string_view bucketKey, float defaultValue, std::string_view subKey)
{
    Gantry::CoreAccess* core = Gantry::Core();
    return core != nullptr ? core->GetFloat(bucketKey, defaultValue, subKey) : defaultValue;
}

void Tarvo::SetFloat(std::string_view bucketKey, float value, std::string_view subKey)
{
    if (Gantry::CoreAccess* core = Gantry::Core())
    {
        core->SetFloat(bucketKey, value, subKey);
    }
}

bool Tarvo::GetBool(std::string_view bucketKey, bool defaultValue, std::string_view subKey)
{
    Gantry::CoreAccess* core = Gantry::Core();
    return core != nullptr ? core->GetBool(bucketKey, defaultValue, subKey) : defaultValue;
}

void Tarvo::SetBool(std::string_view bucketKey, bool value, std::string_view subKey)
{
    if (Gantry::CoreAccess* core = Gantry::Core())
    {
        core->SetBool(bucketKey, value, subKey);
    }
}

std::int64_t Tarvo::GetLong(std::string_view bucketKey, std::int64_t defaultValue, std::string_view subKey)
{
    Gantry::CoreAccess* core = Gantry::Core();
    return core != nullptr ? core->GetLong(bucketKey, defaultValue, subKey) : defaultValue;
}

void Tarvo::SetLong(std::string_view bucketKey, std::int64_t value, std::string_view subKey)
{
    if (Gantry::CoreAccess* core = Gantry::Core())
    {
        core->SetLong(bucketKey, value, subKey);
    }
}

std::string Tarvo::GetString(std::string_view bucketKey, std::string_view defaultValue,
                             std::string_view subKey)
{
    Gantry::CoreAccess* core = Gantry::Core();
    return core != nullptr ? core->GetString(bucketKey, defaultValue, subKey) : std::string(defaultValue);
}

void Tarvo::SetString(std::string_view bucketKey, std::string_view value, std::string_view subKey)
{
    if (Gantry::CoreAccess* core = Gantry::Core())
    {
        core->SetString(bucketKey, value, subKey);
    }
}

void Tarvo::Save()
{
    if (Gantry::CoreAccess* core = Gantry::Core())
    {
        core->SaveBucketData();
    }
}

engine::RoutineHandle Tarvo::Invoke(Action action, float delay)
{
    // The action is moved into the routine because it has to outlive this call.
    return StartOnHost(VQCore::TimedRoutineHost::Delay(delay, std::move(action)));
}

// With delay 2, repeatRate 0.5 and repetitions 3, the action is due at 2, 2.5 and 3, then no more.
engine::RoutineHandle Tarvo::InvokeRepeating(Action action, float delay, float repeatRate, int repetitions)
{
    return StartOnHost(VQCore::TimedRoutineHost::Repeat(delay, repeatRate, repetitions, std::move(action)));
}

void Tarvo::PlaySFX(const VQAudio::AudioClipReference& clipRef, std::uint64_t delay, bool force, bool looping,
                    const Action& callback, int channel, float pitch)
{
    if (VQAudio::AudioManager* audio = Audio())
    {
        // The channel moves from sixth place to second. Channel, delay, force and looping convert
        // to one another implicitly, so a wrong order would still compile.
        audio->Play(clipRef, channel, delay, force, looping, callback, pitch);
    }
}

// Works exactly like PlaySFX; only the default channel differs, 1 here and 2 there, so music and
// effects started with the defaults use separate channels.
void Tarvo::PlayMusic(const VQAudio::AudioClipReference& clipRef, std::uint64_t delay, bool force,
                      bool looping, const Action& callback, int channel, float pitch)
{
    PlaySFX(clipRef, delay, force, looping, callback, channel, pitch);
}

void Tarvo::PlayOneShotSFX(const VQAudio::AudioClipReference& clip, float volume, int channel, float pitch)
{
    if (VQAudio::AudioManager* audio = Audio())
    {
        audio->PlayOneShot(clip, channel, volume, pitch);
    }
}

void Tarvo::PlayRandomOneShotSFX(const std::vector<VQAudio::AudioClipReference>& clips, float volume,
                                 int channel, float pitch)
{
    // An empty list has no valid index to draw.
    if (clips.empty())
    {
        return;
    }
    // The upper bound has to be exclusive: 3 clips give Range(0, 3), and only 0, 1 and 2 are valid
    // indexes.
    const int index = engine::Random::Range(0, static_cast<int>(clips.size()));
    PlayOneShotSFX(clips[static_cast<size_t>(index)], volume, channel, pitch);
}

// The type of the third argument picks the overload: (clips, 0.5f, 2) gives a volume and a
// channel, (clips, 0.5f, 2.0f) a volume range.
void Tarvo::PlayRandomOneShotSFX(const std::vector<VQAudio::AudioClipReference>& clips, float volumeMin,
                                 float volumeMax, int channel, float pitchMin, float pitchMax)
{
    if (clips.empty())
    {
        return;
    }
    // The three draws are separate statements because C++ does not fix the order in which call
    // arguments are evaluated; written inside the call, they could change places.
    const int index = engine::Random::Range(0, static_cast<int>(clips.size()));
    const float volume = engine::Random::Range(volumeMin, volumeMax);
    const float pitch = engine::Random::Range(pitchMin, pitchMax);
    PlayOneShotSFX(clips[static_cast<size_t>(index)], volume, channel, pitch);
}

void Tarvo::StopSFX(int channel)
{
    if (VQAudio::AudioManager* audio = Audio())
    {
        audio->Stop(channel);
    }
}

void Tarvo::SetChannelVolume(int channel, float volume)
{
    SetChannelVolumeInTime(channel, volume, 0.0f);
}

void Tarvo::SetChannelVolumeInTime(int channel, float volume, float time)
{
    if (VQAudio::AudioManager* audio = Audio())
    {
        audio->SetChannelVolumeInTime(channel, volume, time);
    }
}

void Tarvo::TriggerHaptics(VQHaptics::Haptics::HapticsManager::HapticType type)
{
    if (VQHaptics::Haptics::HapticsManager* haptics = Haptics())
    {
        haptics->Trigger(type);
    }
}

void Tarvo::TriggerHapticsBurst(int hapticBurstAmount, float timeBetweenHapticsBurst,
                                VQHaptics::Haptics::HapticsManager::HapticType hapticType, bool useRealTime,
                                const Action& onComplete)
{
    if (VQHaptics::Haptics::HapticsManager* haptics = Haptics())
    {
        haptics->TriggerBurst(hapticBurstAmount, timeBetweenHapticsBurst, hapticType, useRealTime,
                              onComplete);
    }
}

void Tarvo::ShowRewardAd(const std::string& location, const Action& success, const Action& fail)
{
    if (Gantry::AdsAccess* ads = Gantry::Ads())
    {
        ads->ShowRewardAd(location, success, fail);
    }
    else if (success)
    {
        // With no ads accessor the reward counts as earned. success runs before this call returns,
        // so the caller's state must be ready beforehand.
        success();
    }
}

void Tarvo::ShowInterstitialAd(const std::string& location, const Action& finished)
{
    if (Gantry::AdsAccess* ads = Gantry::Ads())
    {
        ads->ShowInterstitialAd(location, finished);
    }
    else if (finished)
    {
        // Also runs inside the call, so a flow that waits for the ad to finish still goes on.
        finished();
    }
}

void Tarvo::EnableBannerAds(bool enabled)
{
    if (Gantry::AdsAccess* ads = Gantry::Ads())
    {
        ads->EnableBannerAds(enabled);
    }
}

void Tarvo::IncreaseRewardAdOfferedCount()
{
    if (Gantry::AnalyticsAccess* analytics = Gantry::Analytics())
    {
        // Must stay a reference: with a copy, a count of 2 would become 3 in the copy only and the
        // event would keep 2.
        auto& offered = analytics->GetOrJoinEvent<VQAnalytics::Analytics::RewardAdOfferedSchema>();
        offered.SetOfferedCount(offered.OfferedCount() + 1);
    }
}

void Tarvo::StartStage(int stageNumber)
{
    if (auto* progress = Progress())
    {
        progress->StartStage(stageNumber);
    }
}

void Tarvo::FailStage(int score, int stageNumber)
{
    if (auto* progress = Progress())
    {
        progress->FailStage(score, stageNumber);
    }
}

bool Tarvo::CompleteStage(int levelSize, int score, int stageNumber)
{
    auto* progress = Progress();
    // False also covers the case where there is no progress accessor to take the completion.
    return progress != nullptr && progress->CompleteStage(levelSize, score, stageNumber);
}

int Tarvo::CurrentLevel()
{
    auto* progress = Progress();
    return progress != nullptr ? progress->CurrentLevel() : 0;
}

int Tarvo::CurrentStage()
{
    auto* progress = Progress();
    return progress != nullptr ? progress->CurrentStage() : 0;
}

bool Tarvo::IsInAirplaneMode()
{
    Gantry::CoreAccess* core = Gantry::Core();
    return core != nullptr && core->IsInAirplaneMode();
}

std::string Tarvo::GetLocalisedText(std::string_view key, const std::vector<FormatArgument>& formatting)
{
    std::string error;
    // The key is itself the format text: "{0}/{1}" with 3 and 10 gives "3/10".
    if (std::optional<std::string> text = VQCore::CompositeFormat::Format(key, formatting, &error))
    {
        return *text;
    }
    // Reached only when Format gives no text. The key is copied into a string first because a
    // string_view cannot be joined with + here.
    engine::Log::Warning("GetLocalisedText: cannot format \"" + std::string(key) + "\": " + error);
    return std::string(key);
}

void Tarvo::RecordNewPlay()
{
    if (Gantry::CoreAccess* core = Gantry::Core())
    {
        core->RecordNewPlay();
    }
}

void Tarvo::ShowPopUpInfo(const Action& closedCallback, const std::string& overrideBodyText)
{
    // Without a core accessor closedCallback does not run, unlike the callback of
    // ShowInterstitialAd, so a caller cannot count on it to continue.
    if (Gantry::CoreAccess* core = Gantry::Core())
    {
        core->ShowPopUpInfo(closedCallback, overrideBodyText);
    }
}
