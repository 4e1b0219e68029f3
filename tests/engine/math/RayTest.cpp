/*
 * Checks that a ray stores a unit direction, so that GetPoint measures real distance along it.
 */
#include "engine/math/Ray.h"

#include "engine/math/MathTestHelpers.h"

#include <gtest/gtest.h>

using engine::Near;
using engine::Ray;
using engine::Vector3;

TEST(Ray, NormalisesItsDirectionAndWalksAlongIt)
{
    const Ray ray({1, 2, 3}, {0, 0, 10});
    EXPECT_TRUE(Near(Vector3::forward(), ray.direction));
    EXPECT_TRUE(Near({1, 2, 3}, ray.GetPoint(0)));
    // The direction came in 10 long, yet 2.5 moves z from 3 to 5.5, not to 28.
    EXPECT_TRUE(Near({1, 2, 5.5f}, ray.GetPoint(2.5f)));
    EXPECT_TRUE(Near({1, 2, 1}, ray.GetPoint(-2)));
}

TEST(Ray, ATinyDirectionBecomesZero)
{
    const Ray ray({1, 1, 1}, {0, 1e-6f, 0});
    EXPECT_EQ(Vector3::zero(), ray.direction);
    EXPECT_TRUE(Near({1, 1, 1}, ray.GetPoint(100)));
}
