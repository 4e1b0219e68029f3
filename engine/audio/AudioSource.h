#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioClip;
class AudioMixer;
class AudioMixerGroup;

// Plays clips into the world's audio mix. One main sound (Play) plus any
// number of overlapping one-shots (PlayOneShot), all scaled by the source's
// volume and its output group's gain chain and resampled by its pitch, read
// live while they play. Playback runs in real time: the time scale does not
// slow it. Stop, Pause and UnPause act on every sound of the source;
// disabling or destroying the source stops them all. Mixing is 2D.
//
// Content fields: m_clip ({"asset": "Sounds/Click"}), m_volume, m_pitch,
// m_loop, m_playOnAwake, m_mute, m_ignoreListenerPause, and the output
// group as m_outputMixer ({"asset": "Audio/Mixer"}) plus m_outputGroup (the
// group's name), resolved on Awake.
class AudioSource : public Behaviour
{
public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return m_clip; }
    // The next Play uses it; a sound already playing goes on.
    void SetClip(std::shared_ptr<AudioClip> clip) { m_clip = std::move(clip); }
    // 0 to 1.
    float volume() const { return m_volume; }
    void SetVolume(float volume);
    // Playback speed and pitch together: 2 is an octave up and half as long.
    // 0 to 3; at 0 the source holds still, silent.
    float pitch() const { return m_pitch; }
    void SetPitch(float pitch);
    bool loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    bool playOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool value) { m_playOnAwake = value; }
    // Muted sounds go on, silent.
    bool mute() const { return m_mute; }
    void SetMute(bool mute) { m_mute = mute; }
    bool ignoreListenerPause() const { return m_ignoreListenerPause; }
    void SetIgnoreListenerPause(bool value) { m_ignoreListenerPause = value; }
    // Null: straight to the output. A group set here is not a content field,
    // so Instantiate does not copy it (one set in content is).
    const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return m_output; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group);

    // Starts the clip from `time` (0 unless set), replacing the main sound;
    // one-shots go on. `delay` counts samples at 44 100 Hz. Without a clip,
    // or on a disabled source (one warning), nothing happens.
    void Play(uint64_t delay = 0);
    void PlayDelayed(float seconds);
    // Plays `clip` over whatever plays, at volume() * volumeScale; it never
    // loops. Nothing without a clip or on a disabled source.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();
    // Whether a sound of the source plays (waiting out a delay counts;
    // paused does not).
    bool isPlaying() const;
    // The main sound's position in seconds; while none plays, where the next
    // Play starts.
    float time() const;
    void SetTime(float seconds);

    // A 2D sound at full mix: a temporary object "One shot audio" at
    // `position` plays `clip` and is destroyed when it ends.
    static void PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, const Vector3& position,
                                float volume = 1.0f);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(TypeBuilder<AudioSource>& type);

private:
    bool CanPlay(const char* what) const;

    std::shared_ptr<AudioClip> m_clip;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_loop = false;
    bool m_playOnAwake = true;
    bool m_mute = false;
    bool m_ignoreListenerPause = false;
    std::shared_ptr<AudioMixer> m_outputMixer;
    std::string m_outputGroup;
    std::shared_ptr<AudioMixerGroup> m_output;
    float m_startTime = 0.0f;
};

} // namespace engine
