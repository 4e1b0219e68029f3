#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace engine {

// A small seedable random generator (PCG32, seeded through SplitMix64). The same seed gives the same
// sequence on every platform and compiler: it uses only integer arithmetic and exactly rounded float
// operations, no library distributions. Cheap to copy; copies continue independently.
class Rng
{
public:
    static constexpr std::uint64_t DEFAULT_SEED = 0x4752'4F4E'4441'4C21ull;

    explicit Rng(std::uint64_t seed = DEFAULT_SEED) { Seed(seed); }

    // Restarts the sequence of seed.
    void Seed(std::uint64_t seed);

    // Uniform over all 32-bit values.
    std::uint32_t NextUInt32()
    {
        const std::uint64_t old = m_state;
        m_state = old * 6364136223846793005ull + m_increment;
        const auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rotation = static_cast<std::uint32_t>(old >> 59u);
        return (shifted >> rotation) | (shifted << ((0u - rotation) & 31u));
    }
    // Uniform in [0, 1], both ends reachable.
    float Value01Inclusive() { return static_cast<float>(NextUInt32() / 4294967295.0); }
    // Uniform in [0, 1): 24 random bits, so every value is exact and 1 never comes up.
    float Value01Exclusive() { return static_cast<float>(NextUInt32() >> 8u) * (1.0f / 16777216.0f); }

    // Uniform in [min, max), without modulo bias; min when max <= min.
    int Range(int min, int max);
    // Uniform in [min, max], both ends included (the order of the bounds does not matter).
    float Range(float min, float max);

    // Uniform inside (or on) the unit ball / disc.
    Vector3 InsideUnitSphere();
    Vector2 InsideUnitCircle();
    // Uniform on the unit sphere.
    Vector3 OnUnitSphere();
    // Uniform over all rotations.
    Quaternion Rotation();

private:
    std::uint64_t m_state = 0;
    std::uint64_t m_increment = 1;
};

} // namespace engine
