#pragma once

#include "services/audio/AudioSoundList.h"

namespace VQGameplay {

// The template's way to the project's named sounds (the audio service's sound list).
class SoundList
{
public:
    using Sound = VQAudio::AudioClipReference VQAudio::AudioSoundList::*;

    SoundList() = delete;

    // Plays the named sound once on the sound-effect channel; nothing without an audio service.
    static void Play(Sound sound, int channel = 2);
    // Whether the sound list names a clip for the sound.
    static bool IsAssigned(Sound sound);
};

} // namespace VQGameplay
