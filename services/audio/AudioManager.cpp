/*
 * Routes sound requests from game code to channels, one for each mixer group, and switches music
 * and effects through mixer snapshots. Initialise must come first: it copies the sound list, makes
 * the channels and reads the saved switches, and Start then applies the snapshot that fits them. A
 * play request is recorded, then passed to its channel by number, or played at the origin when
 * that channel does not exist. Ads put the "none" snapshot in place for a while, and the switches
 * decide again afterwards.
 */
#include "services/audio/AudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "services/analytics/PlayerInteractionSchema.h"
#include "services/audio/AudioChannel.h"
#include "services/core/TimedRoutineHost.h"
#include "services/facade/GantryAnalyticsAccess.h"
#include "services/facade/Tarvo.h"
#include "services/store/BucketAudio.h"

#include <algorithm>

namespace VQAudio {

namespace {

using VQAnalytics::Analytics::PlayerInteractionSchema;
using VQCore::SaveData::BucketAudio;

// Reports a switch as the value 1 or 0; without an analytics service nothing is sent.
void SendToggled(const char* systemName, bool enabled)
{
    if (Gantry::AnalyticsAccess* analytics = Gantry::Analytics())
        analytics->AddEvent(PlayerInteractionSchema(
            systemName, PlayerInteractionSchema::InteractionAction::TOGGLED, enabled ? 1 : 0));
}

// Works the volume out from the time elapsed, not by adding steps, so uneven frames do not bend
// the fade. From 1.0 to 0.2 over 2 seconds, the volume after 0.5 seconds is 0.8. The source is
// held by Ref and tested after each wait because it may be destroyed meanwhile.
engine::Routine FadeVolume(engine::Ref<engine::AudioSource> source, float volume, float time)
{
    if (source.Get() == nullptr)
        co_return;
    const float start = source.Get()->volume();
    float timer = 0.0f;
    for (;;)
    {
        co_await engine::Wait::NextFrame();
        engine::AudioSource* live = source.Get();
        if (live == nullptr)
            co_return;
        timer += engine::Time::deltaTime();
        if (timer >= time)
        {
            // Sets the exact target, whatever the last frame overshot.
            live->SetVolume(volume);
            co_return;
        }
        live->SetVolume(start + std::clamp(timer / time, 0.0f, 1.0f) * (volume - start));
    }
}

} // namespace

AudioManager::AudioManager() = default;
AudioManager::~AudioManager() = default;

void AudioManager::Initialise(const IDelegate* audioDelegate)
{
    // Kept beyond this call, since every change of snapshot asks it again; the delegate must
    // therefore stay alive while the manager is in use.
    m_delegate = audioDelegate;
    if (m_delegate == nullptr)
        return;
    if (const AudioSoundList* soundList = m_delegate->GetAudioSoundList())
        m_soundList = *soundList;
    if (std::shared_ptr<engine::AudioMixer> mixer = m_delegate->GetAudioMixer())
    {
        const auto groups = mixer->FindMatchingGroups("");
        for (size_t i = 0; i < groups.size(); ++i)
        {
            engine::GameObject* object =
                engine::GameObject::Create(groups[i]->name() + " Channel (" + std::to_string(i) + ")");
            // The channels serve the whole run, so a scene load must not destroy their objects.
            engine::Object::DontDestroyOnLoad(object);
            AudioChannel* channel = object->AddComponent<AudioChannel>();
            channel->Init(groups[i]);
            // The position of a group in the mixer is its channel number, so the effects group has
            // to stand at CHANNEL_SFX. That channel alone follows slow motion; music keeps its
            // pitch.
            channel->SetFollowTimeScale(static_cast<int>(i) == CHANNEL_SFX);
            m_channels.emplace_back(channel);
        }
    }
    // Both switches are on until a setting has been saved. They are only read here; Start makes
    // them heard.
    m_musicEnabled = Tarvo::GetBool(BucketAudio::MUSIC_ENABLED, true);
    m_sfxEnabled = Tarvo::GetBool(BucketAudio::SFX_ENABLED, true);
}

void AudioManager::Start()
{
    ApplySnapshot();
}

void AudioManager::SetMusicEnabled(bool enabled)
{
    // The field is set first because both the snapshot choice and the saving below read it.
    m_musicEnabled = enabled;
    ApplySnapshot();
    SaveSettings();
    SendToggled("Audio Music", enabled);
}

void AudioManager::SetSFXEnabled(bool enabled)
{
    m_sfxEnabled = enabled;
    ApplySnapshot();
    SaveSettings();
    SendToggled("Audio SFX", enabled);
}

void AudioManager::SaveSettings()
{
    Tarvo::SetBool(BucketAudio::MUSIC_ENABLED, m_musicEnabled);
    Tarvo::SetBool(BucketAudio::SFX_ENABLED, m_sfxEnabled);
}

void AudioManager::ApplySnapshot()
{
    if (m_delegate == nullptr)
        return;
    // Two switches give four cases: with music on and effects off, for example, the music snapshot
    // is chosen.
    if (m_musicEnabled && m_sfxEnabled)
        ApplySnapshot(m_delegate->GetAllSnapshot());
    else if (m_musicEnabled)
        ApplySnapshot(m_delegate->GetMusicSnapshot());
    else if (m_sfxEnabled)
        ApplySnapshot(m_delegate->GetSFXSnapshot());
    else
        ApplySnapshot(m_delegate->GetNoneSnapshot());
}

void AudioManager::ApplySnapshot(const std::shared_ptr<engine::AudioMixerSnapshot>& snapshot)
{
    // A snapshot the mixer does not have leaves the current one in force.
    if (snapshot == nullptr)
        return;
    snapshot->TransitionTo(0.0f);
    m_currentSnapshot = snapshot;
}

void AudioManager::Record(const AudioClipReference& clip, int channel, float volume, float pitch,
                          bool oneShot)
{
    // Makes room by dropping the oldest entry, so the record stops growing at MAX_REQUESTS and
    // holds the latest requests in order.
    if (m_requests.size() >= MAX_REQUESTS)
        m_requests.erase(m_requests.begin());
    m_requests.push_back({clip, channel, volume, pitch, oneShot});
    if (clip.audioClip != nullptr)
        engine::Log::Debug("audio: \"" + clip.audioClip->name() + "\" on channel " + std::to_string(channel));
}

AudioChannel* AudioManager::GetChannel(int channel) const
{
    // The negative test has to come before the cast below, which would turn -1 into a huge index.
    if (channel < 0 || channel >= channelCount())
        return nullptr;
    return m_channels[static_cast<size_t>(channel)].Get();
}

engine::AudioSource* AudioManager::GetAudioSourceForChannel(int channel) const
{
    AudioChannel* found = GetChannel(channel);
    return found != nullptr ? found->GetAudioSource() : nullptr;
}

void AudioManager::Play(const AudioClipReference& clipRef, int channel, std::uint64_t delay, bool force,
                        bool looping, const Action& callback, float pitch)
{
    // Recorded before the clip is tested, so a request with an empty clip still shows in the list,
    // though not in the log.
    Record(clipRef, channel, clipRef.volume, pitch, false);
    if (clipRef.audioClip == nullptr)
        return;
    if (AudioChannel* found = GetChannel(channel))
    {
        found->Play(clipRef, delay, force, looping, callback, pitch);
        return;
    }
    engine::AudioSource::PlayClipAtPoint(clipRef.audioClip, engine::Vector3(0.0f, 0.0f, 0.0f), 1.0f);
}

void AudioManager::PlayOneShot(const AudioClipReference& clip, int channel, float volume, float pitch)
{
    Record(clip, channel, volume, pitch, true);
    if (clip.audioClip == nullptr)
        return;
    if (AudioChannel* found = GetChannel(channel))
    {
        found->PlayOneShot(clip, volume, pitch);
        return;
    }
    engine::AudioSource::PlayClipAtPoint(clip.audioClip, engine::Vector3(0.0f, 0.0f, 0.0f), 1.0f);
}

void AudioManager::Stop(int channel)
{
    if (AudioChannel* found = GetChannel(channel))
        found->Stop();
}

void AudioManager::SetLooping(int channel, bool looping)
{
    if (AudioChannel* found = GetChannel(channel))
        found->SetLooping(looping);
}

// Changes the source's volume directly and leaves the channel's base volume alone, so the next
// Play on the channel sets the volume afresh.
void AudioManager::SetChannelVolumeInTime(int channel, float volume, float time)
{
    engine::AudioSource* source = GetAudioSourceForChannel(channel);
    if (source == nullptr)
        return;
    volume = std::clamp(volume, 0.0f, 1.0f);
    // Handling 0 here also keeps FadeVolume from dividing by it.
    if (time <= 0.0f)
    {
        source->SetVolume(volume);
        return;
    }
    if (VQCore::TimedRoutineHost* host = VQCore::TimedRoutineHost::Instance())
        host->StartRoutine(FadeVolume(engine::Ref<engine::AudioSource>(source), volume, time));
}

void AudioManager::PauseChannel(int channel, float time)
{
    if (AudioChannel* found = GetChannel(channel))
        found->Pause(time);
}

void AudioManager::UnpauseChannel(int channel, float time)
{
    if (AudioChannel* found = GetChannel(channel))
        found->Unpause(time);
}

const AudioSoundList* AudioManager::FindAudioSoundList() const
{
    // Null means that no list was supplied, which lets a caller tell that apart from a list
    // without sounds.
    return m_soundList ? &*m_soundList : nullptr;
}

const AudioSoundList& AudioManager::GetAudioSoundList() const
{
    // One shared empty list, so the reference returned stays valid even before a list has been
    // supplied.
    static const AudioSoundList s_empty;
    return m_soundList ? *m_soundList : s_empty;
}

void AudioManager::MuteForAds()
{
    // The player's switches are not touched, so ApplySnapshot can find the right snapshot again
    // after the ad.
    if (m_delegate != nullptr)
        ApplySnapshot(m_delegate->GetNoneSnapshot());
}

void AudioManager::HandleAdStartedShow()
{
    MuteForAds();
}

void AudioManager::HandleAdShown(const std::string& placement)
{
    // Chooses from the switches as they stand now instead of restoring a remembered snapshot.
    ApplySnapshot();
}

void AudioManager::HandleAdFailedShow()
{
    // A failed show ends the mute as well; without this the sound would stay off after
    // HandleAdStartedShow.
    ApplySnapshot();
}

} // namespace VQAudio
