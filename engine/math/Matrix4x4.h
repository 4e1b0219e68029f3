#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// A 4x4 float matrix acting on column vectors (p' = M * p), stored column-major: element (row, col)
// is m[col * 4 + row], so m[12], m[13], m[14] hold the translation. Default-constructs to all zeros.
struct Matrix4x4
{
    float m[16] = {};

    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }

    static constexpr Matrix4x4 zero() { return {}; }
    static constexpr Matrix4x4 identity()
    {
        Matrix4x4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
        return r;
    }

    // Scales, then rotates, then translates: T * R * S.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& offset);
    static Matrix4x4 Rotate(const Quaternion& rotation);
    static Matrix4x4 Scale(const Vector3& scale);
    // Projection for a left-handed view looking down +z, to OpenGL clip space: x right and y up map
    // to NDC x and y in [-1, 1] at the edges of the vertical field of view (aspect = width / height),
    // a point at view z = zNear to NDC z = -1 and at z = zFar to +1; clip w = view z.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);

    constexpr Vector4 GetColumn(int index) const
    {
        return {m[index * 4], m[index * 4 + 1], m[index * 4 + 2], m[index * 4 + 3]};
    }
    constexpr Vector4 GetRow(int index) const
    {
        return {m[index], m[4 + index], m[8 + index], m[12 + index]};
    }
    constexpr void SetColumn(int index, const Vector4& column)
    {
        m[index * 4] = column.x;
        m[index * 4 + 1] = column.y;
        m[index * 4 + 2] = column.z;
        m[index * 4 + 3] = column.w;
    }
    constexpr void SetRow(int index, const Vector4& row)
    {
        m[index] = row.x;
        m[4 + index] = row.y;
        m[8 + index] = row.z;
        m[12 + index] = row.w;
    }

    // Full transform with the perspective divide by the resulting w.
    Vector3 MultiplyPoint(const Vector3& p) const
    {
        const float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
        const float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
        const float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
        const float inverseW = 1.0f / (m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15]);
        return {x * inverseW, y * inverseW, z * inverseW};
    }
    // Affine transform: ignores the bottom row. Faster for TRS matrices.
    constexpr Vector3 MultiplyPoint3x4(const Vector3& p) const
    {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    // Direction transform: no translation.
    constexpr Vector3 MultiplyVector(const Vector3& v) const
    {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }

    // The general inverse; the zero matrix when this one is singular.
    Matrix4x4 inverse() const;
    constexpr Matrix4x4 transpose() const
    {
        Matrix4x4 r;
        for (int row = 0; row < 4; ++row)
        {
            for (int col = 0; col < 4; ++col)
            {
                r.m[row * 4 + col] = m[col * 4 + row];
            }
        }
        return r;
    }
    float determinant() const;
};

constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b)
{
    Matrix4x4 r;
    for (int col = 0; col < 4; ++col)
    {
        for (int row = 0; row < 4; ++row)
        {
            r.m[col * 4 + row] = a.m[row] * b.m[col * 4] + a.m[4 + row] * b.m[col * 4 + 1] +
                                 a.m[8 + row] * b.m[col * 4 + 2] + a.m[12 + row] * b.m[col * 4 + 3];
        }
    }
    return r;
}

constexpr Vector4 operator*(const Matrix4x4& a, const Vector4& v)
{
    return {a.m[0] * v.x + a.m[4] * v.y + a.m[8] * v.z + a.m[12] * v.w,
            a.m[1] * v.x + a.m[5] * v.y + a.m[9] * v.z + a.m[13] * v.w,
            a.m[2] * v.x + a.m[6] * v.y + a.m[10] * v.z + a.m[14] * v.w,
            a.m[3] * v.x + a.m[7] * v.y + a.m[11] * v.z + a.m[15] * v.w};
}

} // namespace engine
