#include "engine/math/Quaternion.h"

#include "engine/math/MathTestHelpers.h"
#include "engine/math/Rng.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct TurnCase
{
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

TEST(Quaternion, EulerFollowsTheFrameConventions)
{
    const TurnCase cases[] = {
        // Positive yaw turns forward towards right.
        {{0.0f, 90.0f, 0.0f}, Vector3::forward(), Vector3::right()},
        // Positive pitch tips forward downwards.
        {{90.0f, 0.0f, 0.0f}, Vector3::forward(), Vector3::down()},
        // Positive roll turns right towards up.
        {{0.0f, 0.0f, 90.0f}, Vector3::right(), Vector3::up()},
        {{0.0f, -90.0f, 0.0f}, Vector3::forward(), Vector3::left()},
        {{-90.0f, 0.0f, 0.0f}, Vector3::forward(), Vector3::up()},
    };
    for (const TurnCase& c : cases)
    {
        EXPECT_TRUE(Near(c.expected, Quaternion::Euler(c.euler) * c.input))
            << "euler " << c.euler.x << ", " << c.euler.y << ", " << c.euler.z;
    }
}

TEST(Quaternion, EulerAppliesZThenXThenY)
{
    const TurnCase cases[] = {
        // Pitch leaves right alone, then yaw 90 turns right to back. Yaw first would end up at up.
        {{90.0f, 90.0f, 0.0f}, Vector3::right(), Vector3::back()},
        // Roll turns right to up, then pitch 90 turns up to forward. Pitch first would end up at up.
        {{90.0f, 0.0f, 90.0f}, Vector3::right(), Vector3::forward()},
        // Roll turns right to up, yaw leaves up alone. Yaw first would give back.
        {{0.0f, 90.0f, 90.0f}, Vector3::right(), Vector3::up()},
    };
    for (const TurnCase& c : cases)
    {
        EXPECT_TRUE(Near(c.expected, Quaternion::Euler(c.euler) * c.input))
            << "euler " << c.euler.x << ", " << c.euler.y << ", " << c.euler.z;
    }
    const Quaternion composed = Quaternion::AngleAxis(-50.0f, Vector3::up()) *
                                Quaternion::AngleAxis(20.0f, Vector3::right()) *
                                Quaternion::AngleAxis(75.0f, Vector3::forward());
    EXPECT_TRUE(SameRotation(composed, Quaternion::Euler(20.0f, -50.0f, 75.0f)));
}

struct ReadBackCase
{
    Vector3 euler;
    Vector3 expected;
};

TEST(Quaternion, EulerAnglesReadBackInZeroTo360)
{
    const ReadBackCase cases[] = {
        {{30.0f, 45.0f, 60.0f}, {30.0f, 45.0f, 60.0f}},
        {{-30.0f, 0.0f, 0.0f}, {330.0f, 0.0f, 0.0f}},
        {{0.0f, -45.0f, 0.0f}, {0.0f, 315.0f, 0.0f}},
        {{0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 350.0f}},
        {{370.0f, 740.0f, -330.0f}, {10.0f, 20.0f, 30.0f}},
        // Pitch past 90 is folded back: tipping 100 down is tipping 80 down while facing back, upside down.
        {{100.0f, 0.0f, 0.0f}, {80.0f, 180.0f, 180.0f}},
        {{180.0f, 0.0f, 0.0f}, {0.0f, 180.0f, 180.0f}},
        {{-100.0f, 10.0f, 0.0f}, {280.0f, 190.0f, 180.0f}},
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        // Gimbal lock, pitch +90: only yaw - roll matters, and it all goes to the yaw.
        {{90.0f, 30.0f, 0.0f}, {90.0f, 30.0f, 0.0f}},
        {{90.0f, 30.0f, 20.0f}, {90.0f, 10.0f, 0.0f}},
        // Pitch -90 (read as 270): yaw + roll.
        {{-90.0f, 30.0f, 20.0f}, {270.0f, 50.0f, 0.0f}},
        {{270.0f, 0.0f, 45.0f}, {270.0f, 45.0f, 0.0f}},
    };
    for (const ReadBackCase& c : cases)
    {
        const Vector3 angles = Quaternion::Euler(c.euler).eulerAngles();
        EXPECT_TRUE(SameAngles(c.expected, angles))
            << "euler " << c.euler.x << ", " << c.euler.y << ", " << c.euler.z;
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_GE(angles[i], 0.0f);
            EXPECT_LT(angles[i], 360.0f);
        }
    }
}

