#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

// A rotation as a unit quaternion, in the standard (Hamilton) form, acting on the y-up, z-forward,
// x-right frame: positive yaw (about y) turns +z towards +x, positive pitch (about x) tips +z down,
// positive roll (about z) turns +x towards +y. Euler angles are degrees applied z, then x, then y.
// a * b rotates by b first, then by a. Default-constructs to the identity.
struct Quaternion
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // q = Ry(y) * Rx(x) * Rz(z), angles in degrees.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Each angle in [0, 360); pitch (x) within [0, 90] or [270, 360). At pitch +-90 the roll (z) reads 0
    // and the remaining turn is in the yaw. Euler(q.eulerAngles()) gives back q (up to sign).
    Vector3 eulerAngles() const;

    // Rotation by degrees about axis (any length); identity for a zero axis.
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // angle in degrees, in [0, 360]; axis of unit length, (1, 0, 0) for the identity.
    void ToAngleAxis(float& angle, Vector3& axis) const;

    // The rotation that turns forward() to forward and, as far as possible, up() to upwards.
    // A zero forward gives the identity; an upwards parallel to forward (or zero) is ignored and the
    // shortest turn from forward() is taken.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up());
    // The shortest rotation turning from's direction to to's; identity if either is zero.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    static constexpr float Dot(const Quaternion& a, const Quaternion& b)
    {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The conjugate over the squared norm: the exact inverse even when q has drifted from unit length.
    static constexpr Quaternion Inverse(const Quaternion& q)
    {
        const float sqrNorm = Dot(q, q);
        if (sqrNorm <= 0.0f)
        {
            return identity();
        }
        const float inv = 1.0f / sqrNorm;
        return {-q.x * inv, -q.y * inv, -q.z * inv, q.w * inv};
    }
    // Degrees between the two rotations, in [0, 180]; q and -q are the same rotation.
    static float Angle(const Quaternion& a, const Quaternion& b);

    // Unit length; identity when q is (nearly) zero.
    static Quaternion Normalize(const Quaternion& q)
    {
        const float length = std::sqrt(Dot(q, q));
        if (length < NORMALIZE_EPSILON)
        {
            return identity();
        }
        const float inv = 1.0f / length;
        return {q.x * inv, q.y * inv, q.z * inv, q.w * inv};
    }
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }

    // Normalised component-wise blend, the short way round; t clamped to [0, 1]. Cheaper than Slerp,
    // but the speed is not constant along the arc.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t)
    {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t)
    {
        const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
        const float s = 1.0f - t;
        const float u = t * sign;
        return Normalize(
            Quaternion(a.x * s + b.x * u, a.y * s + b.y * u, a.z * s + b.z * u, a.w * s + b.w * u));
    }
    // Constant-speed blend along the short arc; t clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t)
    {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns from towards to by at most maxDegreesDelta, without passing it.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    constexpr Quaternion& operator*=(const Quaternion& rhs)
    {
        *this = Multiply(*this, rhs);
        return *this;
    }

    static constexpr Quaternion Multiply(const Quaternion& a, const Quaternion& b)
    {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }

    static constexpr float NORMALIZE_EPSILON = 1e-5f;
};

// Rotates by b, then by a.
constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b)
{
    return Quaternion::Multiply(a, b);
}

// Rotates the vector: v + 2w(u x v) + 2u x (u x v), with u the vector part.
constexpr Vector3 operator*(const Quaternion& q, const Vector3& v)
{
    const Vector3 u(q.x, q.y, q.z);
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

// Approximate: true when the dot product exceeds 0.999999. q and -q compare unequal.
constexpr bool operator==(const Quaternion& a, const Quaternion& b)
{
    return Quaternion::Dot(a, b) > 0.999999f;
}
constexpr bool operator!=(const Quaternion& a, const Quaternion& b)
{
    return !(a == b);
}

} // namespace engine
