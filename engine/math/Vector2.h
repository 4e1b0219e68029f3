/*
 * Does float-pair arithmetic in inline functions that keep no state outside the vector. Lengths,
 * angles and the approximate == all rest on sqrMagnitude, and the limits in ClampMagnitude and
 * MoveTowards are tested on squares so that a square root is taken only when a vector must be
 * rescaled. The mutating Normalize and normalized() both go through the static Normalize, so one
 * length threshold governs them. The arithmetic and comparison operators that take two operands
 * are free functions after the struct.
 */
#pragma once

#include "engine/math/Mathf.h"

namespace engine {

// A 2D vector or point. == and != are approximate: the squared distance must be below 1e-10.
struct Vector2
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    // Index 0 is x, anything else y.
    constexpr float& operator[](int index) { return index == 0 ? x : y; }
    constexpr const float& operator[](int index) const { return index == 0 ? x : y; }

    // Squaring overflows to infinity once a component passes about 1.8e19, and magnitude() then
    // returns infinity too.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit length, or zero when the length is 1e-5 or less.
    Vector2 normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    static Vector2 Normalize(const Vector2& v)
    {
        const float length = v.magnitude();
        // (3, 4) has length 5 and gives (0.6, 0.8). A NaN length fails the comparison, so it also
        // ends as zero.
        return length > NORMALIZE_EPSILON ? Vector2(v.x / length, v.y / length) : zero();
    }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b)
    {
        // The difference is written out by component because the free operator- is declared only
        // after the struct.
        return Vector2(a.x - b.x, a.y - b.y).magnitude();
    }
    // t is clamped to [0, 1].
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t)
    {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // A t outside [0, 1] extrapolates: from (0, 0) to (10, 0), t = 1.5 gives (15, 0).
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t)
    {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // Works per component, so the result can equal neither input: (1, 5) and (3, 2) give (1, 2).
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b)
    {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b)
    {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    // Component-wise product.
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    // v shortened to maxLength if longer; direction kept.
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength)
    {
        const float sqrLength = v.sqrMagnitude();
        if (sqrLength <= maxLength * maxLength)
        {
            return v;
        }
        // For (6, 8) and maxLength 5, the squares are 100 and 25, so the factor is 5 / 10 and the
        // result (3, 4). A zero vector has already returned above, which keeps this division away
        // from 0 / 0.
        const float factor = maxLength / std::sqrt(sqrLength);
        return {v.x * factor, v.y * factor};
    }
    // Steps current towards target by at most maxDistanceDelta without passing it.
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta)
    {
        const Vector2 delta(target.x - current.x, target.y - current.y);
        const float sqrDistance = delta.sqrMagnitude();
        // The zero test prevents a division by zero below. The sign of maxDistanceDelta is checked
        // separately because squaring loses it: a negative step must fall through and move away
        // from target.
        if (sqrDistance == 0.0f ||
            (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        {
            return target;
        }
        // From (0, 0) to (3, 4) with a step of 2, the factor is 2 / 5 and the result (1.2, 1.6); a
        // step of -2 gives (-1.2, -1.6).
        const float factor = maxDistanceDelta / std::sqrt(sqrDistance);
        return {current.x + delta.x * factor, current.y + delta.y * factor};
    }
    // Unsigned angle in degrees, in [0, 180]; 0 when either vector is (nearly) zero.
    static float Angle(const Vector2& from, const Vector2& to)
    {
        // One root of the product stands for both lengths multiplied. The cut-off below applies to
        // that product, so a tiny vector against a long one can still give an angle.
        const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < 1e-15f)
        {
            return 0.0f;
        }
        // Rounding can push the ratio slightly past 1 for parallel vectors, where an arc cosine
        // would be NaN.
        const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return Mathf::Acos(cosine) * Mathf::Rad2Deg;
    }
    // Angle with the sign of the turn: positive counter-clockwise (from x towards y).
    static float SignedAngle(const Vector2& from, const Vector2& to)
    {
        // The cross product gives the side: (1, 0) to (0, 1) is +1, hence 90, and the reverse is
        // -90. For opposite vectors it is 0, so the sign of 180 depends on Mathf::Sign(0).
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }

    constexpr Vector2& operator+=(const Vector2& o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(const Vector2& o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr Vector2& operator/=(float s)
    {
        x /= s;
        y /= s;
        return *this;
    }

    // Below this length a vector has no usable direction.
    static constexpr float NORMALIZE_EPSILON = 1e-5f;
};

constexpr Vector2 operator+(const Vector2& a, const Vector2& b)
{
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(const Vector2& a, const Vector2& b)
{
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator-(const Vector2& v)
{
    return {-v.x, -v.y};
}
constexpr Vector2 operator*(const Vector2& v, float s)
{
    return {v.x * s, v.y * s};
}
constexpr Vector2 operator*(float s, const Vector2& v)
{
    return {v.x * s, v.y * s};
}
constexpr Vector2 operator/(const Vector2& v, float s)
{
    return {v.x / s, v.y / s};
}
// Not transitive: points 0.000009 apart are equal, but two such steps in a line are not. From 128
// upwards neighbouring floats differ by more than the tolerance, so there the test is in effect
// exact.
constexpr bool operator==(const Vector2& a, const Vector2& b)
{
    return (a - b).sqrMagnitude() < 1e-10f;
}
constexpr bool operator!=(const Vector2& a, const Vector2& b)
{
    return !(a == b);
}

} // namespace engine
