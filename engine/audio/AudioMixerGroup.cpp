/*
 * Multiplies linear gains up to the master, so one silent ancestor silences the group; two at -20
 * dB give 0.01.
 */
#include "engine/audio/AudioMixerGroup.h"

#include "engine/audio/AudioFormat.h"

namespace engine {

float AudioMixerGroup::gain() const
{
    float gain = 1.0f;
    for (const AudioMixerGroup* group = this; group != nullptr; group = group->parent())
        gain *= AudioFormat::DecibelsToGain(group->m_volume);
    return gain;
}

} // namespace engine
