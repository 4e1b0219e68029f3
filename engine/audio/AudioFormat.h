#pragma once

namespace engine {

// The mix format every source is brought to: interleaved float stereo at
// 48 kHz, nominally in [-1, 1] (the output is clamped there).
class AudioFormat
{
public:
    static constexpr int SAMPLE_RATE = 48000;
    static constexpr int CHANNELS = 2;
    // Volumes at or below this many decibels are silence.
    static constexpr float SILENCE_DECIBELS = -80.0f;
    // Delays given in samples count at this rate (the legacy Play(delay)).
    static constexpr int LEGACY_DELAY_RATE = 44100;

    // 0 dB is 1, -6.02 dB is 0.5; SILENCE_DECIBELS and below are 0.
    static float DecibelsToGain(float decibels);
    // The inverse; a gain of 0 or less is SILENCE_DECIBELS.
    static float GainToDecibels(float gain);
};

} // namespace engine
