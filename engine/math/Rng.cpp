#include "engine/math/Rng.h"

namespace engine {

namespace {

// Spreads one 64-bit seed over the generator's state, so nearby seeds give unrelated sequences.
std::uint64_t SplitMix64(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30u)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27u)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31u);
}

} // namespace

void Rng::Seed(std::uint64_t seed)
{
    std::uint64_t mix = seed;
    const std::uint64_t initialState = SplitMix64(mix);
    const std::uint64_t stream = SplitMix64(mix);
    // The reference PCG32 seeding: the increment must be odd.
    m_state = 0;
    m_increment = (stream << 1u) | 1u;
    NextUInt32();
    m_state += initialState;
    NextUInt32();
}

int Rng::Range(int min, int max)
{
    if (max <= min)
    {
        return min;
    }
    const auto range = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Lemire's multiply-and-reject: the high word of value * range is uniform once the few low words
    // that would bias it are rejected.
    std::uint64_t product = static_cast<std::uint64_t>(NextUInt32()) * range;
    auto low = static_cast<std::uint32_t>(product);
    if (low < range)
    {
        const std::uint32_t threshold = (0u - range) % range;
        while (low < threshold)
        {
            product = static_cast<std::uint64_t>(NextUInt32()) * range;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(product >> 32u));
}

float Rng::Range(float min, float max)
{
    const float value = min + (max - min) * Value01Inclusive();
    // The product can round a hair past either bound.
    return min <= max ? Mathf::Clamp(value, min, max) : Mathf::Clamp(value, max, min);
}

Vector3 Rng::InsideUnitSphere()
{
    // Rejection from the cube: only exact arithmetic, so the result is the same on every platform.
    // One draw per statement: the order in which a call's arguments are evaluated differs between
    // compilers.
    while (true)
    {
        const float x = Value01Exclusive() * 2.0f - 1.0f;
        const float y = Value01Exclusive() * 2.0f - 1.0f;
        const float z = Value01Exclusive() * 2.0f - 1.0f;
        const Vector3 p(x, y, z);
        if (p.sqrMagnitude() <= 1.0f)
        {
            return p;
        }
    }
}

Vector2 Rng::InsideUnitCircle()
{
    while (true)
    {
        const float x = Value01Exclusive() * 2.0f - 1.0f;
        const float y = Value01Exclusive() * 2.0f - 1.0f;
        const Vector2 p(x, y);
        if (p.sqrMagnitude() <= 1.0f)
        {
            return p;
        }
    }
}

Vector3 Rng::OnUnitSphere()
{
    while (true)
    {
        const Vector3 p = InsideUnitSphere();
        const float sqrLength = p.sqrMagnitude();
        // Points very near the centre have a poorly resolved direction.
        if (sqrLength > 1e-4f)
        {
            return p / std::sqrt(sqrLength);
        }
    }
}

Quaternion Rng::Rotation()
{
    // A uniform point on the unit 3-sphere is a uniform rotation: reject from the 4D cube, then project.
    while (true)
    {
        const float x = Value01Exclusive() * 2.0f - 1.0f;
        const float y = Value01Exclusive() * 2.0f - 1.0f;
        const float z = Value01Exclusive() * 2.0f - 1.0f;
        const float w = Value01Exclusive() * 2.0f - 1.0f;
        const float sqrLength = x * x + y * y + z * z + w * w;
        if (sqrLength > 1e-4f && sqrLength <= 1.0f)
        {
            const float inverse = 1.0f / std::sqrt(sqrLength);
            return {x * inverse, y * inverse, z * inverse, w * inverse};
        }
    }
}

} // namespace engine
