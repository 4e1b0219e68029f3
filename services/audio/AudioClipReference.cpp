/*
 * Ties a sound's clip and volume to the names content uses for them, and registers the record with
 * the engine.
 */
#include "services/audio/AudioClipReference.h"

#include "engine/audio/AudioClip.h"
#include "engine/content/TypeRegistry.h"

namespace VQAudio {

void AudioClipReference::Reflect(engine::TypeBuilder<AudioClipReference>& type)
{
    type.Field("audioClip", &AudioClipReference::audioClip);
    type.Field("volume", &AudioClipReference::volume);
}

} // namespace VQAudio

ENGINE_REGISTER_RECORD(VQAudio::AudioClipReference);
