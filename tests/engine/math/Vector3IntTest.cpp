#include "engine/math/Vector3Int.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Vector3Int, ArithmeticAndRoundingFromFloats)
{
    EXPECT_EQ(Vector3Int(5, 7, 9), Vector3Int(1, 2, 3) + Vector3Int(4, 5, 6));
    EXPECT_EQ(Vector3Int(-2, -4, -6), -2 * Vector3Int(1, 2, 3));
    // Floor goes down for negatives; rounding sends halves to even.
    EXPECT_EQ(Vector3Int(-1, 0, 2), Vector3Int::FloorToInt(Vector3(-0.5f, 0.5f, 2.9f)));
    EXPECT_EQ(Vector3Int(0, 2, -2), Vector3Int::RoundToInt(Vector3(0.5f, 1.5f, -2.5f)));
    EXPECT_EQ(Vector3(1.0f, -2.0f, 3.0f), Vector3(Vector3Int(1, -2, 3)));
}

} // namespace
} // namespace engine
