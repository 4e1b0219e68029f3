#pragma once

#include "engine/audio/AudioBackend.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// The SDL output device. The main thread mixes and writes into a ring
// buffer; SDL's audio thread pulls from it in its callback. One mutex guards
// the ring and nothing else is shared, so the callback never sees a voice,
// a clip or a mixer. The main thread keeps the ring filled to a target of
// about two device buffers (at least 50 ms), which is the added latency. A
// frame that takes longer than the ring holds runs it dry: the device then
// plays silence for the gap, never stale samples.
class SdlAudioBackend : public AudioBackend
{
public:
    // Opens the default output as float stereo at the mix rate (SDL converts
    // if the device wants something else) and starts it. The driver follows
    // SDL_AUDIODRIVER. Null with `error` set when no device opens.
    static std::unique_ptr<SdlAudioBackend> Open(std::string* error = nullptr);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool realtime() const override { return true; }
    size_t FramesWanted() override;
    void Submit(const float* samples, size_t frames) override;

    // The SDL driver in use ("pulseaudio", "alsa", "dummy", "disk", ...).
    const std::string& driver() const { return m_driver; }
    // Frames the ring aims to hold.
    size_t targetFrames() const { return m_target; }
    // Frames the device has taken so far, played or silent for want of data.
    uint64_t framesPulled();

private:
    SdlAudioBackend() = default;
    static void Callback(void* self, unsigned char* stream, int length);
    void Pull(float* out, size_t frames);

    uint32_t m_device = 0;
    std::string m_driver;
    size_t m_target = 0;

    std::mutex m_mutex; // guards everything below
    std::vector<float> m_ring;
    size_t m_read = 0;  // frame index
    size_t m_count = 0; // frames waiting
    uint64_t m_pulled = 0;
};

} // namespace engine
