#include "engine/cameras/CameraNoise.h"

#include "engine/content/TypeRegistry.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace engine {

namespace {

// Perlin noise repeats every 256 units; wrapping keeps float precision as
// noise time grows over a long session.
constexpr double NOISE_PERIOD = 256.0;

uint64_t Mix(uint64_t value)
{
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30u)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27u)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31u);
}

// Where one axis of one octave reads the noise field: a start along x and a
// row in y, both fixed by the seed so every axis sways on its own.
struct Lane
{
    float start = 0.0f;
    float row = 0.0f;
};

Lane LaneOf(uint32_t seed, uint32_t channel, uint32_t octave, uint32_t axis)
{
    const uint64_t bits =
        Mix((static_cast<uint64_t>(seed) << 32u) ^ (channel << 24u) ^ (octave << 8u) ^ axis);
    Lane lane;
    // 24 bits each, scaled into [0, 256): exact in float.
    lane.start = static_cast<float>(bits & 0xFFFFFFu) * (256.0f / 16777216.0f);
    lane.row = static_cast<float>((bits >> 32u) & 0xFFFFFFu) * (256.0f / 16777216.0f);
    return lane;
}

float Axis(double time, float frequency, Lane lane)
{
    const double x = std::fmod(time * static_cast<double>(frequency), NOISE_PERIOD);
    // PerlinNoise is in [0, 1]; centre it on 0.
    return 2.0f * Mathf::PerlinNoise(static_cast<float>(x) + lane.start, lane.row) - 1.0f;
}

Vector3 SampleChannel(const std::vector<NoiseOctave>& octaves, uint32_t seed, uint32_t channel, double time)
{
    Vector3 sum;
    for (size_t i = 0; i < octaves.size(); ++i)
    {
        const NoiseOctave& octave = octaves[i];
        const auto index = static_cast<uint32_t>(i);
        sum.x += octave.amplitude.x * Axis(time, octave.frequency.x, LaneOf(seed, channel, index, 0));
        sum.y += octave.amplitude.y * Axis(time, octave.frequency.y, LaneOf(seed, channel, index, 1));
        sum.z += octave.amplitude.z * Axis(time, octave.frequency.z, LaneOf(seed, channel, index, 2));
    }
    return sum;
}

} // namespace

CameraNoise::CameraNoise() = default;

void CameraNoise::SetAmplitudeGain(float gain)
{
    if (std::isfinite(gain))
        m_amplitudeGain = gain;
}

void CameraNoise::SetFrequencyGain(float gain)
{
    if (std::isfinite(gain))
        m_frequencyGain = gain;
}

void CameraNoise::Advance(float deltaTime)
{
    if (std::isfinite(m_frequencyGain) && std::isfinite(deltaTime))
        m_time += static_cast<double>(m_frequencyGain) * static_cast<double>(deltaTime);
}

void CameraNoise::Sample(Vector3& position, Vector3& rotationDegrees) const
{
    if (m_amplitudeGain == 0.0f || !std::isfinite(m_amplitudeGain))
    {
        position = Vector3::zero();
        rotationDegrees = Vector3::zero();
        return;
    }
    position = SampleChannel(m_profile.position, m_seed, 0, m_time) * m_amplitudeGain;
    rotationDegrees = SampleChannel(m_profile.rotation, m_seed, 1, m_time) * m_amplitudeGain;
}

void CameraNoise::Reflect(TypeBuilder<CameraNoise>& type)
{
    type.Base<Behaviour>();
    type.Field("m_amplitudeGain", &CameraNoise::m_amplitudeGain);
    type.Field("m_frequencyGain", &CameraNoise::m_frequencyGain);
    type.Field("m_seed", &CameraNoise::m_seed);
    type.Field("m_profile", &CameraNoise::m_profile);
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::CameraNoise);
