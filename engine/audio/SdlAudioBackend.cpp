/*
 * Connects the main thread's mix to SDL's audio callback through a ring buffer of stereo frames.
 * Submit appends behind the waiting frames, and Pull, reached through Callback, takes them from
 * m_read. The write position is not stored but derived from m_read and m_count, and m_count alone
 * tells a full ring from an empty one. Callers ask FramesWanted first, since Submit drops what
 * does not fit.
 */
#include "engine/audio/SdlAudioBackend.h"

#include "engine/audio/AudioFormat.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

constexpr int DEVICE_BUFFER_FRAMES = 1024;
constexpr size_t MINIMUM_TARGET_FRAMES = AudioFormat::SAMPLE_RATE / 20; // 50 ms

} // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string* error)
{
    // SDL counts these calls, so each success needs one SDL_QuitSubSystem: on the failure path
    // below or in the destructor.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        if (error != nullptr)
            *error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    SDL_AudioSpec want{};
    want.freq = AudioFormat::SAMPLE_RATE;
    // Native-endian 32-bit float, which is what lets Callback treat the byte stream as float
    // samples.
    want.format = AUDIO_F32SYS;
    want.channels = AudioFormat::CHANNELS;
    want.samples = DEVICE_BUFFER_FRAMES;
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = backend.get();
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the device really takes.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0)
    {
        if (error != nullptr)
            *error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    backend->m_device = device;
    const char* driver = SDL_GetCurrentAudioDriver();
    backend->m_driver = driver != nullptr ? driver : "";
    // A 1024-frame device buffer gives 2048, so the 2400-frame minimum wins at 48000 Hz; a
    // 2048-frame one gives 4096.
    backend->m_target = std::max<size_t>(2u * have.samples, MINIMUM_TARGET_FRAMES);
    backend->m_ring.assign(backend->m_target * AudioFormat::CHANNELS, 0.0f);
    // SDL opens devices paused. Unpausing comes last because the callback may run at once and
    // needs the ring in place.
    SDL_PauseAudioDevice(device, 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend()
{
    if (m_device != 0)
    {
        // Waits for a running callback, so `this` outlives it.
        SDL_CloseAudioDevice(m_device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

size_t SdlAudioBackend::FramesWanted()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Cannot wrap below zero, as Submit keeps m_count at or under m_target.
    return m_target - m_count;
}

void SdlAudioBackend::Submit(const float* samples, size_t frames)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const size_t capacity = m_target;
    frames = std::min(frames, capacity - m_count);
    size_t write = (m_read + m_count) % capacity;
    for (size_t done = 0; done < frames;)
    {
        // Copies up to the ring's end, then continues at its start: with 2400 frames of capacity,
        // writing 1000 at 2000 copies 400 and then 600.
        const size_t run = std::min(frames - done, capacity - write);
        std::memcpy(&m_ring[write * AudioFormat::CHANNELS], samples + done * AudioFormat::CHANNELS,
                    run * AudioFormat::CHANNELS * sizeof(float));
        done += run;
        write = (write + run) % capacity;
    }
    m_count += frames;
}

uint64_t SdlAudioBackend::framesPulled()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pulled;
}

void SdlAudioBackend::Callback(void* self, unsigned char* stream, int length)
{
    // The length is in bytes, and a stereo float frame takes 8, so 8192 bytes are 1024 frames.
    const size_t frames = static_cast<size_t>(length) / (sizeof(float) * AudioFormat::CHANNELS);
    static_cast<SdlAudioBackend*>(self)->Pull(reinterpret_cast<float*>(stream), frames);
}

void SdlAudioBackend::Pull(float* out, size_t frames)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const size_t capacity = m_target;
    const size_t available = std::min(frames, m_count);
    for (size_t done = 0; done < available;)
    {
        const size_t run = std::min(available - done, capacity - m_read);
        std::memcpy(out + done * AudioFormat::CHANNELS, &m_ring[m_read * AudioFormat::CHANNELS],
                    run * AudioFormat::CHANNELS * sizeof(float));
        done += run;
        m_read = (m_read + run) % capacity;
    }
    m_count -= available;
    // SDL does not clear the stream beforehand, so the part the ring could not fill must be zeroed
    // here.
    std::fill(out + available * AudioFormat::CHANNELS, out + frames * AudioFormat::CHANNELS, 0.0f);
    m_pulled += frames;
}

} // namespace engine
