/*
 * Checks an axis-aligned box kept as a centre and half-sizes: how it is built, how it grows, and
 * how it answers questions about points and other boxes. Vectors are compared through Near, with
 * the expected value first.
 */
#include "engine/math/Bounds.h"

#include "engine/math/MathTestHelpers.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Bounds, DefaultIsAPointAtTheOrigin)
{
    Bounds b;
    EXPECT_TRUE(Near(Vector3::zero(), b.size()));
    // The origin stays inside: encapsulating one point spans from the origin to it.
    b.Encapsulate(Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_TRUE(Near(Vector3::zero(), b.min()));
    EXPECT_TRUE(Near(Vector3(2.0f, 2.0f, 2.0f), b.max()));
    EXPECT_TRUE(Near(Vector3::one(), b.center));
    EXPECT_TRUE(Near(Vector3::one(), b.extents));
}

TEST(Bounds, CentreAndSize)
{
    // The second argument is the full size, so the extents are half of it: along x, 4 / 2 = 2 and
    // the box runs from 1 - 2 = -1 to 1 + 2 = 3.
    const Bounds b(Vector3(1.0f, 2.0f, 3.0f), Vector3(4.0f, 2.0f, 6.0f));
    EXPECT_TRUE(Near(Vector3(2.0f, 1.0f, 3.0f), b.extents));
    EXPECT_TRUE(Near(Vector3(-1.0f, 1.0f, 0.0f), b.min()));
    EXPECT_TRUE(Near(Vector3(3.0f, 3.0f, 6.0f), b.max()));
    Bounds c;
    c.SetMinMax(Vector3(-1.0f, 1.0f, 0.0f), Vector3(3.0f, 3.0f, 6.0f));
    EXPECT_TRUE(Near(b.center, c.center));
    EXPECT_TRUE(Near(b.extents, c.extents));
}

TEST(Bounds, EncapsulateBoundsAndExpand)
{
    Bounds a(Vector3::zero(), Vector3(2.0f, 2.0f, 2.0f));
    // The added box spans 4 to 6 in x and -2 to 2 in y, so the result stretches in both.
    a.Encapsulate(Bounds(Vector3(5.0f, 0.0f, 0.0f), Vector3(2.0f, 4.0f, 2.0f)));
    EXPECT_TRUE(Near(Vector3(-1.0f, -2.0f, -1.0f), a.min()));
    EXPECT_TRUE(Near(Vector3(6.0f, 2.0f, 1.0f), a.max()));
    // Expand grows the size, so each side moves out by half the amount.
    a.Expand(2.0f);
    EXPECT_TRUE(Near(Vector3(-2.0f, -3.0f, -2.0f), a.min()));
    EXPECT_TRUE(Near(Vector3(7.0f, 3.0f, 2.0f), a.max()));
}

TEST(Bounds, ContainsIntersectsAndClosestPoint)
{
    const Bounds b(Vector3::zero(), Vector3(2.0f, 2.0f, 2.0f));
    // On the faces x = 1 and y = -1, which count as inside.
    EXPECT_TRUE(b.Contains(Vector3(1.0f, -1.0f, 0.5f)));
    EXPECT_FALSE(b.Contains(Vector3(1.01f, 0.0f, 0.0f)));
    // Touching faces count as intersecting.
    EXPECT_TRUE(b.Intersects(Bounds(Vector3(2.0f, 0.0f, 0.0f), Vector3(2.0f, 2.0f, 2.0f))));
    // The x faces touch, but this box starts at y = 2.5 - 1 = 1.5, above the other's top at 1. One
    // separated axis is enough.
    EXPECT_FALSE(b.Intersects(Bounds(Vector3(2.0f, 2.5f, 0.0f), Vector3(2.0f, 2.0f, 2.0f))));
    EXPECT_TRUE(Near(Vector3(0.5f, 0.2f, -0.3f), b.ClosestPoint(Vector3(0.5f, 0.2f, -0.3f))));
    // Each axis is clamped by itself: 5 becomes 1, -3 becomes -1, and 0.2 is already within range.
    EXPECT_TRUE(Near(Vector3(1.0f, 0.2f, -1.0f), b.ClosestPoint(Vector3(5.0f, 0.2f, -3.0f))));
}

} // namespace
} // namespace engine
