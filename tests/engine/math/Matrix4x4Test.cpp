#include "engine/math/Matrix4x4.h"

#include "engine/math/MathTestHelpers.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Matrix4x4, StorageIsColumnMajor)
{
    const Matrix4x4 t = Matrix4x4::Translate(Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(1.0f, t.m[12]);
    EXPECT_EQ(2.0f, t.m[13]);
    EXPECT_EQ(3.0f, t.m[14]);
    EXPECT_EQ(2.0f, t(1, 3));
    EXPECT_TRUE(Vector4(1.0f, 2.0f, 3.0f, 1.0f) == t.GetColumn(3));
    EXPECT_TRUE(Vector4(0.0f, 1.0f, 0.0f, 2.0f) == t.GetRow(1));
    EXPECT_TRUE(NearMatrix(Matrix4x4::zero(), Matrix4x4()));
}

TEST(Matrix4x4, TrsScalesThenRotatesThenTranslates)
{
    const Vector3 position(1.0f, -2.0f, 5.0f);
    const Quaternion rotation = Quaternion::Euler(30.0f, 60.0f, -15.0f);
    const Vector3 scale(2.0f, 0.5f, 3.0f);
    const Matrix4x4 trs = Matrix4x4::TRS(position, rotation, scale);
    const Vector3 points[] = {Vector3::zero(), Vector3::one(), {-3.0f, 0.25f, 7.0f}};
    for (const Vector3& p : points)
    {
        const Vector3 expected = position + rotation * Vector3::Scale(scale, p);
        EXPECT_TRUE(Near(expected, trs.MultiplyPoint3x4(p), 1e-5f));
        EXPECT_TRUE(Near(expected, trs.MultiplyPoint(p), 1e-5f));
        EXPECT_TRUE(Near(rotation * Vector3::Scale(scale, p), trs.MultiplyVector(p), 1e-5f));
    }
    const Matrix4x4 composed =
        Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(scale);
    EXPECT_TRUE(NearMatrix(composed, trs));
    // Rotation keeps volume, so only the scale changes it.
    EXPECT_NEAR(2.0f * 0.5f * 3.0f, trs.determinant(), 1e-5f);
}

TEST(Matrix4x4, InverseRoundTrips)
{
    const Matrix4x4 trs = Matrix4x4::TRS(Vector3(4.0f, 0.5f, -3.0f), Quaternion::Euler(-20.0f, 135.0f, 40.0f),
                                         Vector3(1.5f, 2.0f, 0.25f));
    EXPECT_TRUE(NearMatrix(Matrix4x4::identity(), trs * trs.inverse()));
    EXPECT_TRUE(NearMatrix(Matrix4x4::identity(), trs.inverse() * trs));
    const Vector3 p(0.3f, -7.0f, 2.0f);
    EXPECT_TRUE(Near(p, trs.inverse().MultiplyPoint3x4(trs.MultiplyPoint3x4(p)), 1e-4f));

    // A projection has a non-affine bottom row; the general inverse must still undo it.
    const Matrix4x4 projection = Matrix4x4::Perspective(60.0f, 1.5f, 0.3f, 100.0f);
    EXPECT_TRUE(NearMatrix(Matrix4x4::identity(), projection * projection.inverse(), 1e-4f));
    EXPECT_TRUE(Near(
        p + Vector3(0.0f, 0.0f, 10.0f),
        projection.inverse().MultiplyPoint(projection.MultiplyPoint(p + Vector3(0.0f, 0.0f, 10.0f))), 1e-3f));
}

TEST(Matrix4x4, SingularInverseIsZero)
{
    const Matrix4x4 flat = Matrix4x4::Scale(Vector3(1.0f, 0.0f, 1.0f));
    EXPECT_EQ(0.0f, flat.determinant());
    EXPECT_TRUE(NearMatrix(Matrix4x4::zero(), flat.inverse()));
}

TEST(Matrix4x4, TransposeSwapsRowsAndColumns)
{
    Matrix4x4 a;
    for (int i = 0; i < 16; ++i)
    {
        a.m[i] = static_cast<float>(i);
    }
    const Matrix4x4 t = a.transpose();
    EXPECT_EQ(a(1, 3), t(3, 1));
    EXPECT_EQ(a(2, 0), t(0, 2));
    EXPECT_TRUE(a.GetRow(2) == t.GetColumn(2));
}

TEST(Matrix4x4, PerspectiveMapsTheFrustumToClipSpace)
{
    // fov 90 and aspect 2: at depth d the view spans y in [-d, d] and x in [-2d, 2d].
    const float zNear = 1.0f;
    const float zFar = 11.0f;
    const Matrix4x4 p = Matrix4x4::Perspective(90.0f, 2.0f, zNear, zFar);
    struct Case
    {
        Vector3 view;
        Vector3 ndc;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, zNear}, {0.0f, 0.0f, -1.0f}},
        {{0.0f, 0.0f, zFar}, {0.0f, 0.0f, 1.0f}},
        // Top right corner of the near plane, and of the far plane.
        {{2.0f, 1.0f, zNear}, {1.0f, 1.0f, -1.0f}},
        {{22.0f, 11.0f, zFar}, {1.0f, 1.0f, 1.0f}},
        // Half way to the left and bottom edges at depth 4; z = (1.2 * 4 - 2.2) / 4, with
        // 1.2 = (far + near) / (far - near) and -2.2 = -2 far near / (far - near).
        {{-4.0f, -2.0f, 4.0f}, {-0.5f, -0.5f, 0.65f}},
    };
    for (const Case& c : cases)
    {
        EXPECT_TRUE(Near(c.ndc, p.MultiplyPoint(c.view), 1e-5f));
    }
    // Clip w is the view depth, so points behind the eye get a negative w and are clipped.
    const Vector4 clip = p * Vector4(0.0f, 0.0f, 5.0f, 1.0f);
    EXPECT_FLOAT_EQ(5.0f, clip.w);
}

} // namespace
} // namespace engine
