#pragma once

#include "engine/content/ContentFwd.h"

#include <memory>

namespace engine {
class AudioClip;
} // namespace engine

namespace VQAudio {

// A sound as game code names it: a clip (may be empty) and a volume factor.
// In content: {"audioClip": {"asset": "Sounds/Throw"}, "volume": 0.8}.
struct AudioClipReference
{
    std::shared_ptr<engine::AudioClip> audioClip;
    float volume = 1.0f;

    static void Reflect(engine::TypeBuilder<AudioClipReference>& type);
};

} // namespace VQAudio
