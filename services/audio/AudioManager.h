#pragma once

#include "services/audio/AudioClipReference.h"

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

private:
    std::vector<Request> m_requests;
};

} // namespace VQAudio
