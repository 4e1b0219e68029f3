#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routines/RoutineScheduler.h"
#include "services/audio/AudioClipReference.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {
class AudioMixerGroup;
class AudioSource;
} // namespace engine

namespace VQAudio {

// One numbered channel of the audio manager: an audio source on its own object (kept across scene
// loads) routed to one mixer group. Volumes are clamped to [0, 1].
class AudioChannel : public engine::Behaviour
{
public:
    using Action = std::function<void()>;

    // Keeps the group and adds the source, routed to it.
    void Init(std::shared_ptr<engine::AudioMixerGroup> group);

    // The base volume: multiplies a clip's volume at Play.
    void SetVolume(float volume = 1.0f);
    float GetVolume() const { return m_baseVolume; }
    bool GetChannelPaused() const { return m_channelPaused; }
    void SetLooping(bool looping);

    // Nothing for an empty clip, or while playing when force is false. The callback held when the
    // clip's length (scaled time) has passed is called then; a later Play or Stop does not cancel
    // that wait. delay counts samples at 44 100 Hz.
    void Play(const AudioClipReference& clip, std::uint64_t delay = 0, bool force = true,
              bool looping = false, Action callback = {}, float pitch = 1.0f);
    // Overlaps whatever plays, at the clip's volume times `volume`; the pitch then holds for the
    // source.
    void PlayOneShot(const AudioClipReference& clip, float volume = 1.0f, float pitch = 1.0f);
    void Stop();
    // Over `time` seconds the volume fades to 0 and the source pauses; 0 or less is immediate.
    void Pause(float time = 0.0f);
    // Resumes and fades back to the base volume over `time`; 0 or less is immediate.
    void Unpause(float time = 0.0f);

    engine::AudioSource* GetAudioSource() const { return m_audioSource.Get(); }
    const std::shared_ptr<engine::AudioMixerGroup>& GetAudioMixerGroup() const { return m_audioMixerGroup; }

    // Effects follow slow motion: their pitch drops with the time scale (to no less than half).
    void SetFollowTimeScale(bool follow) { m_followTimeScale = follow; }
    // The factor slow motion applies to a following channel's pitch.
    static float TimeScalePitch(float timeScale);

    void Update() override;

    static void Reflect(engine::TypeBuilder<AudioChannel>& type);

private:
    engine::Routine EndOfClip(float seconds);
    engine::Routine Fade(float target, float time, bool pauseAtEnd);
    void ApplyPitch();

    float m_baseVolume = 1.0f;
    engine::Ref<engine::AudioSource> m_audioSource;
    std::shared_ptr<engine::AudioMixerGroup> m_audioMixerGroup;
    Action m_callback;
    bool m_channelPaused = false;
    engine::RoutineHandle m_pauseFn;
    float m_pitch = 1.0f;
    bool m_followTimeScale = false;
};

} // namespace VQAudio
