#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine {

// No device: headless runs, tests, and machines where no output opens.
// Takes nothing; sources still advance with the frame clock, so playback
// state (isPlaying, time) behaves as with sound.
class NullAudioBackend : public AudioBackend
{
public:
    bool realtime() const override { return false; }
    size_t FramesWanted() override { return 0; }
    void Submit(const float* samples, size_t frames) override {}
};

} // namespace engine