TEST(Quaternion, EulerAnglesRoundTripIncludingNearGimbalLock)
{
    Rng rng(7);
    for (int i = 0; i < 2000; ++i)
    {
        const Quaternion q = rng.Rotation();
        EXPECT_TRUE(SameRotation(q, Quaternion::Euler(q.eulerAngles())));
    }
    for (float pitch : {89.9f, 89.99f, 89.999f, 89.9999f, 90.0f, -89.99f, -89.9999f, -90.0f})
    {
        const Quaternion q = Quaternion::Euler(pitch, 40.0f, 25.0f);
        const Vector3 angles = q.eulerAngles();
        // Within the gimbal band the read-back trades accuracy for a defined split: under 0.01 degrees.
        EXPECT_TRUE(SameRotation(q, Quaternion::Euler(angles), 0.01f)) << "pitch " << pitch;
        EXPECT_TRUE(angles.x <= 90.0f || angles.x >= 270.0f) << "pitch " << pitch;
    }
}

TEST(Quaternion, DefaultIsIdentity)
{
    const Quaternion q;
    EXPECT_EQ(0.0f, q.x);
    EXPECT_EQ(1.0f, q.w);
    EXPECT_TRUE(Near(Vector3(1.0f, 2.0f, 3.0f), q * Vector3(1.0f, 2.0f, 3.0f)));
}

TEST(Quaternion, MultiplicationAppliesTheRightOperandFirst)
{
    const Quaternion yaw = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    const Quaternion pitch = Quaternion::Euler(90.0f, 0.0f, 0.0f);
    // Pitch takes forward to down, then yaw leaves down alone.
    EXPECT_TRUE(Near(Vector3::down(), (yaw * pitch) * Vector3::forward()));
    // Yaw takes forward to right, then pitch leaves right alone.
    EXPECT_TRUE(Near(Vector3::right(), (pitch * yaw) * Vector3::forward()));
}

TEST(Quaternion, EqualityIsApproximateAndSignSensitive)
{
    const Quaternion q = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    EXPECT_TRUE(q == Quaternion::Euler(10.0f, 20.0f, 30.00001f));
    EXPECT_TRUE(q != Quaternion::Euler(10.0f, 20.0f, 31.0f));
    EXPECT_TRUE(q != Quaternion(-q.x, -q.y, -q.z, -q.w));
}

TEST(Quaternion, InverseUndoesTheRotation)
{
    const Quaternion q = Quaternion::Euler(35.0f, -70.0f, 110.0f);
    EXPECT_TRUE(SameRotation(Quaternion::identity(), Quaternion::Inverse(q) * q));
    const Vector3 v(1.0f, -2.0f, 0.5f);
    EXPECT_TRUE(Near(v, Quaternion::Inverse(q) * (q * v)));
    // A quaternion of length 2 still inverts exactly.
    const Quaternion scaled(q.x * 2.0f, q.y * 2.0f, q.z * 2.0f, q.w * 2.0f);
    const Quaternion product = scaled * Quaternion::Inverse(scaled);
    EXPECT_NEAR(1.0f, product.w, 1e-6f);
}

