/*
 * Converts between decibels and linear gain, flooring both at the silence level.
 */
#include "engine/audio/AudioFormat.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

float AudioFormat::DecibelsToGain(float decibels)
{
    // The negated test also turns NaN into silence; -20 dB gives 10^-1 = 0.1.
    if (!(decibels > SILENCE_DECIBELS))
        return 0.0f;
    return Mathf::Pow(10.0f, decibels / 20.0f);
}

float AudioFormat::GainToDecibels(float gain)
{
    if (!(gain > 0.0f))
        return SILENCE_DECIBELS;
    return std::max(SILENCE_DECIBELS, 20.0f * Mathf::Log10(gain));
}

} // namespace engine
