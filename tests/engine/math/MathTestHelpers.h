/*
 * Gives the math tests readable failure output and comparisons with a tolerance. GoogleTest finds
 * PrintTo by argument-dependent lookup, so the overloads must stay in the same namespace as the
 * types they print. The comparison functions return an AssertionResult for use inside EXPECT_TRUE,
 * which then reports both values instead of a bare "false". Functions are inline because several
 * test sources may include this header in one program.
 */
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <gtest/gtest.h>

#include <ostream>

namespace engine {

// Readable values in failure messages.
inline void PrintTo(const Vector2& v, std::ostream* os)
{
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Vector3& v, std::ostream* os)
{
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Vector4& v, std::ostream* os)
{
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline void PrintTo(const Quaternion& q, std::ostream* os)
{
    *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(const Color& c, std::ostream* os)
{
    *os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// Limits the straight-line distance, not each component: an error of 8e-6 on all three axes adds
// up to about 1.39e-5 and fails the default tolerance. A NaN distance fails too, because the
// comparison is then false.
inline ::testing::AssertionResult Near(const Vector3& expected, const Vector3& actual,
                                       float tolerance = 1e-5f)
{
    if (Vector3::Distance(expected, actual) <= tolerance)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "expected " << ::testing::PrintToString(expected) << ", got "
                                         << ::testing::PrintToString(actual);
}

// Same rotation: q and -q count as equal.
inline ::testing::AssertionResult SameRotation(const Quaternion& expected, const Quaternion& actual,
                                               float toleranceDegrees = 1e-3f)
{
    const float angle = Quaternion::Angle(expected, actual);
    if (angle <= toleranceDegrees)
    {
        return ::testing::AssertionSuccess();
    }
    // The angle is added because the components alone can mislead: q and -q look opposite but are
    // no distance apart.
    return ::testing::AssertionFailure()
           << "expected " << ::testing::PrintToString(expected) << ", got "
           << ::testing::PrintToString(actual) << " (" << angle << " degrees apart)";
}

// Euler angles compared round the circle, so 359.9999 matches 0.
inline ::testing::AssertionResult SameAngles(const Vector3& expected, const Vector3& actual,
                                             float toleranceDegrees = 1e-3f)
{
    // Each axis is compared on its own, so two different Euler triples that describe the same
    // rotation do not match; SameRotation is the one to use for that.
    for (int i = 0; i < 3; ++i)
    {
        if (Mathf::Abs(Mathf::DeltaAngle(expected[i], actual[i])) > toleranceDegrees)
        {
            return ::testing::AssertionFailure() << "expected " << ::testing::PrintToString(expected)
                                                 << ", got " << ::testing::PrintToString(actual);
        }
    }
    return ::testing::AssertionSuccess();
}

// Compares element by element and reports the first one that is too far off. The first index in
// the message is the one that runs fastest through m: entry 6 is shown as (2, 1).
inline ::testing::AssertionResult NearMatrix(const Matrix4x4& expected, const Matrix4x4& actual,
                                             float tolerance = 1e-5f)
{
    for (int i = 0; i < 16; ++i)
    {
        if (Mathf::Abs(expected.m[i] - actual.m[i]) > tolerance)
        {
            return ::testing::AssertionFailure() << "element (" << i % 4 << ", " << i / 4 << "): expected "
                                                 << expected.m[i] << ", got " << actual.m[i];
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace engine