TEST(Quaternion, AngleAxisAndBack)
{
    const Quaternion q = Quaternion::AngleAxis(120.0f, Vector3(0.0f, 2.0f, 0.0f));
    EXPECT_TRUE(SameRotation(Quaternion::Euler(0.0f, 120.0f, 0.0f), q));
    float angle = 0.0f;
    Vector3 axis;
    Quaternion::AngleAxis(-40.0f, Vector3::forward()).ToAngleAxis(angle, axis);
    // -40 about forward is +40 about back.
    EXPECT_NEAR(40.0f, angle, 1e-4f);
    EXPECT_TRUE(Near(Vector3::back(), axis));
    Quaternion::identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(0.0f, angle);
    EXPECT_TRUE(Near(Vector3::right(), axis));
    EXPECT_TRUE(SameRotation(Quaternion::identity(), Quaternion::AngleAxis(30.0f, Vector3::zero())));
}

TEST(Quaternion, AngleBetweenRotations)
{
    const Quaternion a = Quaternion::Euler(0.0f, 10.0f, 0.0f);
    EXPECT_NEAR(80.0f, Quaternion::Angle(a, Quaternion::Euler(0.0f, 90.0f, 0.0f)), 1e-3f);
    EXPECT_NEAR(0.0f, Quaternion::Angle(a, Quaternion(-a.x, -a.y, -a.z, -a.w)), 1e-3f);
    // Small angles stay accurate (an acos of the dot product would read 0 here).
    EXPECT_NEAR(0.05f, Quaternion::Angle(a, Quaternion::Euler(0.0f, 10.05f, 0.0f)), 2e-3f);
}

TEST(Quaternion, LookRotationPointsForwardAlongTheDirection)
{
    const Vector3 directions[] = {Vector3::forward(),  Vector3::back(),    Vector3::right(),
                                  Vector3::left(),     {1.0f, 2.0f, 3.0f}, {-4.0f, 0.5f, -1.0f},
                                  {0.0f, -1.0f, 0.01f}};
    for (const Vector3& d : directions)
    {
        const Quaternion q = Quaternion::LookRotation(d);
        EXPECT_TRUE(Near(d.normalized(), q * Vector3::forward()));
        // Up stays in the vertical plane through the direction, on the upper side.
        const Vector3 up = q * Vector3::up();
        EXPECT_NEAR(0.0f, Vector3::Dot(up, Vector3::Cross(Vector3::up(), d).normalized()), 1e-5f);
        EXPECT_GT(up.y, 0.0f);
    }
    const Quaternion back = Quaternion::LookRotation(Vector3::back());
    EXPECT_TRUE(SameAngles({0.0f, 180.0f, 0.0f}, back.eulerAngles()));
}

TEST(Quaternion, LookRotationRespectsTheGivenUp)
{
    // Facing forward with up to the right is a roll that takes up to right: -90 about z.
    const Quaternion q = Quaternion::LookRotation(Vector3::forward(), Vector3::right());
    EXPECT_TRUE(Near(Vector3::forward(), q * Vector3::forward()));
    EXPECT_TRUE(Near(Vector3::right(), q * Vector3::up()));
    EXPECT_TRUE(SameRotation(Quaternion::Euler(0.0f, 0.0f, -90.0f), q));
    // An up that is not perpendicular is straightened: facing right, up tilted forward, up stays up.
    const Quaternion r = Quaternion::LookRotation(Vector3::right(), Vector3(0.7f, 1.0f, 0.0f));
    EXPECT_TRUE(Near(Vector3::up(), r * Vector3::up()));
}

TEST(Quaternion, LookRotationDegenerateInputs)
{
    EXPECT_TRUE(SameRotation(Quaternion::identity(), Quaternion::LookRotation(Vector3::zero())));
    EXPECT_TRUE(SameRotation(Quaternion::identity(), Quaternion::LookRotation(Vector3(1e-6f, 0.0f, 0.0f))));
    // Up parallel to the direction (or zero) carries no roll: the shortest turn from forward is taken.
    const Vector3 dirs[] = {Vector3::up(), Vector3::down(), Vector3(0.0f, 3.0f, 0.0f)};
    for (const Vector3& d : dirs)
    {
        const Quaternion q = Quaternion::LookRotation(d, Vector3::up());
        EXPECT_TRUE(Near(d.normalized(), q * Vector3::forward()));
        EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::forward(), d), q));
    }
    const Quaternion noUp = Quaternion::LookRotation(Vector3::right(), Vector3::zero());
    EXPECT_TRUE(SameRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f), noUp));
}

