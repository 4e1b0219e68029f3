/*
 * Builds 4x4 transforms from position, rotation, scale or view parameters, and computes inverses
 * and determinants. Elements are stored column by column, so m[12] to m[14] hold the translation.
 * TRS starts from Rotate and edits that result in place. The inverse and determinant share one
 * path: twelve 2x2 minors are computed in double, combined into the determinant, and narrowed to
 * float only at the end.
 */
#include "engine/math/Matrix4x4.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// The 2x2 minors of the top and bottom row pairs; both the inverse and the determinant are built
// from them (Laplace expansion by complementary minors).
struct Minors
{
    // Index k names the same column pair in both sets: 01, 02, 03, 12, 13, 23. Complementary pairs
    // therefore have indices that add up to 5, which is why s0 is multiplied by c5.
    double s0, s1, s2, s3, s4, s5;
    double c0, c1, c2, c3, c4, c5;
};

Minors ComputeMinors(const Matrix4x4& a)
{
    // Widening before multiplying keeps each product of two floats exact, so a minor rounds only
    // in its subtraction.
    const auto e = [&a](int row, int col) { return static_cast<double>(a(row, col)); };
    Minors n{};
    n.s0 = e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1);
    n.s1 = e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2);
    n.s2 = e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3);
    n.s3 = e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2);
    n.s4 = e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3);
    n.s5 = e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3);
    n.c5 = e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3);
    n.c4 = e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3);
    n.c3 = e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2);
    n.c2 = e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3);
    n.c1 = e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2);
    n.c0 = e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1);
    return n;
}

double Determinant(const Minors& n)
{
    return n.s0 * n.c5 - n.s1 * n.c4 + n.s2 * n.c3 + n.s3 * n.c2 - n.s4 * n.c1 + n.s5 * n.c0;
}

} // namespace

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale)
{
    Matrix4x4 r = Rotate(rotation);
    for (int row = 0; row < 3; ++row)
    {
        // Scaling the columns applies scale before rotation. With a 90 degree turn about z and
        // scale.x = 2, column 0 goes from (0, 1, 0) to (0, 2, 0).
        r(row, 0) *= scale.x;
        r(row, 1) *= scale.y;
        r(row, 2) *= scale.z;
    }
    r.m[12] = position.x;
    r.m[13] = position.y;
    r.m[14] = position.z;
    return r;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& offset)
{
    Matrix4x4 r = identity();
    r.m[12] = offset.x;
    r.m[13] = offset.y;
    r.m[14] = offset.z;
    return r;
}

// Expects a unit quaternion, as nothing is normalised here: (0, 0, 1, 1) would give the first
// column (-1, 2, 0).
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q)
{
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // Zero entries are not written, so this relies on a default-constructed matrix being all
    // zeros.
    Matrix4x4 r;
    r.m[0] = 1.0f - 2.0f * (yy + zz);
    r.m[1] = 2.0f * (xy + wz);
    r.m[2] = 2.0f * (xz - wy);
    r.m[4] = 2.0f * (xy - wz);
    r.m[5] = 1.0f - 2.0f * (xx + zz);
    r.m[6] = 2.0f * (yz + wx);
    r.m[8] = 2.0f * (xz + wy);
    r.m[9] = 2.0f * (yz - wx);
    r.m[10] = 1.0f - 2.0f * (xx + yy);
    r.m[15] = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& scale)
{
    Matrix4x4 r;
    r.m[0] = scale.x;
    r.m[5] = scale.y;
    r.m[10] = scale.z;
    r.m[15] = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar)
{
    // clip z = a * z + b with w = z: (a * n + b) / n = -1 and (a * f + b) / f = 1.
    const float focal = 1.0f / Mathf::Tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    // Must not be zero. With near 1 and far 3, a = 2 and b = -3, so z = 1 maps to -1 and z = 3 to
    // 1.
    const float depth = zFar - zNear;
    Matrix4x4 r;
    r(0, 0) = focal / aspect;
    r(1, 1) = focal;
    r(2, 2) = (zFar + zNear) / depth;
    r(2, 3) = -2.0f * zFar * zNear / depth;
    r(3, 2) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::inverse() const
{
    const Minors n = ComputeMinors(*this);
    const double det = Determinant(n);
    // Only an exactly zero determinant counts as singular; callers recognise that case by the
    // all-zero result.
    if (det == 0.0)
    {
        return zero();
    }
    const double inv = 1.0 / det;
    const auto e = [this](int row, int col) { return static_cast<double>((*this)(row, col)); };
    // The transposed cofactors. For Scale(2, 4, 5) the first entry is 4 * 5 = 20 and the
    // determinant 40, giving 0.5.
    const double r[4][4] = {{(e(1, 1) * n.c5 - e(1, 2) * n.c4 + e(1, 3) * n.c3),
                             (-e(0, 1) * n.c5 + e(0, 2) * n.c4 - e(0, 3) * n.c3),
                             (e(3, 1) * n.s5 - e(3, 2) * n.s4 + e(3, 3) * n.s3),
                             (-e(2, 1) * n.s5 + e(2, 2) * n.s4 - e(2, 3) * n.s3)},
                            {(-e(1, 0) * n.c5 + e(1, 2) * n.c2 - e(1, 3) * n.c1),
                             (e(0, 0) * n.c5 - e(0, 2) * n.c2 + e(0, 3) * n.c1),
                             (-e(3, 0) * n.s5 + e(3, 2) * n.s2 - e(3, 3) * n.s1),
                             (e(2, 0) * n.s5 - e(2, 2) * n.s2 + e(2, 3) * n.s1)},
                            {(e(1, 0) * n.c4 - e(1, 1) * n.c2 + e(1, 3) * n.c0),
                             (-e(0, 0) * n.c4 + e(0, 1) * n.c2 - e(0, 3) * n.c0),
                             (e(3, 0) * n.s4 - e(3, 1) * n.s2 + e(3, 3) * n.s0),
                             (-e(2, 0) * n.s4 + e(2, 1) * n.s2 - e(2, 3) * n.s0)},
                            {(-e(1, 0) * n.c3 + e(1, 1) * n.c1 - e(1, 2) * n.c0),
                             (e(0, 0) * n.c3 - e(0, 1) * n.c1 + e(0, 2) * n.c0),
                             (-e(3, 0) * n.s3 + e(3, 1) * n.s1 - e(3, 2) * n.s0),
                             (e(2, 0) * n.s3 - e(2, 1) * n.s1 + e(2, 2) * n.s0)}};
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row)
    {
        for (int col = 0; col < 4; ++col)
        {
            result(row, col) = static_cast<float>(r[row][col] * inv);
        }
    }
    return result;
}

// Narrowing can turn a tiny determinant into 0 although inverse() still succeeds, as with a
// uniform scale of 1e-16.
float Matrix4x4::determinant() const
{
    return static_cast<float>(Determinant(ComputeMinors(*this)));
}

} // namespace engine
