/*
 * Checks that Vector4 normalises over all four components and converts to and from Vector3 with
 * the right w.
 */
#include "engine/math/Vector4.h"

#include "engine/math/MathTestHelpers.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Vector4, NormalizeTurnsTinyVectorsIntoZero)
{
    EXPECT_TRUE(Vector4(0.0f, 0.0f, 0.0f, 1e-5f).normalized() == Vector4::zero());
    EXPECT_TRUE(Vector4(0.0f, 0.0f, 0.0f, 2e-5f).normalized() == Vector4(0.0f, 0.0f, 0.0f, 1.0f));
    // The length is the square root of 4, so each 1 becomes 0.5.
    EXPECT_TRUE(Vector4(1.0f, 1.0f, 1.0f, 1.0f).normalized() == Vector4(0.5f, 0.5f, 0.5f, 0.5f));
}

TEST(Vector4, PointsAndDirectionsFromVector3)
{
    const Vector4 point(Vector3(1.0f, 2.0f, 3.0f), 1.0f);
    EXPECT_EQ(1.0f, point.w);
    // Without an explicit w the conversion gives 0, as for a direction, which a translation matrix
    // leaves unmoved.
    EXPECT_EQ(0.0f, Vector4(Vector3::up()).w);
    EXPECT_TRUE(Vector3(point) == Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_FLOAT_EQ(1.0f + 4.0f + 9.0f + 1.0f, Vector4::Dot(point, point));
}

} // namespace
} // namespace engine
