/*
 * Checks Vector3's normalisation, approximate equality, left-handed products and angles,
 * projections, interpolation and conversions. Tables hold the cases where rounding or a near-zero
 * length decides the result, and each row runs through every form of the operation. Most results
 * are compared with Near, as float arithmetic rarely lands on the exact decimal.
 */
#include "engine/math/Vector3.h"

#include "engine/math/MathTestHelpers.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Vector3, NormalizeTurnsTinyVectorsIntoZero)
{
    struct Case
    {
        Vector3 v;
        Vector3 expected;
    };
    const Case cases[] = {
        // Exactly 1e-5 long is still too short to have a direction.
        {{1e-5f, 0.0f, 0.0f}, Vector3::zero()},   {{0.0f, -2e-5f, 0.0f}, Vector3::down()},
        {{3e-6f, 4e-6f, 0.0f}, Vector3::zero()},  {{0.0f, 0.0f, 0.0f}, Vector3::zero()},
        {{3.0f, 0.0f, 4.0f}, {0.6f, 0.0f, 0.8f}},
    };
    for (const Case& c : cases)
    {
        EXPECT_TRUE(Near(c.expected, c.v.normalized(), 1e-6f));
        EXPECT_TRUE(Near(c.expected, Vector3::Normalize(c.v), 1e-6f));
        // The member Normalize changes its vector in place, so it works on a copy of the const
        // case; all three forms must agree on the cut-off.
        Vector3 v = c.v;
        v.Normalize();
        EXPECT_TRUE(Near(c.expected, v, 1e-6f));
    }
}

TEST(Vector3, EqualityIsApproximate)
{
    const Vector3 a(1.0f, 2.0f, 3.0f);
    // Squared distance 1e-12 is under 1e-10; 1e-8 is not.
    EXPECT_TRUE(a == Vector3(1.0f, 2.0f, 3.000001f));
    EXPECT_TRUE(a != Vector3(1.0f, 2.0f, 3.0001f));
}

TEST(Vector3, CrossFollowsTheLeftHandedFrame)
{
    // Each axis is the cross product of the other two in cyclic order; swapping the operands would
    // flip the sign.
    EXPECT_TRUE(Near(Vector3::forward(), Vector3::Cross(Vector3::right(), Vector3::up())));
    EXPECT_TRUE(Near(Vector3::right(), Vector3::Cross(Vector3::up(), Vector3::forward())));
    EXPECT_TRUE(Near(Vector3::up(), Vector3::Cross(Vector3::forward(), Vector3::right())));
}

TEST(Vector3, AngleIsUnsignedAndGuarded)
{
    struct Case
    {
        Vector3 from;
        Vector3 to;
        float expected;
    };
    const Case cases[] = {
        {Vector3::forward(), Vector3::right(), 90.0f},
        {{1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, 45.0f},
        {Vector3::up(), Vector3::down() * 3.0f, 180.0f},
        // The cosine of these parallel vectors rounds to 1 + 1.2e-7; clamped, that is 0 rather than NaN.
        {{0.1f, 0.1f, 0.7f}, Vector3(0.1f, 0.1f, 0.7f) * 3.0f, 0.0f},
        {Vector3::zero(), Vector3::up(), 0.0f},
        // Lengths 1e-8 and 1e-8: the product 1e-16 is under 1e-15, so no angle is measured.
        {{1e-8f, 0.0f, 0.0f}, {0.0f, 1e-8f, 0.0f}, 0.0f},
        // 1e-7 and 1e-7 give 1e-14, enough for the real 90.
        {{1e-7f, 0.0f, 0.0f}, {0.0f, 1e-7f, 0.0f}, 90.0f},
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(c.expected, Vector3::Angle(c.from, c.to), 1e-3f);
        // Swapping the vectors must not change the result, since the angle carries no sign.
        EXPECT_NEAR(c.expected, Vector3::Angle(c.to, c.from), 1e-3f);
    }
}

TEST(Vector3, SignedAngleMatchesPositiveYaw)
{
    // The third argument is the axis that gives the sign: seen with up as the axis, turning from
    // forward to right is positive, and to left negative.
    EXPECT_NEAR(90.0f, Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 1e-4f);
    EXPECT_NEAR(-90.0f, Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), 1e-4f);
}

