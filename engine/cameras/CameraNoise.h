#pragma once

#include "engine/cameras/NoiseProfile.h"
#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace engine {

// The Perlin noise stage of the virtual camera on the same object
// (component type "engine::CameraNoise"; fields "m_amplitudeGain",
// "m_frequencyGain", "m_seed", "m_profile"). It sways the camera's view
// without touching the virtual camera's transform: the camera phase adds
// the offsets on top of the pose it reads.
//
// The gains may be read and written at any time; the camera phase reads
// them, so a change made during a frame shows from the next camera update
// (that same frame's, when made before LateUpdate ends). Noise time
// advances by frequency gain x the scaled frame time, so slow motion slows
// the sway and a time scale of 0 freezes it. The same seed and the same
// frame times give the same sway.
class CameraNoise : public Behaviour
{
public:
    CameraNoise();

    // Scales every amplitude of the profile; 0 leaves the pose exact.
    float amplitudeGain() const { return m_amplitudeGain; }
    // Non-finite values are ignored.
    void SetAmplitudeGain(float gain);
    // Scales the rate at which noise time runs; 0 holds the current offsets.
    float frequencyGain() const { return m_frequencyGain; }
    // Non-finite values are ignored.
    void SetFrequencyGain(float gain);

    const NoiseProfile& profile() const { return m_profile; }
    void SetProfile(const NoiseProfile& profile) { m_profile = profile; }
    uint32_t seed() const { return m_seed; }
    void SetSeed(uint32_t seed) { m_seed = seed; }

    // Seconds of noise time run so far (frequency gain x scaled time).
    double noiseTime() const { return m_time; }
    void ResetTime() { m_time = 0.0; }

    // Run by the camera phase once per frame.
    void Advance(float deltaTime);
    // The offsets at the current noise time: along the camera's axes (units)
    // and Euler degrees. Both zero when the amplitude gain is 0.
    void Sample(Vector3& position, Vector3& rotationDegrees) const;

    static void Reflect(TypeBuilder<CameraNoise>& type);

private:
    float m_amplitudeGain = 1.0f;
    float m_frequencyGain = 1.0f;
    uint32_t m_seed = 0;
    NoiseProfile m_profile;

    double m_time = 0.0;
};

} // namespace engine
