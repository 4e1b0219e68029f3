#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/content/ScriptableObject.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound: interleaved float samples, mono or stereo, at some frequency.
// Playing voices share the samples, so a clip may go away while it plays.
//
// From content, a data asset whose "m_file" names a WAV file relative to the
// content folder (content/resources/Sounds/Click.json holds
// {"asset": "engine::AudioClip", "fields": {"m_file": "sounds/click.wav"}},
// so Resources::Load<AudioClip>("Sounds/Click") and {"asset": "Sounds/Click"}
// both work). The file is read when the asset loads and converted to float
// samples at the file's own rate (voices resample to the mix rate as they
// play; more than two channels fold to stereo); a missing or unreadable file
// is a ContentError naming it. From code: Create, or LoadWav.
class AudioClip : public ScriptableObject
{
public:
    // The samples, immutable once made.
    struct Data
    {
        std::vector<float> samples; // frames * channels, interleaved
        int channels = 1;
        int frequency = 48000;
        size_t frames = 0;
    };

    AudioClip();
    ~AudioClip() override;

    // A clip of `samples` (interleaved, samples.size() / channels frames) at
    // `frequency` Hz, played resampled to the mix rate. Null when channels
    // is not 1 or 2 or frequency is not positive.
    static std::shared_ptr<AudioClip> Create(std::string name, int channels, int frequency,
                                             std::vector<float> samples);
    // Reads a WAV file in any encoding SDL decodes, converted to float mono
    // or stereo. Null with `error` set on failure.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path, std::string* error = nullptr);

    // Length in seconds.
    float length() const;
    // Length in sample frames.
    int samples() const { return m_data ? static_cast<int>(m_data->frames) : 0; }
    int channels() const { return m_data ? m_data->channels : 0; }
    int frequency() const { return m_data ? m_data->frequency : 0; }
    const std::shared_ptr<const Data>& data() const { return m_data; }
    // The WAV file named in content, relative to the content folder.
    const std::string& file() const { return m_file; }

    void OnEnable() override;

    static void Reflect(TypeBuilder<AudioClip>& type);

private:
    std::string m_file;
    std::shared_ptr<const Data> m_data;
};

} // namespace engine
