/*
 * Checks a Rect given as a min corner and a size: its derived edges and centre, its half-open
 * point test and its overlap test.
 */
#include "engine/math/Rect.h"

#include "engine/math/MathTestHelpers.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Rect, EdgesCentreAndMinMax)
{
    const Rect r(1.0f, 2.0f, 4.0f, 6.0f);
    EXPECT_EQ(5.0f, r.xMax());
    EXPECT_EQ(8.0f, r.yMax());
    EXPECT_TRUE(Vector2(3.0f, 5.0f) == r.center());
    EXPECT_TRUE(Vector2(4.0f, 6.0f) == r.size());
    // MinMaxRect takes the far corner instead of a size: 5 - 1 = 4 wide and 8 - 2 = 6 high.
    EXPECT_EQ(r, Rect::MinMaxRect(1.0f, 2.0f, 5.0f, 8.0f));
    EXPECT_EQ(r, Rect(Vector2(1.0f, 2.0f), Vector2(4.0f, 6.0f)));
}

TEST(Rect, ContainsIncludesMinEdgesOnly)
{
    const Rect r(0.0f, 0.0f, 10.0f, 10.0f);
    EXPECT_TRUE(r.Contains(Vector2(0.0f, 0.0f)));
    EXPECT_TRUE(r.Contains(Vector2(9.99f, 5.0f)));
    // With the max edges left out, a point on the border of two adjoining rects belongs to just
    // one.
    EXPECT_FALSE(r.Contains(Vector2(10.0f, 5.0f)));
    EXPECT_FALSE(r.Contains(Vector2(5.0f, 10.0f)));
    EXPECT_FALSE(r.Contains(Vector2(-0.01f, 5.0f)));
}

TEST(Rect, OverlapsNeedsSharedArea)
{
    const Rect r(0.0f, 0.0f, 10.0f, 10.0f);
    EXPECT_TRUE(r.Overlaps(Rect(9.0f, 9.0f, 5.0f, 5.0f)));
    EXPECT_TRUE(r.Overlaps(Rect(2.0f, 2.0f, 1.0f, 1.0f)));
    // Touching along an edge only.
    EXPECT_FALSE(r.Overlaps(Rect(10.0f, 0.0f, 5.0f, 5.0f)));
    EXPECT_FALSE(r.Overlaps(Rect(0.0f, -3.0f, 5.0f, 3.0f)));
}

} // namespace
} // namespace engine
