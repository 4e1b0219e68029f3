/*
 * Holds the static Random facade to the behaviour of a seeded Rng: a local Rng with the same seed
 * serves as the reference for what the facade returns. The tests share one global generator, so
 * each calls InitState before it draws.
 */
#include "engine/math/Random.h"

#include "engine/math/MathTestHelpers.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Random, InitStateRestartsTheGlobalSequenceLikeAnRng)
{
    Random::InitState(77);
    const float first = Random::value();
    const int second = Random::Range(0, 100);
    Rng same(77);
    EXPECT_EQ(same.Value01Inclusive(), first);
    EXPECT_EQ(same.Range(0, 100), second);

    Random::InitState(77);
    EXPECT_EQ(first, Random::value());
    // Negative seeds are seeds too.
    Random::InitState(-1);
    // The cast sign-extends, so the expected seed is 0xFFFFFFFFFFFFFFFF and not the 32-bit
    // 0xFFFFFFFF.
    EXPECT_EQ(Rng(static_cast<std::uint64_t>(-1)).Value01Inclusive(), Random::value());
}

TEST(Random, FacadeDrawsFromTheGlobalGenerator)
{
    Random::InitState(5);
    const float ranged = Random::Range(-2.0f, 2.0f);
    EXPECT_GE(ranged, -2.0f);
    EXPECT_LE(ranged, 2.0f);
    EXPECT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f);
    EXPECT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f);
    EXPECT_NEAR(1.0f, Random::onUnitSphere().magnitude(), 1e-5f);
    const Quaternion q = Random::rotation();
    EXPECT_NEAR(1.0f, Quaternion::Dot(q, q), 1e-5f);
    // Every call above moved the shared generator on.
    Rng fresh(5);
    // The replay has to repeat the calls in the same order, since the samplers can reject points
    // and so use a varying number of draws.
    fresh.Range(-2.0f, 2.0f);
    fresh.InsideUnitSphere();
    fresh.InsideUnitCircle();
    fresh.OnUnitSphere();
    fresh.Rotation();
    EXPECT_EQ(fresh.NextUInt32(), Random::Global().NextUInt32());
}

} // namespace
} // namespace engine
