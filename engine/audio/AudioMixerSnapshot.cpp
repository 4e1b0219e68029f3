/*
 * Hands the transition to the owning mixer; without one, nothing happens.
 */
#include "engine/audio/AudioMixerSnapshot.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

void AudioMixerSnapshot::TransitionTo(float seconds)
{
    if (m_mixer != nullptr)
        m_mixer->TransitionTo(*this, seconds);
}

} // namespace engine
