/*
 * Forwards the two calls, which take no arguments so that events can make them, to the sound
 * facade with fixed volume, channel and pitch.
 */
#include "services/audio/PlayOneShotAudio.h"

#include "engine/content/TypeRegistry.h"
#include "engine/ui/MethodRegistry.h"
#include "services/facade/Tarvo.h"

namespace VQAudio {

void PlayOneShotAudio::Reflect(engine::TypeBuilder<PlayOneShotAudio>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_audio", &PlayOneShotAudio::m_audio);
    type.Field("m_audioArray", &PlayOneShotAudio::m_audioArray);
}

void PlayOneShotAudio::Play()
{
    // The 2 is the channel and equals AudioManager::CHANNEL_SFX; a change to that constant has to
    // be repeated here.
    Tarvo::PlayOneShotSFX(m_audio, 1.0f, 2, 1.0f);
}

void PlayOneShotAudio::PlayRandom()
{
    Tarvo::PlayRandomOneShotSFX(m_audioArray, 1.0f, 2, 1.0f);
}

} // namespace VQAudio

ENGINE_REGISTER_COMPONENT(VQAudio::PlayOneShotAudio);
ENGINE_REGISTER_METHOD(VQAudio::PlayOneShotAudio, Play);
ENGINE_REGISTER_METHOD(VQAudio::PlayOneShotAudio, PlayRandom);
