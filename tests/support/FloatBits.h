#pragma once

#include <cstdint>
#include <cstring>

namespace testsupport {

// A float's bits and back, for tests that compare floats bit for bit.
inline std::uint32_t BitsOf(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline float FloatOf(std::uint32_t bits)
{
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace testsupport
