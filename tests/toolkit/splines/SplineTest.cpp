/*
 * Checks a piecewise cubic Bezier spline against values worked out by hand: points and velocities,
 * sampled lengths, evaluation spread by length, the closest point, and the editing of anchors and
 * handles. Control points are stored in one list in which indexes 0, 3, 6 and so on are anchors
 * and the two between them are handles, so n curves need 3n + 1 points and n + 1 modes. Most cases
 * build their spline through the fixture's Make and then query or edit it directly, without
 * stepping the world.
 */
#include "toolkit/splines/Spline.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::GameObject;
using engine::Vector3;
using Mode = VQGameplay::Spline::BezierControlPointMode;
using VQGameplay::Spline;

namespace {

// Compares component by component with an absolute tolerance. The checks are non-fatal, so one
// call can report x, y and z together.
void ExpectNear(const Vector3& expected, const Vector3& actual, float tolerance = 1e-4f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

class SplineTest : public ::testing::Test
{
protected:
    // Without modes, gives one Free mode per anchor so that no handle is adjusted: 7 points give
    // (7 - 1) / 3 + 1 = 3. The subtraction is unsigned, so such a call needs at least one point.
    Spline* Make(std::vector<Vector3> points, std::vector<Mode> modes = {})
    {
        auto* spline = GameObject::Create("Spline")->AddComponent<Spline>();
        if (modes.empty())
            modes.assign((points.size() - 1) / 3 + 1, Mode::Free);
        spline->SetPoints(std::move(points));
        spline->SetModes(std::move(modes));
        return spline;
    }

    engine::World world;
};

} // namespace

TEST_F(SplineTest, ADefaultSplineIsOneStraightCurve)
{
    // No points are set, so this reads the built-in ones, which run from x = 1 to x = 4.
    auto* spline = GameObject::Create("Spline")->AddComponent<Spline>();
    EXPECT_EQ(1, spline->CurveCount());
    ExpectNear({1, 0, 0}, spline->GetPoint(0));
    ExpectNear({4, 0, 0}, spline->GetPoint(1));
    // Parameters outside 0 to 1 are clamped: 1.5 gives the end point and -1, below, the start.
    ExpectNear({4, 0, 0}, spline->GetPoint(1.5f));
    ExpectNear({1, 0, 0}, spline->GetPoint(-1));
}

TEST_F(SplineTest, EvaluatesTheCubicAndItsDerivativeAtKnownParameters)
{
    // B(u) = (1-u)^3 P0 + 3(1-u)^2 u P1 + 3(1-u) u^2 P2 + u^3 P3.
    Spline* spline = Make({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    struct Case
    {
        float t;
        Vector3 point;
        Vector3 velocity;
    };
    const Case cases[] = {
        {0.0f, {0, 0, 0}, {0, 3, 0}},
        // 1/8 P0 + 3/8 P1 + 3/8 P2 + 1/8 P3; B' = 3/4 (P1-P0) + 6/4 (P2-P1) + 3/4 (P3-P2).
        {0.5f, {0.5f, 0.75f, 0}, {1.5f, 0, 0}},
        // x = 3 (0.75)(0.0625) + 0.015625, y = 27/64 + 9/64; B' = (6 (0.75)(0.25), 3 (0.5625) - 3 (0.0625)).
        {0.25f, {0.15625f, 0.5625f, 0}, {1.125f, 1.5f, 0}},
        {1.0f, {1, 0, 0}, {0, -3, 0}},
    };
    for (const Case& c : cases)
    {
        ExpectNear(c.point, spline->GetPoint(c.t));
        ExpectNear(c.velocity, spline->GetVelocityGlobal(c.t));
    }
}

TEST_F(SplineTest, PointsFollowTheTransformUnlessStoredInWorldSpace)
{
    Spline* spline = Make({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    spline->transform()->SetPosition({0, 5, 0});
    ExpectNear({3, 5, 0}, spline->GetPoint(1));
    // The velocity has the local position taken off (as scenes rely on).
    ExpectNear({3, -5, 0}, spline->GetVelocity(0.5f));
    // The stored points now count as world positions, so the transform's y of 5 no longer shows.
    spline->SetIsInWorldSpace(true);
    ExpectNear({3, 0, 0}, spline->GetPoint(1));
}

TEST_F(SplineTest, LengthsAreSampledArcLengths)
{
    Spline* line = Make({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    EXPECT_NEAR(3.0f, line->GetLengthApproximately(0, 1, 100), 1e-4f);
    // A reversed range still gives a positive length: half of the 3-unit line.
    EXPECT_NEAR(1.5f, line->GetLengthApproximately(1, 0.5f, 100), 1e-4f);
    EXPECT_FLOAT_EQ(0.0f, line->GetLengthApproximately(0.3f, 0.3f, 100));
    // A quarter circle of radius 1 as a Bezier (handles 0.5523 long): pi / 2
    // within the approximation's 3e-4.
    const float k = 0.5523f;
    Spline* arc = Make({{1, 0, 0}, {1, k, 0}, {k, 1, 0}, {0, 1, 0}});
    EXPECT_NEAR(1.5708f, arc->GetLengthApproximately(0, 1, 1000), 1e-3f);
    // Accuracy 0 is five chords of the arc: shorter.
    EXPECT_LT(arc->GetLengthApproximately(0, 1, 0), arc->GetLengthApproximately(0, 1, 1000));
}

TEST_F(SplineTest, DistributedEvaluationSpreadsTheParameterByLength)
{
    // The second curve is three times as long as the first.
    Spline* spline =
        Make({{0, 0, 0}, {1.0f / 3, 0, 0}, {2.0f / 3, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
    // By default each curve takes an equal share of the parameter, so 0.25 is halfway through the
    // first curve, at x = 0.5.
    ExpectNear({0.5f, 0, 0}, spline->GetPoint(0.25f));
    spline->SetDistributedEvaluation(true);
    ASSERT_EQ(2u, spline->segmentDistribution().size());
    // The first curve is 1 long out of a total of 4, so it gets a quarter of the parameter.
    EXPECT_NEAR(0.25f, spline->segmentDistribution()[0], 1e-4f);
    ExpectNear({1, 0, 0}, spline->GetPoint(0.25f));
    // The second curve covers 0.25 to 1, so 0.625 is (0.625 - 0.25) / 0.75 = 0.5 of the way
    // through it: x = 1 + 1.5 = 2.5.
    ExpectNear({2.5f, 0, 0}, spline->GetPoint(0.625f));
}

TEST_F(SplineTest, DistributedEvaluationSkipsZeroLengthCurvesAndFallsBackWhenAllAreZero)
{
    // The first curve collapses to the origin and has no share of the length, so the parameter
    // runs over the second alone and 0.5 gives x = 1.5.
    Spline* spline = Make({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    spline->SetDistributedEvaluation(true);
    ExpectNear({0, 0, 0}, spline->GetPoint(0));
    ExpectNear({1.5f, 0, 0}, spline->GetPoint(0.5f));
    // The total length is 0 here, and dividing by it for the shares would give NaN; the NaN check
    // below guards against that.
    Spline* flat = Make({{2, 2, 2}, {2, 2, 2}, {2, 2, 2}, {2, 2, 2}});
    flat->SetDistributedEvaluation(true);
    const Vector3 point = flat->GetPoint(0.5f);
    EXPECT_FALSE(std::isnan(point.x));
    ExpectNear({2, 2, 2}, point);
}

TEST_F(SplineTest, TheDistributionFollowsEditsOfThePoints)
{
    Spline* spline = Make({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}});
    spline->SetDistributedEvaluation(true);
    // Two curves of length 3 share the parameter equally, the starting value that the edit below
    // must change.
    EXPECT_NEAR(0.5f, spline->segmentDistribution()[0], 1e-4f);
    // The last anchor to 12 (its handle follows to 11): the second curve runs
    // 3 to 12, three times the first.
    spline->SetControlPoint(6, {12, 0, 0});
    ExpectNear({11, 0, 0}, spline->GetControlPoint(5));
    EXPECT_NEAR(0.25f, spline->segmentDistribution()[0], 1e-4f);
    // 0.25 is now where the first curve ends, so the point is its end anchor. A distribution left
    // over from before the edit would give x = 1.5.
    ExpectNear({3, 0, 0}, spline->GetPoint(0.25f), 1e-3f);
}

TEST_F(SplineTest, FewerThanFourPointsGiveTheFirstPointOrThePositionWithZeroVelocity)
{
    Spline* two = Make({{1, 2, 3}, {5, 5, 5}}, {Mode::Free});
    two->transform()->SetPosition({10, 0, 0});
    // A curve needs four points, so two make none and evaluation falls back to the first point.
    EXPECT_EQ(0, two->CurveCount());
    // The first point (1, 2, 3) still follows the transform: moved by (10, 0, 0) it becomes (11,
    // 2, 3).
    ExpectNear({11, 2, 3}, two->GetPoint(0.5f));
    ExpectNear({0, 0, 0}, two->GetVelocity(0.5f));
    ExpectNear({0, 0, 0}, two->GetVelocityGlobal(1));
    EXPECT_FLOAT_EQ(0.0f, two->GetLengthApproximately(0, 1, 10));
    // With no points left, the transform's own position stands in as the result.
    two->SetPoints({});
    ExpectNear({10, 0, 0}, two->GetPoint(0.5f));
    float t = 0;
    ExpectNear({10, 0, 0}, two->FindClosestPoint({0, 0, 0}, t, 10));
}

TEST_F(SplineTest, FindClosestPointSamplesBelowOne)
{
    auto* spline = GameObject::Create("Spline")->AddComponent<Spline>();
    // Starts at a value the search cannot return, so the 0.8 below must have been written by the
    // call.
    float t = -5;
    // Accuracy 0: t = 0, 0.2, 0.4, 0.6 and 0.8; never 1.
    const Vector3 closest = spline->FindClosestPoint({10, 0, 0}, t, 0);
    EXPECT_FLOAT_EQ(0.8f, t);
    // The built-in line is x = 1 + 3t, so t = 0.8 gives 3.4, although the true end at x = 4 is
    // nearer to the target.
    ExpectNear({3.4f, 0, 0}, closest);
    spline->FindClosestPoint({0, 0, 0}, t, 0);
    // t still held 0.8 from the search before, so the call must overwrite it even when the first
    // sample is the best.
    EXPECT_FLOAT_EQ(0.0f, t);
}

TEST_F(SplineTest, AddPointAtIndexSplitsACurveAndIgnoresIndexesOfZeroOrLess)
{
    auto* spline = GameObject::Create("Spline")->AddComponent<Spline>();
    spline->AddPointAtIndex(0);
    spline->AddPointAtIndex(-2);
    // Index 2 lies beyond the single curve and is ignored as well; the count stays at 4.
    spline->AddPointAtIndex(2);
    EXPECT_EQ(4, spline->ControlPointCount());
    spline->AddPointAtIndex(1);
    // A split adds one anchor and two handles, 4 + 3 = 7 points, and one more mode for the new
    // anchor.
    EXPECT_EQ(7, spline->ControlPointCount());
    EXPECT_EQ(2, spline->CurveCount());
    EXPECT_EQ(3u, spline->Modes().size());
    // The new anchor is halfway between 1 and 4, at 2.5, with handles one unit to either side. The
    // old end anchor moves from index 3 to 6.
    ExpectNear({2.5f, 0, 0}, spline->GetControlPoint(3));
    ExpectNear({1.5f, 0, 0}, spline->GetControlPoint(2));
    ExpectNear({3.5f, 0, 0}, spline->GetControlPoint(4));
    ExpectNear({4, 0, 0}, spline->GetControlPoint(6));
}

TEST_F(SplineTest, ModesEnforceTheHandleOppositeTheOneMoved)
{
    const std::vector<Vector3> points = {{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0},
                                         {4, 2, 0}, {5, 1, 0}, {6, 0, 0}};
    Spline* mirrored = Make(points);
    // Changing the mode adjusts the handles at once: handle 2 stays and handle 4 becomes 2 * (3,
    // 0) - (2, 1) = (4, -1).
    mirrored->SetControlPointMode(3, Mode::Mirrored);
    // Fixed handle 2, enforced 4: the mirror image of (2, 1) about (3, 0).
    ExpectNear({4, -1, 0}, mirrored->GetControlPoint(4));
    // An anchor and the handles on both sides share one mode, so index 4 reports what was set
    // through index 3.
    EXPECT_EQ(Mode::Mirrored, mirrored->GetControlPointMode(4));
    // Moving handle 4 makes it the fixed one: handle 2 mirrors it.
    mirrored->SetControlPoint(4, {4, 2, 0});
    ExpectNear({2, -2, 0}, mirrored->GetControlPoint(2));

    Spline* aligned = Make(points);
    aligned->SetControlPointMode(3, Mode::Aligned);
    // Along (3, 0) - (2, 1), keeping the old handle's length sqrt(5).
    const float keep = std::sqrt(5.0f) / std::sqrt(2.0f);
    // The direction from (2, 1) to (3, 0) is (1, -1) / sqrt(2), scaled by sqrt(5), the distance
    // from the anchor to the old handle (4, 2). That gives about 1.58 on each axis.
    ExpectNear({3 + keep, -keep, 0}, aligned->GetControlPoint(4));

    // Moving an anchor carries its handles along.
    Spline* free = Make(points);
    // The anchor moves by (0, 1), and both handles shift by the same amount even though Free mode
    // ties neither to the other.
    free->SetControlPoint(3, {3, 1, 0});
    ExpectNear({2, 2, 0}, free->GetControlPoint(2));
    ExpectNear({4, 3, 0}, free->GetControlPoint(4));
}

TEST_F(SplineTest, LoopingJoinsTheLastAnchorToTheFirst)
{
    Spline* spline = Make({{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}, {4, 2, 0}, {5, 1, 0}, {6, 0, 0}});
    // The last anchor is pulled onto the first, from (6, 0) to (0, 0); the first keeps its place.
    spline->SetLoop(true);
    EXPECT_TRUE(spline->Loop());
    ExpectNear({0, 0, 0}, spline->GetControlPoint(0));
    ExpectNear({0, 0, 0}, spline->GetControlPoint(6));
    ExpectNear(spline->GetPoint(0), spline->GetPoint(1));
}
