#pragma once

#include <string>
#include <vector>

namespace engine {

class AudioMixer;

// A stored set of group volumes of one mixer. TransitionTo moves the mixer
// there: linearly in decibels over `seconds` of unscaled time, advanced by
// the audio update; 0 seconds or less applies it at once, inside the call.
class AudioMixerSnapshot
{
public:
    const std::string& name() const { return m_name; }
    // Null once the mixer is gone.
    AudioMixer* audioMixer() const { return m_mixer; }
    void TransitionTo(float seconds);
    // Volume in decibels of the mixer's group `index` in this snapshot.
    float volume(size_t index) const { return index < m_volumes.size() ? m_volumes[index] : 0.0f; }

private:
    friend class AudioMixer;

    std::string m_name;
    AudioMixer* m_mixer = nullptr;
    std::vector<float> m_volumes; // by group index
};

} // namespace engine
