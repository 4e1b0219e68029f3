#include "engine/math/Mathf.h"

#include <array>

namespace engine {

namespace {

// The reference permutation of gradient noise, so the pattern is the same on every machine.
constexpr std::array<unsigned char, 256> PERMUTATION = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,
    69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,
    94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136,
    171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122,
    60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161,
    1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,
    164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126,
    255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213,
    119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
    19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,  242, 193,
    238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,
    222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

int Hash(int i)
{
    return PERMUTATION[static_cast<size_t>(i & 255)];
}

// Quintic fade: zero first and second derivatives at the lattice points, so the noise is smooth there.
float Fade(float t)
{
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// Dot product of the offset with one of eight gradients: the axes and the diagonals.
float Gradient(int hash, float x, float y)
{
    switch (hash & 7)
    {
    case 0:
        return x + y;
    case 1:
        return -x + y;
    case 2:
        return x - y;
    case 3:
        return -x - y;
    case 4:
        return x;
    case 5:
        return -x;
    case 6:
        return y;
    default:
        return -y;
    }
}

// Lattice cell of a floored coordinate, wrapped to the table; fmod is exact, so huge inputs still
// give a defined cell.
int Cell(float floored)
{
    float wrapped = std::fmod(floored, 256.0f);
    if (wrapped < 0.0f)
    {
        wrapped += 256.0f;
    }
    return static_cast<int>(wrapped) & 255;
}

} // namespace

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime)
{
    const float time = Max(0.0001f, smoothTime);
    const float omega = 2.0f / time;
    const float x = omega * deltaTime;
    // Cheap approximation of exp(-x), accurate for the small steps of a frame.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * time;
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float clampedTarget = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = clampedTarget + (change + temp) * decay;
    if ((originalTarget - current > 0.0f) == (output > originalTarget))
    {
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::PerlinNoise(float x, float y)
{
    if (!std::isfinite(x) || !std::isfinite(y))
    {
        return 0.5f;
    }
    const float floorX = std::floor(x);
    const float floorY = std::floor(y);
    const int xi = Cell(floorX);
    const int yi = Cell(floorY);
    const float xf = x - floorX;
    const float yf = y - floorY;
    const float u = Fade(xf);
    const float v = Fade(yf);

    const int aa = Hash(Hash(xi) + yi);
    const int ab = Hash(Hash(xi) + yi + 1);
    const int ba = Hash(Hash(xi + 1) + yi);
    const int bb = Hash(Hash(xi + 1) + yi + 1);

    const float bottom = LerpUnclamped(Gradient(aa, xf, yf), Gradient(ba, xf - 1.0f, yf), u);
    const float top = LerpUnclamped(Gradient(ab, xf, yf - 1.0f), Gradient(bb, xf - 1.0f, yf - 1.0f), u);
    const float noise = LerpUnclamped(bottom, top, v);
    // With these gradients |noise| <= 1, so the result stays in [0, 1].
    return 0.5f + 0.5f * noise;
}

int Mathf::NextPowerOfTwo(int value)
{
    if (value <= 0 || value > (1 << 30))
    {
        return 0;
    }
    unsigned int v = static_cast<unsigned int>(value) - 1u;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1u);
}

int Mathf::ClosestPowerOfTwo(int value)
{
    if (value <= 0)
    {
        return 0;
    }
    if (value > (1 << 30))
    {
        return 1 << 30;
    }
    const int next = NextPowerOfTwo(value);
    const int previous = next >> 1;
    return (value - previous < next - value) ? previous : next;
}

} // namespace engine
