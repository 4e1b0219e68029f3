#pragma once

#include <memory>

namespace engine {
class AudioClip;
}

namespace VQAudio {

// A sound as game code names it: a clip (may be empty) and a volume factor.
struct AudioClipReference
{
    std::shared_ptr<engine::AudioClip> audioClip;
    float volume = 1.0f;
};

} // namespace VQAudio
