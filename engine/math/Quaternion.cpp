#include "engine/math/Quaternion.h"
#include "engine/math/PortableMath.h"

namespace engine {

namespace {

constexpr double PI_D = 3.14159265358979323846;

// Below this cosine of the pitch the yaw and roll can no longer be told apart from float rounding
// (about 0.006 degrees from straight up or down); the rotation is then read as gimbal-locked.
constexpr double GIMBAL_COSINE = 1e-4;

// Degrees wrapped into [0, 360), without -0 and without a float rounding up to 360.
float WrapDegrees(double radians)
{
    double degrees = std::fmod(radians * (180.0 / PI_D), 360.0);
    if (degrees < 0.0)
    {
        degrees += 360.0;
    }
    const float result = static_cast<float>(degrees + 0.0);
    return result >= 360.0f ? 0.0f : result;
}

// The rotation whose matrix has the columns right, up and forward (an orthonormal basis).
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward)
{
    const float m00 = right.x, m01 = up.x, m02 = forward.x;
    const float m10 = right.y, m11 = up.y, m12 = forward.y;
    const float m20 = right.z, m21 = up.z, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Divide by the largest of the four components, so the square root never sees a tiny number.
    if (trace > 0.0f)
    {
        const float s = 0.5f / std::sqrt(trace + 1.0f);
        q = Quaternion((m21 - m12) * s, (m02 - m20) * s, (m10 - m01) * s, 0.25f / s);
    }
    else if (m00 > m11 && m00 > m22)
    {
        const float s = 2.0f * std::sqrt(1.0f + m00 - m11 - m22);
        q = Quaternion(0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s);
    }
    else if (m11 > m22)
    {
        const float s = 2.0f * std::sqrt(1.0f + m11 - m00 - m22);
        q = Quaternion((m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s);
    }
    else
    {
        const float s = 2.0f * std::sqrt(1.0f + m22 - m00 - m11);
        q = Quaternion((m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s);
    }
    return Quaternion::Normalize(q);
}

} // namespace

Quaternion Quaternion::Euler(float x, float y, float z)
{
    // Half angles in double, so that quarter turns give the exact float components.
    const double toHalfRadians = PI_D / 360.0;
    const double hx = x * toHalfRadians;
    const double hy = y * toHalfRadians;
    const double hz = z * toHalfRadians;
    // Turns about one axis are the common case: an axis at exactly zero
    // skips its sine and cosine, which are the signed zero and 1 anyway.
    const double sx = x == 0.0f ? hx : PortableMath::Sin(hx), cx = x == 0.0f ? 1.0 : PortableMath::Cos(hx);
    const double sy = y == 0.0f ? hy : PortableMath::Sin(hy), cy = y == 0.0f ? 1.0 : PortableMath::Cos(hy);
    const double sz = z == 0.0f ? hz : PortableMath::Sin(hz), cz = z == 0.0f ? 1.0 : PortableMath::Cos(hz);
    // Ry * Rx * Rz expanded.
    return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
            static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Vector3 Quaternion::eulerAngles() const
{
    double qx = x, qy = y, qz = z, qw = w;
    const double norm = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (norm > 0.0)
    {
        qx /= norm;
        qy /= norm;
        qz /= norm;
        qw /= norm;
    }
    // The rotation matrix of Ry(yaw) * Rx(pitch) * Rz(roll) has m12 = -sin(pitch),
    // (m02, m22) = cos(pitch) (sin, cos)(yaw) and (m10, m11) = cos(pitch) (sin, cos)(roll).
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m01 = 2.0 * (qx * qy - qw * qz);
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);

    const double sinPitch = -m12;
    const double cosPitch = std::sqrt(m10 * m10 + m11 * m11);
    if (cosPitch < GIMBAL_COSINE)
    {
        // Pitch +-90: the first row is (cos, +-sin, 0) of yaw -+ roll; put it all into the yaw.
        const double sign = sinPitch > 0.0 ? 1.0 : -1.0;
        return {WrapDegrees(sign * PI_D / 2.0), WrapDegrees(PortableMath::Atan2(sign * m01, m00)), 0.0f};
    }
    return {WrapDegrees(PortableMath::Atan2(sinPitch, cosPitch)), WrapDegrees(PortableMath::Atan2(m02, m22)),
            WrapDegrees(PortableMath::Atan2(m10, m11))};
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis)
{
    const float length = axis.magnitude();
    if (length <= 0.0f)
    {
        return identity();
    }
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    float sine = 0.0f;
    float cosine = 0.0f;
    PortableMath::SinCos(half, sine, cosine);
    const float s = sine / length;
    return {axis.x * s, axis.y * s, axis.z * s, cosine};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const
{
    const Quaternion q = normalized();
    const float sinHalf = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    // atan2 stays accurate for small angles, where acos(w) loses half its digits.
    angle = 2.0f * PortableMath::Atan2(sinHalf, q.w) * Mathf::Rad2Deg;
    if (sinHalf < 1e-7f)
    {
        axis = Vector3::right();
        return;
    }
    axis = Vector3(q.x / sinHalf, q.y / sinHalf, q.z / sinHalf);
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards)
{
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero())
    {
        return identity();
    }
    const Vector3 r = Vector3::Cross(upwards.normalized(), f).normalized();
    if (r == Vector3::zero())
    {
        return FromToRotation(Vector3::forward(), f);
    }
    return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to)
{
    const double fromLength = from.magnitude();
    const double toLength = to.magnitude();
    if (fromLength <= 0.0 || toLength <= 0.0)
    {
        return identity();
    }
    // In double: near-opposite directions make 1 + cos tiny, and float would lose the axis.
    const double fx = from.x / fromLength, fy = from.y / fromLength, fz = from.z / fromLength;
    const double tx = to.x / toLength, ty = to.y / toLength, tz = to.z / toLength;
    const double cosine = fx * tx + fy * ty + fz * tz;
    if (cosine < -1.0 + 1e-12)
    {
        // Half a turn about any axis perpendicular to from: take from x right, or x up if from is along x.
        Vector3 axis = Vector3::Cross(Vector3::right(), from);
        if (axis.sqrMagnitude() < 1e-6f * from.sqrMagnitude())
        {
            axis = Vector3::Cross(Vector3::up(), from);
        }
        axis = axis / axis.magnitude();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // The half-way quaternion: (from x to, 1 + from . to), normalised.
    const double cx = fy * tz - fz * ty;
    const double cy = fz * tx - fx * tz;
    const double cz = fx * ty - fy * tx;
    const double cw = 1.0 + cosine;
    const double norm = std::sqrt(cx * cx + cy * cy + cz * cz + cw * cw);
    return {static_cast<float>(cx / norm), static_cast<float>(cy / norm), static_cast<float>(cz / norm),
            static_cast<float>(cw / norm)};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b)
{
    // The relative rotation conj(a) * b; its vector part keeps small angles accurate.
    const Quaternion r = Multiply(Quaternion(-a.x, -a.y, -a.z, a.w), b);
    const float sinHalf = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return 2.0f * PortableMath::Atan2(sinHalf, Mathf::Abs(r.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t)
{
    float cosine = Dot(a, b);
    Quaternion end = b;
    if (cosine < 0.0f)
    {
        cosine = -cosine;
        end = Quaternion(-b.x, -b.y, -b.z, -b.w);
    }
    float wa = 1.0f - t;
    float wb = t;
    // Nearly equal rotations: sin(theta) is too small to divide by, and the chord is the arc.
    if (cosine < 0.9995f)
    {
        const float theta = PortableMath::Acos(cosine);
        const float inverseSin = 1.0f / PortableMath::Sin(theta);
        wa = PortableMath::Sin((1.0f - t) * theta) * inverseSin;
        wb = PortableMath::Sin(t * theta) * inverseSin;
    }
    return Normalize(Quaternion(a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb,
                                a.w * wa + end.w * wb));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta)
{
    const float angle = Angle(from, to);
    if (angle == 0.0f)
    {
        return to;
    }
    const float t = maxDegreesDelta / angle;
    return t >= 1.0f ? to : SlerpUnclamped(from, to, t);
}

} // namespace engine
