/*
 * Limits the process-wide master gain to 0 to 1 and registers the listener component; a NaN volume
 * keeps the previous gain.
 */
#include "engine/audio/AudioListener.h"

#include "engine/content/TypeRegistry.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioListener::SetVolume(float volume)
{
    if (!std::isnan(volume))
        s_volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioListener::Reflect(TypeBuilder<AudioListener>& type)
{
    type.Base<Behaviour>();
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::AudioListener);
