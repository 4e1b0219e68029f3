/*
 * Four-component float arithmetic in which w is treated like the other three: it counts in
 * lengths, dot products, angles and comparisons. Code that wants purely spatial results has to
 * pass w = 0 or cast to Vector3 first. The methods that limit a length or a step compare squared
 * lengths first and take a square root only when they must scale.
 */
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

// A 4D vector (homogeneous points, matrix rows and columns). == and != are approximate: the squared
// distance must be below 1e-10.
struct Vector4
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    // A point is Vector4(p, 1), a direction Vector4(d, 0).
    constexpr explicit Vector4(const Vector3& v, float w = 0.0f) : x(v.x), y(v.y), z(v.z), w(w) {}
    // Drops w (no perspective divide).
    constexpr explicit operator Vector3() const { return {x, y, z}; }

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // Index 0 is x, 1 is y, 2 is z, anything else w.
    constexpr float& operator[](int index)
    {
        return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w));
    }
    constexpr const float& operator[](int index) const
    {
        return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w));
    }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit length, or zero when the length is 1e-5 or less.
    Vector4 normalized() const { return Normalize(*this); }
    // The call with an argument picks the static overload, which returns a new vector; assigning
    // it then replaces all four components together.
    void Normalize() { *this = Normalize(*this); }
    // (0, 0, 3, 4) has length 5 and gives (0, 0, 0.6, 0.8). A point's w of 1 is scaled too, so the
    // result is no longer a point with w = 1.
    static Vector4 Normalize(const Vector4& v)
    {
        const float length = v.magnitude();
        // Dividing by a length of 0 would give NaN. A NaN length also fails this comparison and so
        // yields zero.
        return length > NORMALIZE_EPSILON ? Vector4(v.x / length, v.y / length, v.z / length, v.w / length)
                                          : zero();
    }

    // With a plane stored as (normal, d) and a point as (p, 1), this is the normal's dot product
    // with p, plus d.
    static constexpr float Dot(const Vector4& a, const Vector4& b)
    {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // For two points with equal w this is the ordinary 3D distance.
    static float Distance(const Vector4& a, const Vector4& b)
    {
        return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w).magnitude();
    }
    // t is clamped to [0, 1].
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t)
    {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // t outside [0, 1] extrapolates: from 2 to 6, t = 1.5 gives 8.
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t)
    {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b)
    {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b)
    {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }
    // Component-wise product.
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b)
    {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    // v shortened to maxLength if longer; direction kept.
    static Vector4 ClampMagnitude(const Vector4& v, float maxLength)
    {
        const float sqrLength = v.sqrMagnitude();
        // A zero vector leaves here for any real maxLength, so the division below has a nonzero
        // length.
        if (sqrLength <= maxLength * maxLength)
        {
            return v;
        }
        // (0, 0, 3, 4) limited to 2 gives a factor of 2 / 5 = 0.4 and the result (0, 0, 1.2, 1.6).
        const float factor = maxLength / std::sqrt(sqrLength);
        return {v.x * factor, v.y * factor, v.z * factor, v.w * factor};
    }
    // Steps current towards target by at most maxDistanceDelta without passing it.
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta)
    {
        const Vector4 delta(target.x - current.x, target.y - current.y, target.z - current.z,
                            target.w - current.w);
        const float sqrDistance = delta.sqrMagnitude();
        // The zero test keeps the division below from a zero distance, even for a negative step.
        // The sign test is needed because squaring loses the sign: a step of -1 would otherwise
        // count as a reach of 1. Negative steps move away from target.
        if (sqrDistance == 0.0f ||
            (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        {
            return target;
        }
        // The share of the way to go: a distance of 10 and a step of 3 give 0.3.
        const float factor = maxDistanceDelta / std::sqrt(sqrDistance);
        return {current.x + delta.x * factor, current.y + delta.y * factor, current.z + delta.z * factor,
                current.w + delta.w * factor};
    }
    // Unsigned angle in degrees, in [0, 180]; 0 when either vector is (nearly) zero.
    static float Angle(const Vector4& from, const Vector4& to)
    {
        // One root of the product stands in for multiplying two magnitudes.
        const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < 1e-15f)
        {
            return 0.0f;
        }
        // Rounding can push the ratio of parallel vectors just past 1, where the arc cosine has no
        // value. Example: (1, 0, 0, 0) and (1, 1, 0, 0) give 0.7071, so 45 degrees.
        const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return Mathf::Acos(cosine) * Mathf::Rad2Deg;
    }

    constexpr Vector4& operator+=(const Vector4& o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    constexpr Vector4& operator-=(const Vector4& o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    constexpr Vector4& operator*=(float s)
    {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    constexpr Vector4& operator/=(float s)
    {
        x /= s;
        y /= s;
        z /= s;
        w /= s;
        return *this;
    }

    // Below this length a vector has no usable direction.
    static constexpr float NORMALIZE_EPSILON = 1e-5f;
};

constexpr Vector4 operator+(const Vector4& a, const Vector4& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(const Vector4& a, const Vector4& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator-(const Vector4& v)
{
    return {-v.x, -v.y, -v.z, -v.w};
}
constexpr Vector4 operator*(const Vector4& v, float s)
{
    return {v.x * s, v.y * s, v.z * s, v.w * s};
}
constexpr Vector4 operator*(float s, const Vector4& v)
{
    return {v.x * s, v.y * s, v.z * s, v.w * s};
}
constexpr Vector4 operator/(const Vector4& v, float s)
{
    return {v.x / s, v.y / s, v.z / s, v.w / s};
}
// The limit on the squared distance means a distance of 1e-5. Equality is therefore not
// transitive: x values of 0, 0.000008 and 0.000016 match their neighbours, but the first does not
// match the last. That makes it unsuitable for hash keys.
constexpr bool operator==(const Vector4& a, const Vector4& b)
{
    return (a - b).sqrMagnitude() < 1e-10f;
}
// A vector holding NaN is unequal even to itself, as the comparison in == fails.
constexpr bool operator!=(const Vector4& a, const Vector4& b)
{
    return !(a == b);
}

} // namespace engine