TEST(Quaternion, FromToRotationTurnsTheShortestWay)
{
    struct Case
    {
        Vector3 from;
        Vector3 to;
    };
    const Case cases[] = {
        {Vector3::forward(), Vector3::right()},
        {{1.0f, 2.0f, 3.0f}, {-3.0f, 0.5f, 2.0f}},
        {Vector3::up(), Vector3::up() * 5.0f},
        // Opposite directions: half a turn about some perpendicular axis.
        {Vector3::forward(), Vector3::back()},
        {Vector3::right(), Vector3::left()},
        {{1.0f, 1.0f, 0.0f}, {-1.0f, -1.0f, 0.0f}},
        // Nearly opposite: 1 + cos is about 5e-9 here, below float precision.
        {Vector3::forward(), {1e-4f, 0.0f, -1.0f}},
    };
    for (const Case& c : cases)
    {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(c.to.normalized(), (q * c.from).normalized(), 1e-4f));
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), Quaternion::Angle(Quaternion::identity(), q), 1e-2f);
    }
    EXPECT_TRUE(
        SameRotation(Quaternion::identity(), Quaternion::FromToRotation(Vector3::zero(), Vector3::up())));
}

TEST(Quaternion, LerpAndSlerpBlendTheShortWay)
{
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    const Quaternion half = Quaternion::Euler(0.0f, 45.0f, 0.0f);
    EXPECT_TRUE(SameRotation(half, Quaternion::Slerp(a, b, 0.5f)));
    EXPECT_TRUE(SameRotation(half, Quaternion::Lerp(a, b, 0.5f)));
    // Slerp keeps a constant speed: a quarter of the way is 22.5 degrees.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(0.0f, 22.5f, 0.0f), Quaternion::Slerp(a, b, 0.25f)));
    // -b is the same rotation; the blend must not take the long way round through 180 + 45.
    const Quaternion negB(-b.x, -b.y, -b.z, -b.w);
    EXPECT_TRUE(SameRotation(half, Quaternion::Slerp(a, negB, 0.5f)));
    EXPECT_TRUE(SameRotation(half, Quaternion::Lerp(a, negB, 0.5f)));
    // t is clamped in Lerp and Slerp only.
    EXPECT_TRUE(SameRotation(b, Quaternion::Slerp(a, b, 2.0f)));
    EXPECT_TRUE(SameRotation(b, Quaternion::Lerp(a, b, 2.0f)));
    EXPECT_TRUE(SameRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f), Quaternion::SlerpUnclamped(a, b, 2.0f)));
    EXPECT_TRUE(SameRotation(Quaternion::Euler(0.0f, -45.0f, 0.0f), Quaternion::SlerpUnclamped(a, b, -0.5f)));
}

TEST(Quaternion, RotateTowardsStepsByAtMostTheGivenAngle)
{
    const Quaternion from = Quaternion::identity();
    const Quaternion to = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    EXPECT_TRUE(
        SameRotation(Quaternion::Euler(0.0f, 30.0f, 0.0f), Quaternion::RotateTowards(from, to, 30.0f)));
    EXPECT_TRUE(SameRotation(to, Quaternion::RotateTowards(from, to, 200.0f)));
    EXPECT_TRUE(SameRotation(to, Quaternion::RotateTowards(to, to, 5.0f)));
}

TEST(Quaternion, NormalizeOfZeroIsIdentity)
{
    EXPECT_TRUE(SameRotation(Quaternion::identity(), Quaternion(0.0f, 0.0f, 0.0f, 0.0f).normalized()));
    const Quaternion n = Quaternion(0.0f, 3.0f, 0.0f, 4.0f).normalized();
    EXPECT_NEAR(0.6f, n.y, 1e-6f);
    EXPECT_NEAR(0.8f, n.w, 1e-6f);
}

} // namespace
} // namespace engine
