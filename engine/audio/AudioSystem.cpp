/*
 * Keeps one flat list of voices and turns it into samples or plain elapsed playback once a frame.
 * Update asks the backend which applies: a realtime one gets the frames it wants through Mix,
 * otherwise Skip moves the voices on. Both run each voice through Render, which reports whether it
 * is still alive, and compact the list as they go. The remaining voice methods edit or query the
 * list by owner pointer, so a change is heard from the next Mix. The list has no lock, so calls
 * belong on the main thread.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioSystem::AudioSystem(World& world) : m_world(world), m_backend(std::make_unique<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() = default;

bool AudioSystem::OpenOutput(bool headless)
{
    std::string reason = "headless";
    if (!headless)
    {
        std::string error;
        if (std::unique_ptr<SdlAudioBackend> device = SdlAudioBackend::Open(&error))
        {
            m_backend = std::move(device);
            return true;
        }
        reason = error.empty() ? "the device refused to open" : error;
    }
    m_backend = std::make_unique<NullAudioBackend>();
    const std::string line = "audio: no output device (" + reason + "); running silent";
    // Silence is what a headless run asked for, so only the other case is a warning.
    if (headless)
        Log::Info(line);
    else
        Log::Warning(line);
    return false;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend)
{
    // Null becomes the silent backend, so m_backend can be dereferenced without a check.
    m_backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    m_pendingFrames = 0.0;
}

void AudioSystem::OnRender()
{
    Update(m_world.time().unscaledDeltaTime);
}

void AudioSystem::OnWorldShutdown()
{
    m_voices.clear();
}

void AudioSystem::Update(float unscaledDeltaTime)
{
    // A NaN, infinite or negative frame time counts as 0, so neither transitions nor voices run
    // backwards.
    const float seconds = std::isfinite(unscaledDeltaTime) ? std::max(0.0f, unscaledDeltaTime) : 0.0f;
    // Comes ahead of the early return below, so transitions go on in frames where the device wants
    // nothing.
    AudioMixer::AdvanceTransitions(&m_world, seconds);
    if (m_backend->realtime())
    {
        const size_t frames = m_backend->FramesWanted();
        if (frames == 0)
            return;
        m_buffer.resize(frames * AudioFormat::CHANNELS);
        Mix(m_buffer.data(), frames);
        m_backend->Submit(m_buffer.data(), frames);
        return;
    }
    // Only whole frames can be skipped, so the fraction is carried over: 48.5 pending frames skip
    // 48 and leave 0.5 for the next update. Without the carry, playback would drift behind the
    // clock.
    m_pendingFrames += static_cast<double>(seconds) * AudioFormat::SAMPLE_RATE;
    const double whole = std::floor(m_pendingFrames);
    m_pendingFrames -= whole;
    if (whole > 0.0)
        Skip(static_cast<size_t>(whole));
}

void AudioSystem::Mix(float* out, size_t frames)
{
    std::fill(out, out + frames * AudioFormat::CHANNELS, 0.0f);
    size_t kept = 0;
    for (size_t i = 0; i < m_voices.size(); ++i)
    {
        Voice& voice = m_voices[i];
        const AudioSource* source = voice.source.Get();
        if (source == nullptr || !Render(voice, *source, out, frames))
            continue;
        // Survivors slide down over ended voices and keep their order; the test avoids moving a
        // voice onto itself.
        if (kept != i)
            m_voices[kept] = std::move(voice);
        ++kept;
    }
    m_voices.resize(kept);
    // Clamping waits until all voices are summed, so 0.9 + 0.9 - 0.9 still gives 0.9.
    for (size_t i = 0; i < frames * AudioFormat::CHANNELS; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// Uses the same Render and compaction as Mix, so voices end, loop and wait out delays without a
// device too.
void AudioSystem::Skip(size_t frames)
{
    size_t kept = 0;
    for (size_t i = 0; i < m_voices.size(); ++i)
    {
        Voice& voice = m_voices[i];
        const AudioSource* source = voice.source.Get();
        if (source == nullptr || !Render(voice, *source, nullptr, frames))
            continue;
        if (kept != i)
            m_voices[kept] = std::move(voice);
        ++kept;
    }
    m_voices.resize(kept);
}

bool AudioSystem::Render(Voice& voice, const AudioSource& source, float* out, size_t frames)
{
    const AudioClip::Data& clip = *voice.clip;
    const double length = static_cast<double>(clip.frames);
    if (clip.frames == 0)
        return false;
    // Returning before the delay is touched means a paused voice does not use up its wait either.
    if (voice.paused || (AudioListener::pause() && !source.ignoreListenerPause()))
        return true;
    const float pitch = source.pitch();
    // Written as a negation so that NaN also holds the voice still.
    if (!(pitch > 0.0f))
        return true;
    const bool loop = !voice.oneShot && source.loop();
    // Clip frames per mix frame: at a 48000 Hz mix, a 24000 Hz clip at pitch 1 steps by 0.5 and at
    // pitch 2 by 1.
    const double step = static_cast<double>(pitch) * clip.frequency / AudioFormat::SAMPLE_RATE;

    size_t i = 0;
    if (voice.delay > 0)
    {
        // The wait can span several calls or end inside one: with a delay of 300 and blocks of
        // 256, the first block leaves 44 and the second starts sounding at its frame 44.
        const uint64_t wait = std::min<uint64_t>(voice.delay, frames);
        voice.delay -= wait;
        i = static_cast<size_t>(wait);
    }
    if (out == nullptr)
    {
        voice.position += static_cast<double>(frames - i) * step;
    }
    else
    {
        const AudioMixerGroup* group = source.outputAudioMixerGroup().get();
        // Read once per call, so volume changes apply from block to block. Muting only zeroes the
        // gain; the position still advances.
        const float gain = source.mute() ? 0.0f
                                         : source.volume() * voice.volumeScale * AudioListener::volume() *
                                               (group != nullptr ? group->gain() : 1.0f);
        const float* samples = clip.samples.data();
        const size_t channels = static_cast<size_t>(clip.channels);
        for (; i < frames; ++i)
        {
            if (voice.position >= length)
            {
                if (!loop)
                    return false;
                // fmod rather than a reset to 0 keeps the overshoot, so the loop stays in time:
                // position 100.5 in a 100-frame clip goes on at 0.5.
                voice.position = std::fmod(voice.position, length);
            }
            const size_t index = static_cast<size_t>(voice.position);
            // Position 10.25 blends a quarter of the way from frame 10 to frame 11.
            const float fraction = static_cast<float>(voice.position - static_cast<double>(index));
            // Past the last frame a loop reads on from the start; an ending sound holds its last value.
            const size_t next = index + 1 < clip.frames ? index + 1 : (loop ? 0 : index);
            const float* a = samples + index * channels;
            const float* b = samples + next * channels;
            const float left = a[0] + (b[0] - a[0]) * fraction;
            const float right = channels == 2 ? a[1] + (b[1] - a[1]) * fraction : left;
            out[2 * i] += left * gain;
            out[2 * i + 1] += right * gain;
            voice.position += step;
        }
    }
    // The last step may land past the end. Settling that now drops a finished voice in this block,
    // so IsPlaying does not report it for another frame; in the silent path this is the only end
    // check.
    if (voice.position >= length)
    {
        if (!loop)
            return false;
        voice.position = std::fmod(voice.position, length);
    }
    return true;
}

void AudioSystem::StartVoice(AudioSource* source, const std::shared_ptr<const AudioClip::Data>& clip,
                             double startFrame, uint64_t delayFrames, bool oneShot, float volumeScale)
{
    // Checked before the erase below, so a call with nothing to play leaves the current main sound
    // alone.
    if (source == nullptr || clip == nullptr || clip->frames == 0)
        return;
    if (!oneShot)
    {
        m_voices.erase(
            std::remove_if(m_voices.begin(), m_voices.end(),
                           [&](const Voice& voice) { return voice.owner == source && !voice.oneShot; }),
            m_voices.end());
    }
    Voice voice;
    voice.source = source;
    voice.owner = source;
    voice.clip = clip;
    voice.position = std::clamp(startFrame, 0.0, static_cast<double>(clip->frames));
    voice.delay = delayFrames;
    voice.oneShot = oneShot;
    voice.volumeScale = volumeScale;
    m_voices.push_back(std::move(voice));
}

void AudioSystem::StopVoices(const AudioSource* source)
{
    // The owner pointer is only compared, never dereferenced, and main and one-shot voices both
    // match.
    m_voices.erase(std::remove_if(m_voices.begin(), m_voices.end(),
                                  [&](const Voice& voice) { return voice.owner == source; }),
                   m_voices.end());
}

void AudioSystem::PauseVoices(const AudioSource* source, bool paused)
{
    for (Voice& voice : m_voices)
    {
        if (voice.owner == source)
            voice.paused = paused;
    }
}

bool AudioSystem::IsPlaying(const AudioSource* source) const
{
    return std::any_of(m_voices.begin(), m_voices.end(), [&](const Voice& voice) {
        // A voice whose source is gone stays listed until the next Mix or Skip, so the reference
        // is checked as well.
        return voice.owner == source && !voice.paused && voice.source.Get() != nullptr;
    });
}

bool AudioSystem::MainVoiceTime(const AudioSource* source, float& seconds) const
{
    for (const Voice& voice : m_voices)
    {
        if (voice.owner == source && !voice.oneShot)
        {
            // This is a place in the clip, not time spent playing, so pitch does not enter: frame
            // 22050 of a 44100 Hz clip is 0.5 s.
            seconds = static_cast<float>(voice.position / voice.clip->frequency);
            return true;
        }
    }
    return false;
}

bool AudioSystem::SetMainVoiceTime(const AudioSource* source, float seconds)
{
    for (Voice& voice : m_voices)
    {
        if (voice.owner == source && !voice.oneShot)
        {
            // A time past the end lands on the clip's length; when the voice next runs, a loop
            // wraps to 0 and any other sound ends.
            voice.position = std::clamp(static_cast<double>(seconds) * voice.clip->frequency, 0.0,
                                        static_cast<double>(voice.clip->frames));
            return true;
        }
    }
    return false;
}

} // namespace engine
