/*
 * Plays clips on one audio source and controls its volume, pitch and pauses. Init must come first,
 * because it makes the source that the other calls look up and skip when absent. Timed work runs
 * in routines: EndOfClip waits and then calls the callback, and Fade moves the volume frame by
 * frame for Pause and Unpause. ApplyPitch joins the pitch last asked for with the time scale, and
 * Update repeats it each frame on a channel that follows slow motion.
 */
#include "services/audio/AudioChannel.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/routines/Routine.h"

#include <algorithm>

namespace VQAudio {

namespace {

float Clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

} // namespace

void AudioChannel::Reflect(engine::TypeBuilder<AudioChannel>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_baseVolume", &AudioChannel::m_baseVolume);
}

void AudioChannel::Init(std::shared_ptr<engine::AudioMixerGroup> group)
{
    m_audioMixerGroup = std::move(group);
    engine::AudioSource* source = gameObject()->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetOutputAudioMixerGroup(m_audioMixerGroup);
    m_audioSource = source;
}

void AudioChannel::SetVolume(float volume)
{
    // Only the stored value changes here; the source gets it at the next Play or as the target of
    // a faded Unpause.
    m_baseVolume = Clamp01(volume);
}

void AudioChannel::SetLooping(bool looping)
{
    if (engine::AudioSource* source = m_audioSource.Get())
        source->SetLoop(looping);
}

float AudioChannel::TimeScalePitch(float timeScale)
{
    // A stopped clock (a pause pop-up) leaves sounds as they are; slow motion lowers them.
    if (timeScale <= 0.0f || timeScale >= 1.0f)
        return 1.0f;
    // A time scale of 0.7 gives the factor 0.7, while 0.2 is held at 0.5.
    return std::max(timeScale, 0.5f);
}

void AudioChannel::ApplyPitch()
{
    if (engine::AudioSource* source = m_audioSource.Get())
        source->SetPitch(m_followTimeScale ? m_pitch * TimeScalePitch(engine::Time::timeScale()) : m_pitch);
}

void AudioChannel::Update()
{
    // The time scale can change while a sound plays, so the pitch is worked out again each frame.
    if (m_followTimeScale)
        ApplyPitch();
}

void AudioChannel::Play(const AudioClipReference& clip, std::uint64_t delay, bool force, bool looping,
                        Action callback, float pitch)
{
    engine::AudioSource* source = m_audioSource.Get();
    if (clip.audioClip == nullptr || source == nullptr || (source->isPlaying() && !force))
        return;
    source->SetClip(clip.audioClip);
    m_pitch = pitch;
    ApplyPitch();
    m_callback = std::move(callback);
    // A clip volume of 0.8 on a base volume of 0.5 sets the source to 0.4.
    source->SetVolume(Clamp01(clip.volume * m_baseVolume));
    source->SetLoop(looping);
    StartRoutine(EndOfClip(clip.audioClip->length()));
    source->Play(delay);
}

engine::Routine AudioChannel::EndOfClip(float seconds)
{
    co_await engine::Wait::Seconds(seconds);
    // The callback is optional, and calling an empty std::function would throw.
    if (m_callback)
        m_callback();
}

void AudioChannel::PlayOneShot(const AudioClipReference& clip, float volume, float pitch)
{
    engine::AudioSource* source = m_audioSource.Get();
    if (clip.audioClip == nullptr || source == nullptr)
        return;
    // The source's volume scales one-shots too; the one-shot's own scale makes up the rest.
    const float target = Clamp01(clip.volume * Clamp01(volume));
    const float sourceVolume = source->volume();
    // With a target of 0.4 and the source at 0.5 the scale is 0.8, and 0.5 times 0.8 is 0.4 again.
    // A source at 0 gets the scale 0, which avoids dividing by zero.
    source->PlayOneShot(clip.audioClip, sourceVolume > 0.0f ? target / sourceVolume : 0.0f);
    m_pitch = pitch;
    ApplyPitch();
}

void AudioChannel::Stop()
{
    if (engine::AudioSource* source = m_audioSource.Get())
        source->Stop();
}

void AudioChannel::Pause(float time)
{
    // Set before the source is looked up, so GetChannelPaused tells what was last asked for, even
    // while the fade still runs.
    m_channelPaused = true;
    engine::AudioSource* source = m_audioSource.Get();
    if (source == nullptr)
        return;
    // A new pause or unpause replaces a fade still running.
    StopRoutine(m_pauseFn);
    // Tiny positive times count as immediate too, because Fade divides by the time.
    if (time <= 0.0f || engine::Mathf::Approximately(time, 0.0f))
    {
        source->Pause();
        return;
    }
    m_pauseFn = StartRoutine(Fade(0.0f, time, true));
}

void AudioChannel::Unpause(float time)
{
    m_channelPaused = false;
    engine::AudioSource* source = m_audioSource.Get();
    if (source == nullptr)
        return;
    StopRoutine(m_pauseFn);
    if (time <= 0.0f || engine::Mathf::Approximately(time, 0.0f))
    {
        source->UnPause();
        return;
    }
    // The target is the base volume at this moment; a SetVolume during the fade does not move it.
    m_pauseFn = StartRoutine(Fade(m_baseVolume, time, false));
}

engine::Routine AudioChannel::Fade(float target, float time, bool pauseAtEnd)
{
    engine::AudioSource* source = m_audioSource.Get();
    if (source == nullptr)
        co_return;
    // Taken once, so the rate stays the same for the whole fade. From 0.8 to 0 over 2 seconds, a
    // frame of 0.5 seconds takes off 0.2, and four such frames finish it.
    const float start = source->volume();
    // A source paused at once keeps its volume, so resume it whenever a fade heads above 0.
    if (target > 0.0f)
        source->UnPause();
    for (;;)
    {
        // Looked up again on every pass, since the source may be destroyed while the routine waits
        // for the next frame.
        source = m_audioSource.Get();
        if (source == nullptr)
            co_return;
        const float step = (target - start) * engine::Time::deltaTime() / time;
        // The limit makes the last step land exactly on the target, which the equality test below
        // relies on to end the loop.
        const float next = target >= start ? std::min(source->volume() + step, target)
                                           : std::max(source->volume() + step, target);
        source->SetVolume(next);
        if (next == target)
            break;
        co_await engine::Wait::NextFrame();
    }
    // Pausing waits until the volume has reached 0, so the sound is not cut off midway.
    if (pauseAtEnd && target <= 0.0f)
        source->Pause();
}

} // namespace VQAudio

ENGINE_REGISTER_COMPONENT(VQAudio::AudioChannel);
