#include "engine/math/Rng.h"

#include "engine/math/MathTestHelpers.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

namespace engine {
namespace {

std::vector<std::uint32_t> Draw(Rng& rng, int count)
{
    std::vector<std::uint32_t> values;
    for (int i = 0; i < count; ++i)
    {
        values.push_back(rng.NextUInt32());
    }
    return values;
}

TEST(Rng, TheSequenceOfASeedIsFixed)
{
    // Recorded runs replay from --seed, so these values must never change (on any platform).
    Rng rng(42);
    EXPECT_EQ(0xD11DD51Fu, rng.NextUInt32());
    EXPECT_EQ(0xA9B04C45u, rng.NextUInt32());
    EXPECT_EQ(0xB5D97AA9u, rng.NextUInt32());
    EXPECT_EQ(0xA9EAB6CEu, rng.NextUInt32());
}

TEST(Rng, SameSeedSameSequenceAndReseedRestarts)
{
    Rng a(12345);
    Rng b(12345);
    const std::vector<std::uint32_t> first = Draw(a, 100);
    EXPECT_EQ(first, Draw(b, 100));
    a.Seed(12345);
    EXPECT_EQ(first, Draw(a, 100));
    // Neighbouring seeds are unrelated.
    Rng c(12346);
    EXPECT_NE(first, Draw(c, 100));
}

TEST(Rng, IntRangeExcludesMaxAndCoversEveryValue)
{
    Rng rng(3);
    std::array<int, 3> counts{};
    for (int i = 0; i < 30000; ++i)
    {
        const int value = rng.Range(0, 3);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 3);
        ++counts[static_cast<size_t>(value)];
    }
    // Each third is 10000 expected; a few percent of noise is normal, a bias is not.
    for (int count : counts)
    {
        EXPECT_NEAR(10000, count, 500);
    }
    for (int i = 0; i < 1000; ++i)
    {
        const int value = rng.Range(-5, -2);
        ASSERT_GE(value, -5);
        ASSERT_LT(value, -2);
        const int wide = rng.Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
    }
}

TEST(Rng, EmptyOrReversedIntRangeGivesMin)
{
    Rng rng(1);
    EXPECT_EQ(5, rng.Range(5, 5));
    EXPECT_EQ(5, rng.Range(5, 2));
}

TEST(Rng, FloatValuesStayInTheirIntervals)
{
    Rng rng(9);
    double sum = 0.0;
    const int count = 20000;
    for (int i = 0; i < count; ++i)
    {
        const float inclusive = rng.Value01Inclusive();
        ASSERT_GE(inclusive, 0.0f);
        ASSERT_LE(inclusive, 1.0f);
        const float exclusive = rng.Value01Exclusive();
        ASSERT_GE(exclusive, 0.0f);
        ASSERT_LT(exclusive, 1.0f);
        const float ranged = rng.Range(0.1f, 0.7f);
        ASSERT_GE(ranged, 0.1f);
        ASSERT_LE(ranged, 0.7f);
        const float reversed = rng.Range(3.0f, -1.0f);
        ASSERT_GE(reversed, -1.0f);
        ASSERT_LE(reversed, 3.0f);
        sum += inclusive;
    }
    EXPECT_NEAR(0.5, sum / count, 0.01);
    EXPECT_EQ(2.5f, rng.Range(2.5f, 2.5f));
}

TEST(Rng, GeometricSamples)
{
    Rng rng(11);
    Vector3 sphereSum;
    for (int i = 0; i < 5000; ++i)
    {
        ASSERT_LE(rng.InsideUnitSphere().sqrMagnitude(), 1.0f);
        ASSERT_LE(rng.InsideUnitCircle().sqrMagnitude(), 1.0f);
        const Vector3 onSphere = rng.OnUnitSphere();
        ASSERT_NEAR(1.0f, onSphere.magnitude(), 1e-5f);
        sphereSum += onSphere;
        const Quaternion q = rng.Rotation();
        ASSERT_NEAR(1.0f, Quaternion::Dot(q, q), 1e-5f);
    }
    // Uniform directions average out near the centre (the spread of the mean is about 0.008).
    EXPECT_LT((sphereSum / 5000.0f).magnitude(), 0.05f);
}

// The components of a sample are drawn x first, then y, then z, whatever order the compiler evaluates
// a call's arguments in: the same seed gives the same points natively and as WebAssembly.
TEST(Rng, SampleComponentsAreDrawnInAxisOrder)
{
    for (std::uint64_t seed = 1; seed <= 20; ++seed)
    {
        Rng sampler(seed);
        Rng reference(seed);
        const Vector3 point = sampler.InsideUnitSphere();
        Vector3 expected;
        do
        {
            expected.x = reference.Value01Exclusive() * 2.0f - 1.0f;
            expected.y = reference.Value01Exclusive() * 2.0f - 1.0f;
            expected.z = reference.Value01Exclusive() * 2.0f - 1.0f;
        } while (expected.sqrMagnitude() > 1.0f);
        EXPECT_EQ(expected.x, point.x) << "seed " << seed;
        EXPECT_EQ(expected.y, point.y) << "seed " << seed;
        EXPECT_EQ(expected.z, point.z) << "seed " << seed;

        const Vector2 disc = sampler.InsideUnitCircle();
        Vector2 expectedDisc;
        do
        {
            expectedDisc.x = reference.Value01Exclusive() * 2.0f - 1.0f;
            expectedDisc.y = reference.Value01Exclusive() * 2.0f - 1.0f;
        } while (expectedDisc.sqrMagnitude() > 1.0f);
        EXPECT_EQ(expectedDisc.x, disc.x) << "seed " << seed;
        EXPECT_EQ(expectedDisc.y, disc.y) << "seed " << seed;
    }
}

} // namespace
} // namespace engine
