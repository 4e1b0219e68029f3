#pragma once

#include "engine/math/PortableMath.h"

#include <cmath>
#include <limits>

namespace engine {

// Scalar helpers with the float semantics game code expects. Angles are in degrees unless a name says
// radians (Sin, Cos, Tan, Atan2 take and give radians).
struct Mathf
{
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float (a denormal), not the machine epsilon.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    // Equal within a relative 1e-6, or within a few denormals near zero.
    static bool Approximately(float a, float b)
    {
        const float largest = Max(Abs(a), Abs(b));
        return Abs(b - a) < Max(1e-6f * largest, Epsilon * 8.0f);
    }

    static constexpr float Clamp(float value, float min, float max)
    {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int Clamp(int value, int min, int max)
    {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    // t is clamped to [0, 1].
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value)
    {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }

    // t wrapped into [0, length].
    static float Repeat(float t, float length)
    {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // t bounced back and forth between 0 and length.
    static float PingPong(float t, float length)
    {
        const float wrapped = Repeat(t, length * 2.0f);
        return length - Abs(wrapped - length);
    }

    // Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4), as in the default rounding mode.
    static float Round(float f) { return std::nearbyint(f); }
    static int RoundToInt(float f) { return static_cast<int>(std::nearbyint(f)); }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    static int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
    static int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }

    // 1 for zero and positive values, -1 for negative ones.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    static constexpr float Abs(float f) { return f < 0.0f ? -f : f; }
    static constexpr int Abs(int value) { return value < 0 ? -value : value; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }

    static float Sqrt(float f) { return std::sqrt(f); }
    // The same bits on every platform (see PortableMath).
    static float Pow(float f, float p) { return PortableMath::Pow(f, p); }
    static float Exp(float power) { return PortableMath::Exp(power); }
    static float Log(float f) { return PortableMath::Log(f); }
    static float Log10(float f) { return PortableMath::Log10(f); }
    static float Sin(float radians) { return PortableMath::Sin(radians); }
    static float Cos(float radians) { return PortableMath::Cos(radians); }
    static float Tan(float radians) { return PortableMath::Tan(radians); }
    static float Asin(float f) { return PortableMath::Asin(f); }
    static float Acos(float f) { return PortableMath::Acos(f); }
    static float Atan(float f) { return PortableMath::Atan(f); }
    static float Atan2(float y, float x) { return PortableMath::Atan2(y, x); }

    // Steps current towards target by at most maxDelta without passing it.
    static constexpr float MoveTowards(float current, float target, float maxDelta)
    {
        if (Abs(target - current) <= maxDelta)
        {
            return target;
        }
        return current + Sign(target - current) * maxDelta;
    }
    // The shortest signed difference from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target)
    {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f)
        {
            delta -= 360.0f;
        }
        return delta;
    }
    // MoveTowards the short way round the circle.
    static float MoveTowardsAngle(float current, float target, float maxDelta)
    {
        const float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta)
        {
            return target;
        }
        return MoveTowards(current, current + delta, maxDelta);
    }
    // Lerp the short way round the circle; t is clamped.
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

    // Hermite ease between from and to; t is clamped.
    static constexpr float SmoothStep(float from, float to, float t)
    {
        const float c = Clamp01(t);
        const float s = -2.0f * c * c * c + 3.0f * c * c;
        return to * s + from * (1.0f - s);
    }

    // One step of a critically damped spring towards target. smoothTime: roughly the time to reach the
    // target, in seconds (at least 1e-4). maxSpeed caps the speed (Infinity for none). currentVelocity
    // carries the spring's state between calls. Never overshoots the target.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);

    // Classic 2D gradient noise remapped to [0, 1] (in practice about 0.05 to 0.95): 0.5 on integer
    // lattice points, smooth in between, repeating every 256 units. Pure: the same input always gives
    // the same value.
    static float PerlinNoise(float x, float y);

    // Only positive powers of two.
    static constexpr bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
    // The smallest power of two >= value; 0 for values <= 0 and above 2^30 (no int power of two is left).
    static int NextPowerOfTwo(int value);
    // The nearest power of two; the larger one on a tie (3 -> 4). 0 for values <= 0, 2^30 above it.
    static int ClosestPowerOfTwo(int value);
};

} // namespace engine
