#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class AudioBackend;
class AudioSource;

// The world's audio mix: every playing sound of every AudioSource (voices),
// mixed on the main thread into float stereo at 48 kHz. Each voice reads a
// clip with linear interpolation at a step of pitch * clip rate / mix rate,
// scaled by source volume, one-shot scale, the output group's gain chain
// and the listener volume; the sum is clamped to [-1, 1].
//
// Update runs once a frame from the render hook, after every update of the
// frame, so sounds started anywhere in the frame start in its mix. It moves
// snapshot transitions on by the frame's unscaled time, then feeds the
// backend: a device takes what it has room for (its appetite is the audio
// clock); the null backend takes nothing and voices advance by the frame's
// unscaled time instead. Playback ignores the time scale either way.
//
// A world starts on the null backend without a word; the program opens its
// output with OpenOutput.
class AudioSystem : public WorldSystem
{
public:
    explicit AudioSystem(World& world);
    ~AudioSystem() override;

    // The SDL device unless `headless`; when that is refused or no device
    // opens, the null backend and one log line: "audio: no output device
    // (<reason>); running silent". True when a device opened.
    bool OpenOutput(bool headless);
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() const { return *m_backend; }

    // One frame's work (see above).
    void Update(float unscaledDeltaTime);
    // Mixes the next `frames` frames into `out` (2 * frames floats,
    // overwritten), advancing every voice.
    void Mix(float* out, size_t frames);
    // Advances every voice by `frames` without making sound.
    void Skip(size_t frames);
    size_t voiceCount() const { return m_voices.size(); }

    // Voices of sources (what AudioSource calls).
    void StartVoice(AudioSource* source, const std::shared_ptr<const AudioClip::Data>& clip,
                    double startFrame, uint64_t delayFrames, bool oneShot, float volumeScale);
    void StopVoices(const AudioSource* source);
    void PauseVoices(const AudioSource* source, bool paused);
    bool IsPlaying(const AudioSource* source) const;
    // The main voice's position in seconds; false when none plays.
    bool MainVoiceTime(const AudioSource* source, float& seconds) const;
    bool SetMainVoiceTime(const AudioSource* source, float seconds);

    void OnRender() override;
    void OnWorldShutdown() override;

private:
    struct Voice
    {
        Ref<AudioSource> source;
        const AudioSource* owner = nullptr; // identity only
        std::shared_ptr<const AudioClip::Data> clip;
        double position = 0.0; // clip frames
        uint64_t delay = 0;    // mix frames before it starts
        float volumeScale = 1.0f;
        bool oneShot = false;
        bool paused = false;
    };

    // Runs voice over `frames`; mixes into `out` unless null. False when the
    // voice has ended.
    static bool Render(Voice& voice, const AudioSource& source, float* out, size_t frames);

    World& m_world;
    std::unique_ptr<AudioBackend> m_backend;
    std::vector<Voice> m_voices;
    std::vector<float> m_buffer;
    double m_pendingFrames = 0.0; // null backend: frame time not yet advanced
};

} // namespace engine
