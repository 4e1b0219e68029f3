/*
 * Holds decoded sound as interleaved float samples, made from memory, from a WAV file or from an
 * asset's m_file. LoadWav reads the file through SDL, and Convert turns its samples into mono or
 * stereo floats. OnEnable resolves m_file below the content root, loads it through LoadWav and
 * takes over the sample data. The factories report failure with a null pointer, while OnEnable
 * throws a ContentError.
 */
#include "engine/audio/AudioClip.h"

#include "engine/content/ContentDatabase.h"
#include "engine/content/ContentError.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"

#include <SDL.h>

namespace engine {

namespace {

// Decoded WAV bytes to float frames at the file's rate. The rate is left to
// the voices, which resample anyway for pitch: SDL's stream resampler
// trims the end of short sounds.
bool Convert(const SDL_AudioSpec& spec, const Uint8* bytes, Uint32 length, AudioClip::Data& data,
             std::string* error)
{
    // Mono stays mono and anything wider becomes stereo, so a six-channel file is mixed down by
    // the stream. Passing the same frequency on both sides leaves the rate alone.
    const int channels = spec.channels >= 2 ? 2 : 1;
    SDL_AudioStream* stream =
        SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_F32SYS, channels, spec.freq);
    if (stream == nullptr)
    {
        if (error != nullptr)
            *error = SDL_GetError();
        return false;
    }
    // The stream may hold back input while it waits for more; the flush makes the tail available,
    // or the sound's end would be missing.
    bool ok =
        SDL_AudioStreamPut(stream, bytes, static_cast<int>(length)) == 0 && SDL_AudioStreamFlush(stream) == 0;
    if (ok)
    {
        const int available = SDL_AudioStreamAvailable(stream);
        data.samples.resize(static_cast<size_t>(available) / sizeof(float));
        const int got = available > 0 ? SDL_AudioStreamGet(stream, data.samples.data(), available) : 0;
        ok = got >= 0;
        // Shrinks the buffer to what was delivered, so no zero-filled samples trail the sound.
        if (ok)
            data.samples.resize(static_cast<size_t>(got) / sizeof(float));
    }
    // Read before the stream is freed, so that no later SDL call can replace the message.
    if (!ok && error != nullptr)
        *error = SDL_GetError();
    SDL_FreeAudioStream(stream);
    data.channels = channels;
    data.frequency = spec.freq;
    // The division drops an incomplete last frame: 1001 stereo floats give 500 frames, and the
    // resize below cuts the buffer to 1000.
    data.frames = data.samples.size() / static_cast<size_t>(channels);
    data.samples.resize(data.frames * static_cast<size_t>(channels));
    return ok;
}

} // namespace

AudioClip::AudioClip() = default;
AudioClip::~AudioClip() = default;

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                             std::vector<float> samples)
{
    // Rejecting other channel counts also rules out a division by zero below.
    if ((channels != 1 && channels != 2) || frequency <= 0)
        return nullptr;
    auto data = std::make_shared<Data>();
    data->channels = channels;
    data->frequency = frequency;
    data->frames = samples.size() / static_cast<size_t>(channels);
    // Keeps samples.size() equal to frames times channels: 5 stereo samples become 2 frames and 4
    // samples.
    samples.resize(data->frames * static_cast<size_t>(channels));
    data->samples = std::move(samples);
    auto clip = std::make_shared<AudioClip>();
    clip->SetName(std::move(name));
    clip->m_data = std::move(data);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path, std::string* error)
{
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr)
    {
        if (error != nullptr)
            *error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec spec{};
    Uint8* bytes = nullptr;
    Uint32 length = 0;
    // The 1 hands the file to SDL, which closes it on success and on failure, so neither path
    // closes it here.
    if (SDL_LoadWAV_RW(file, 1, &spec, &bytes, &length) == nullptr)
    {
        if (error != nullptr)
            *error = SDL_GetError();
        return nullptr;
    }
    auto data = std::make_shared<Data>();
    const bool ok = Convert(spec, bytes, length, *data, error);
    // SDL allocated this buffer. It is freed before the result is tested, so a failed conversion
    // does not leak it.
    SDL_FreeWAV(bytes);
    if (!ok)
        return nullptr;
    auto clip = std::make_shared<AudioClip>();
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    // The name is the file name without its last extension: "sounds/door.open.wav" gives
    // "door.open". A dot in a folder name or at the start of the file name does not count, so
    // "sounds/.wav" stays ".wav".
    clip->SetName(
        path.substr(start, dot != std::string::npos && dot > start ? dot - start : std::string::npos));
    clip->m_data = std::move(data);
    return clip;
}

float AudioClip::length() const
{
    if (!m_data || m_data->frequency <= 0)
        return 0.0f;
    // Divides in double because a float cannot hold every large frame count exactly. 66150 frames
    // at 44100 Hz give 1.5 seconds.
    return static_cast<float>(static_cast<double>(m_data->frames) / m_data->frequency);
}

void AudioClip::OnEnable()
{
    // A clip from Create or LoadWav sets no m_file and keeps the samples it already has.
    if (m_file.empty())
        return;
    World* world = World::TryCurrent();
    ContentDatabase* content = world != nullptr ? world->content() : nullptr;
    // Runs before m_file is joined to the root, so a path rejected here is never opened.
    if (!ContentDatabase::IsResourcePath(m_file))
        throw ContentError(m_file, "",
                           "audio clip \"" + name() +
                               "\": m_file must be relative to the content folder, '/' separated, "
                               "without \"..\"");
    if (content == nullptr)
        throw ContentError(m_file, "", "audio clip \"" + name() + "\" is loaded without a content folder");
    const std::string path = content->root() + "/" + m_file;
    std::string error;
    std::shared_ptr<AudioClip> loaded = LoadWav(path, &error);
    if (loaded == nullptr)
        throw ContentError(path, "", "cannot read the sound of audio clip \"" + name() + "\": " + error);
    // Only the sample data is taken over; the name LoadWav derived from the path goes away with
    // the temporary clip. Earlier failures throw, so existing data is replaced only after a full
    // load.
    m_data = loaded->m_data;
}

void AudioClip::Reflect(TypeBuilder<AudioClip>& type)
{
    type.Base<ScriptableObject>();
    type.Field("m_file", &AudioClip::m_file);
}

} // namespace engine

ENGINE_REGISTER_ASSET(engine::AudioClip);
