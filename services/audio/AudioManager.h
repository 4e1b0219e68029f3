#pragma once

#include "services/audio/AudioClipReference.h"
#include "services/audio/AudioSoundList.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace VQAudio {

// Music and sound effects on numbered channels. Stand-in until the audio service arrives: it
// plays nothing and keeps the requests it was given, in order, so the facade can be exercised.
class AudioManager
{
public:
    struct Request
    {
        AudioClipReference clip;
        int channel = 0;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool oneShot = false;
    };

    void Initialise() {}

    void Play(const AudioClipReference& clipRef, int channel = 0, std::uint64_t delay = 0, bool force = true,
              bool looping = false, const std::function<void()>& callback = {}, float pitch = 1.0f)
    {
        m_requests.push_back({clipRef, channel, clipRef.volume, pitch, false});
    }
    void PlayOneShot(const AudioClipReference& clip, int channel = -1, float volume = 1.0f,
                     float pitch = 1.0f)
    {
        m_requests.push_back({clip, channel, volume, pitch, true});
    }
    void Stop(int channel = 0) {}
    void SetChannelVolumeInTime(int channel, float volume, float time) {}

    const std::vector<Request>& GetRequests() const { return m_requests; }

    // The sound-effects setting (kept in memory by this stand-in).
    bool SFXEnabled() const { return m_sfxEnabled; }
    void SetSFXEnabled(bool enabled) { m_sfxEnabled = enabled; }

    const AudioSoundList& GetAudioSoundList() const { return m_audioSoundList; }
    void SetAudioSoundList(const AudioSoundList& soundList) { m_audioSoundList = soundList; }

private:
    std::vector<Request> m_requests;
    bool m_sfxEnabled = true;
    AudioSoundList m_audioSoundList;
};

} // namespace VQAudio
