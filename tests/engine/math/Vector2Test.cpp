/*
 * Checks how Vector2 normalises, measures angles and limits lengths, with the edge cases of tiny
 * and zero vectors.
 */
#include "engine/math/Vector2.h"

#include "engine/math/MathTestHelpers.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Vector2, NormalizeTurnsTinyVectorsIntoZero)
{
    EXPECT_TRUE(Vector2(1e-5f, 0.0f).normalized() == Vector2::zero());
    EXPECT_TRUE(Vector2(0.0f, 2e-5f).normalized() == Vector2::up());
    // The length is 5, so the parts become -3/5 and 4/5.
    EXPECT_TRUE(Vector2(-3.0f, 4.0f).normalized() == Vector2(-0.6f, 0.8f));
}

TEST(Vector2, AnglesAndSignedAngles)
{
    EXPECT_NEAR(90.0f, Vector2::Angle(Vector2::right(), Vector2::up()), 1e-4f);
    // Counter-clockwise is positive.
    EXPECT_NEAR(90.0f, Vector2::SignedAngle(Vector2::right(), Vector2::up()), 1e-4f);
    EXPECT_NEAR(-45.0f, Vector2::SignedAngle(Vector2::right(), Vector2(1.0f, -1.0f)), 1e-4f);
    // A zero vector has no direction; the angle is then 0 rather than NaN.
    EXPECT_EQ(0.0f, Vector2::Angle(Vector2::zero(), Vector2::up()));
}

TEST(Vector2, MoveTowardsAndClampMagnitude)
{
    EXPECT_TRUE(Vector2::MoveTowards(Vector2::zero(), Vector2(0.0f, 4.0f), 1.0f) == Vector2(0.0f, 1.0f));
    // A step of 9 is longer than the distance of 4, so it ends on the target without overshooting.
    EXPECT_TRUE(Vector2::MoveTowards(Vector2::zero(), Vector2(0.0f, 4.0f), 9.0f) == Vector2(0.0f, 4.0f));
    // Length 10 is scaled by 5/10.
    EXPECT_TRUE(Vector2::ClampMagnitude(Vector2(6.0f, 8.0f), 5.0f) == Vector2(3.0f, 4.0f));
}

} // namespace
} // namespace engine
