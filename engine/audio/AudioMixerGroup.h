#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioMixer;

// One bus of an AudioMixer: sources routed to it are scaled by its volume
// and by every parent's up to the master. Made by its mixer; shared so a
// source may keep its output group after the mixer is gone.
class AudioMixerGroup
{
public:
    const std::string& name() const { return m_name; }
    // "Master/Music": the names from the master down.
    const std::string& path() const { return m_path; }
    // Null once the mixer is gone.
    AudioMixer* audioMixer() const { return m_mixer; }
    AudioMixerGroup* parent() const { return m_parent.get(); }
    // The group's own volume in decibels, as snapshots and exposed
    // parameters leave it.
    float volume() const { return m_volume; }
    // Linear gain of this group times every parent's.
    float gain() const;

private:
    friend class AudioMixer;

    std::string m_name;
    std::string m_path;
    AudioMixer* m_mixer = nullptr;
    std::shared_ptr<AudioMixerGroup> m_parent;
    float m_volume = 0.0f;
};

} // namespace engine
