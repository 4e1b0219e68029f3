#pragma once

#include "engine/core/Ref.h"
#include "services/audio/AudioClipReference.h"
#include "services/audio/AudioSoundList.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class AudioMixer;
class AudioMixerSnapshot;
class AudioSource;
} // namespace engine

namespace VQAudio {

class AudioChannel;

// Music and sound effects on numbered channels, one per group of the delegate's mixer (in the
// mixer's order: master, music, effects), and the two player settings music on and effects on,
// applied by switching between four mixer snapshots and kept in the store ("MUSIC_ENABLED",
// "SFX_ENABLED"). Without a delegate there are no channels: every play is a one-off sound at the
// world origin. Every sound started is logged ("audio: \"<clip>\" on channel N").
class AudioManager
{
public:
    using Action = std::function<void()>;

    static constexpr int CHANNEL_ONESHOT = -1;
    static constexpr int CHANNEL_MASTER = 0;
    static constexpr int CHANNEL_MUSIC = 1;
    static constexpr int CHANNEL_SFX = 2;
    // The most recent plays kept in GetRequests().
    static constexpr size_t MAX_REQUESTS = 256;

    // The mixer, its four snapshots and the sound list (the start-up component's AudioInterface).
    class IDelegate
    {
    public:
        virtual ~IDelegate() = default;
        virtual std::shared_ptr<engine::AudioMixer> GetAudioMixer() const = 0;
        virtual std::shared_ptr<engine::AudioMixerSnapshot> GetAllSnapshot() const = 0;
        virtual std::shared_ptr<engine::AudioMixerSnapshot> GetNoneSnapshot() const = 0;
        virtual std::shared_ptr<engine::AudioMixerSnapshot> GetMusicSnapshot() const = 0;
        virtual std::shared_ptr<engine::AudioMixerSnapshot> GetSFXSnapshot() const = 0;
        // Null when the delegate has none.
        virtual const AudioSoundList* GetAudioSoundList() const = 0;
    };

    // A play as it was asked for.
    struct Request
    {
        AudioClipReference clip;
        int channel = 0;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool oneShot = false;
    };

    AudioManager();
    ~AudioManager();
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    // Builds the channels from the delegate's mixer and reads both settings (default on). The
    // delegate must outlive the manager; null builds nothing.
    void Initialise(const IDelegate* audioDelegate = nullptr);
    // Applies the snapshot of the settings (the start-up component's first frame).
    void Start();

    bool MusicEnabled() const { return m_musicEnabled; }
    // Applies the snapshot, writes both settings and sends a "player_interaction" event.
    void SetMusicEnabled(bool enabled);
    bool SFXEnabled() const { return m_sfxEnabled; }
    void SetSFXEnabled(bool enabled);

    void Play(const AudioClipReference& clipRef, int channel = 0, std::uint64_t delay = 0, bool force = true,
              bool looping = false, const Action& callback = {}, float pitch = 1.0f);
    void PlayOneShot(const AudioClipReference& clip, int channel = -1, float volume = 1.0f,
                     float pitch = 1.0f);
    void Stop(int channel = 0);
    // Null for a channel that does not exist.
    AudioChannel* GetChannel(int channel = 0) const;
    engine::AudioSource* GetAudioSourceForChannel(int channel) const;
    void SetLooping(int channel, bool looping);
    int channelCount() const { return static_cast<int>(m_channels.size()); }

    // Moves the channel's source volume (not its base volume) to `volume` over `time` seconds of
    // scaled time; 0 or less sets it at once.
    void SetChannelVolumeInTime(int channel, float volume, float time);
    void PauseChannel(int channel = 0, float time = 0.0f);
    void UnpauseChannel(int channel = 0, float time = 0.0f);

    // The sound list: the delegate's (or one set with SetAudioSoundList); null when there is none.
    const AudioSoundList* FindAudioSoundList() const;
    // The sound list, or an empty one (every sound unset) when there is none.
    const AudioSoundList& GetAudioSoundList() const;
    void SetAudioSoundList(const AudioSoundList& soundList) { m_soundList = soundList; }

    void MuteForAds();
    void HandleAdStartedShow();
    void HandleAdShown(const std::string& placement);
    void HandleAdFailedShow();

    // The most recent plays asked for (empty references included), oldest first, at most
    // MAX_REQUESTS.
    const std::vector<Request>& GetRequests() const { return m_requests; }
    // The snapshot last applied; null before Start or without a delegate.
    const engine::AudioMixerSnapshot* currentSnapshot() const { return m_currentSnapshot.get(); }

private:
    void ApplySnapshot();
    void ApplySnapshot(const std::shared_ptr<engine::AudioMixerSnapshot>& snapshot);
    void SaveSettings();
    void Record(const AudioClipReference& clip, int channel, float volume, float pitch, bool oneShot);

    const IDelegate* m_delegate = nullptr;
    std::vector<engine::Ref<AudioChannel>> m_channels;
    bool m_musicEnabled = true;
    bool m_sfxEnabled = true;
    std::optional<AudioSoundList> m_soundList;
    std::vector<Request> m_requests;
    std::shared_ptr<engine::AudioMixerSnapshot> m_currentSnapshot;
};

} // namespace VQAudio
