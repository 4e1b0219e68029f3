/*
 * Plays and checks sounds named by a pointer to a member of the audio service's sound list,
 * looking the clip up anew at each call.
 */
#include "template/common/SoundList.h"

#include "services/facade/GantryAudioAccess.h"
#include "services/facade/Tarvo.h"

namespace VQGameplay {

void SoundList::Play(Sound sound, int channel)
{
    if (Gantry::AudioAccess* audio = Gantry::Audio())
        Tarvo::PlaySFX(audio->GetAudioManager().GetAudioSoundList().*sound, 0, true, false, {}, channel);
}

bool SoundList::IsAssigned(Sound sound)
{
    Gantry::AudioAccess* audio = Gantry::Audio();
    return audio != nullptr && (audio->GetAudioManager().GetAudioSoundList().*sound).audioClip != nullptr;
}

} // namespace VQGameplay
