/*
 * Turns playback calls on a component into requests to the world's AudioSystem, which holds the
 * voices and mixes them; the source itself keeps only settings and a pending start position. Play
 * and PlayOneShot pass their checks and then start a voice, while stopping, pausing and position
 * queries look the system up and do without it when there is none. SetTime, time, Play and Stop
 * share m_startTime, which matters only while no main voice exists. Awake resolves the output
 * group by name, and enabling or disabling the component starts or stops sound.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

AudioSystem* Existing()
{
    World* world = World::TryCurrent();
    return world != nullptr ? world->FindSystem<AudioSystem>() : nullptr;
}

} // namespace

AudioSource::AudioSource() = default;

AudioSource::~AudioSource()
{
    // Voices carry this source's address as their owner, so none may outlive it.
    if (AudioSystem* system = Existing())
        system->StopVoices(this);
}

void AudioSource::SetVolume(float volume)
{
    // std::clamp would return NaN unchanged, so the old volume is kept instead.
    if (!std::isnan(volume))
        m_volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch)
{
    if (!std::isnan(pitch))
        m_pitch = std::clamp(pitch, 0.0f, 3.0f);
}

void AudioSource::SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group)
{
    // With the content names cleared, a later Awake can't replace the group given here.
    m_outputMixer = nullptr;
    m_outputGroup.clear();
    m_output = std::move(group);
}

bool AudioSource::CanPlay(const char* what) const
{
    if (isActiveAndEnabled())
        return true;
    Log::Warning(std::string("AudioSource.") + what + ": can not play a disabled audio source", this);
    return false;
}

void AudioSource::Play(uint64_t delay)
{
    // CanPlay comes last because it logs: a missing clip stays silent even on a disabled source.
    if (m_clip == nullptr || m_clip->data() == nullptr || !CanPlay("Play"))
        return;
    // Converts to mix frames: a delay of 22050 becomes 22050 * 48000 / 44100 = 24000, half a
    // second in both.
    const uint64_t delayFrames = delay * AudioFormat::SAMPLE_RATE / AudioFormat::LEGACY_DELAY_RATE;
    const double start = static_cast<double>(m_startTime) * m_clip->frequency();
    // The start position serves one Play; the next begins at 0 unless SetTime is called again.
    m_startTime = 0.0f;
    World::Current().System<AudioSystem>().StartVoice(this, m_clip->data(), start, delayFrames, false, 1.0f);
}

void AudioSource::PlayDelayed(float seconds)
{
    // Still seconds here; the next line scales them, so 0.5 becomes 22050. Negative or non-finite
    // input means no delay.
    const double samples = std::isfinite(seconds) ? std::max(0.0, static_cast<double>(seconds)) : 0.0;
    Play(static_cast<uint64_t>(std::llround(samples * AudioFormat::LEGACY_DELAY_RATE)));
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale)
{
    if (clip == nullptr || clip->data() == nullptr || !CanPlay("PlayOneShot"))
        return;
    // There is no upper limit, so a scale above 1 amplifies; NaN gives silence.
    const float scale = std::isnan(volumeScale) ? 0.0f : std::max(0.0f, volumeScale);
    World::Current().System<AudioSystem>().StartVoice(this, clip->data(), 0.0, 0, true, scale);
}

void AudioSource::Stop()
{
    m_startTime = 0.0f;
    if (AudioSystem* system = Existing())
        system->StopVoices(this);
}

void AudioSource::Pause()
{
    if (AudioSystem* system = Existing())
        system->PauseVoices(this, true);
}

void AudioSource::UnPause()
{
    if (AudioSystem* system = Existing())
        system->PauseVoices(this, false);
}

bool AudioSource::isPlaying() const
{
    const AudioSystem* system = Existing();
    return system != nullptr && system->IsPlaying(this);
}

float AudioSource::time() const
{
    float seconds = m_startTime;
    if (const AudioSystem* system = Existing())
        system->MainVoiceTime(this, seconds);
    return seconds;
}

void AudioSource::SetTime(float seconds)
{
    if (!std::isfinite(seconds))
        return;
    seconds = std::max(0.0f, seconds);
    AudioSystem* system = Existing();
    // Stored only when no main voice took the position. With a 4 s clip, 9 is kept as 4; without a
    // clip it is kept as given.
    if (system == nullptr || !system->SetMainVoiceTime(this, seconds))
        m_startTime = m_clip != nullptr ? std::min(seconds, m_clip->length()) : seconds;
}

void AudioSource::PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, const Vector3& position,
                                  float volume)
{
    if (clip == nullptr || clip->data() == nullptr)
        return;
    GameObject* object = GameObject::Create("One shot audio");
    object->transform()->SetPosition(position);
    AudioSource* source = object->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->SetVolume(volume);
    // An OnEnable run inside AddComponent finds no clip and plays nothing, so the sound needs this
    // call. For the delay below, a 2 s clip at time scale 0.5 gets 1 scaled second, which lasts 2
    // real ones.
    source->Play();
    // Playback runs in real time but Destroy counts scaled time.
    Object::Destroy(object, clip->length() * std::max(Time::timeScale(), 0.01f));
}

void AudioSource::Awake()
{
    if (m_outputMixer != nullptr && !m_outputGroup.empty())
    {
        m_output = m_outputMixer->FindGroup(m_outputGroup);
        if (m_output == nullptr)
            Log::Warning("AudioSource: the mixer \"" + m_outputMixer->name() + "\" has no group \"" +
                             m_outputGroup + "\"; playing straight to the output",
                         this);
    }
}

void AudioSource::OnEnable()
{
    // Runs on every enable, not just the first, so re-enabling restarts the clip.
    if (m_playOnAwake && m_clip != nullptr)
        Play();
}

void AudioSource::OnDisable()
{
    Stop();
}

void AudioSource::OnDestroy()
{
    Stop();
}

void AudioSource::Reflect(TypeBuilder<AudioSource>& type)
{
    // The strings are the keys content uses. m_output is left out since Awake rebuilds it from
    // mixer and group name, and m_startTime since it is playback state.
    type.Base<Behaviour>();
    type.Field("m_clip", &AudioSource::m_clip);
    type.Field("m_volume", &AudioSource::m_volume);
    type.Field("m_pitch", &AudioSource::m_pitch);
    type.Field("m_loop", &AudioSource::m_loop);
    type.Field("m_playOnAwake", &AudioSource::m_playOnAwake);
    type.Field("m_mute", &AudioSource::m_mute);
    type.Field("m_ignoreListenerPause", &AudioSource::m_ignoreListenerPause);
    type.Field("m_outputMixer", &AudioSource::m_outputMixer);
    type.Field("m_outputGroup", &AudioSource::m_outputGroup);
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::AudioSource);
