#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "services/audio/AudioClipReference.h"

#include <vector>

namespace VQAudio {

// Plays a configured sound once on the effects channel, for UI and animation events to call.
class PlayOneShotAudio : public engine::Behaviour
{
public:
    void Play();
    // One sound of m_audioArray, drawn uniformly; nothing when it is empty.
    void PlayRandom();

    static void Reflect(engine::TypeBuilder<PlayOneShotAudio>& type);

private:
    AudioClipReference m_audio;
    std::vector<AudioClipReference> m_audioArray;
};

} // namespace VQAudio