TEST(Vector3, ProjectionsAndReflection)
{
    const Vector3 v(2.0f, 3.0f, -1.0f);
    // The length of the target must not matter: the dot product 12 over the squared length 16 is
    // 0.75, and 0.75 times 4 gives 3 again.
    EXPECT_TRUE(Near(Vector3(0.0f, 3.0f, 0.0f), Vector3::Project(v, Vector3::up() * 4.0f)));
    // Projecting onto a zero vector gives zero, where a plain division by its squared length would
    // give NaN.
    EXPECT_TRUE(Near(Vector3::zero(), Vector3::Project(v, Vector3::zero())));
    EXPECT_TRUE(Near(Vector3(2.0f, 0.0f, -1.0f), Vector3::ProjectOnPlane(v, Vector3::up())));
    // Twice the part along the normal is taken away: 3 - 2 * 3 = -3.
    EXPECT_TRUE(Near(Vector3(2.0f, -3.0f, -1.0f), Vector3::Reflect(v, Vector3::up())));
}

TEST(Vector3, LerpClampsAndMoveTowardsStops)
{
    const Vector3 a(0.0f, 0.0f, 0.0f);
    const Vector3 b(10.0f, 0.0f, 0.0f);
    EXPECT_TRUE(Near(b, Vector3::Lerp(a, b, 1.5f)));
    // Without the clamp, t = 1.5 runs past b to 15.
    EXPECT_TRUE(Near(Vector3(15.0f, 0.0f, 0.0f), Vector3::LerpUnclamped(a, b, 1.5f)));
    EXPECT_TRUE(Near(Vector3(3.0f, 0.0f, 0.0f), Vector3::MoveTowards(a, b, 3.0f)));
    EXPECT_TRUE(Near(b, Vector3::MoveTowards(a, b, 30.0f)));
    EXPECT_TRUE(Near(Vector3(0.6f, 0.8f, 0.0f), Vector3::ClampMagnitude(Vector3(3.0f, 4.0f, 0.0f), 1.0f)));
    // A vector exactly at the limit, here 5 long, keeps its length; clamping only ever shortens.
    EXPECT_TRUE(Near(Vector3(3.0f, 4.0f, 0.0f), Vector3::ClampMagnitude(Vector3(3.0f, 4.0f, 0.0f), 5.0f)));
}

TEST(Vector3, ComponentAccessAndConversions)
{
    Vector3 v(1.0f, 2.0f, 3.0f);
    // The index operator gives a reference into the vector, so this write changes z; the Scale
    // check below relies on it, with 7 * 3 = 21.
    v[2] = 7.0f;
    EXPECT_EQ(7.0f, v.z);
    EXPECT_EQ(2.0f, v[1]);
    const Vector2 flat(v);
    EXPECT_EQ(2.0f, flat.y);
    // The z dropped on the way to Vector2 does not come back: it is 0, not 7.
    EXPECT_TRUE(Near(Vector3(1.0f, 2.0f, 0.0f), Vector3(flat)));
    EXPECT_TRUE(Near(Vector3(2.0f, 1.0f, 21.0f), Vector3::Scale(v, Vector3(2.0f, 0.5f, 3.0f))));
    // Min works per component, so the result may equal neither input.
    EXPECT_TRUE(
        Near(Vector3(1.0f, 1.0f, 3.0f), Vector3::Min(Vector3(1.0f, 5.0f, 3.0f), Vector3(4.0f, 1.0f, 6.0f))));
}

} // namespace
} // namespace engine
