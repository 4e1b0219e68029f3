/*
 * Checks the geometry of Spline: that the curve passes through its control points, that it can be
 * sampled by parameter (0 to 1, an equal share per segment) and by distance in world units, and
 * that the two convert into each other. Expected values come from straight lines worked out by
 * hand, or from brute-force sampling of the same curve. Other tests change the transform or the
 * points after a first query, so lengths and samples that went stale would show up. The last one
 * feeds in degenerate points and arguments and asks for finite answers.
 */
#include "engine/splines/Spline.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/MathTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Unevenly spaced points with sharp and gentle bends: sampling by parameter
// instead of by distance would space the samples very unevenly here.
const std::vector<Vector3> CURVE = {
    {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.5f, 1.0f, 2.0f}, {6.0f, 0.0f, 3.0f}, {7.0f, -1.0f, -2.0f}};

// A closed loop of unevenly spaced points round the y axis, bending gently.
const std::vector<Vector3> LOOP = {{4.0f, 0.0f, 0.0f},   {2.0f, 0.0f, 3.5f},   {-3.0f, 0.5f, 3.0f},
                                   {-4.0f, 0.0f, -1.0f}, {0.0f, -0.5f, -4.0f}, {3.0f, 0.0f, -3.0f}};

class SplineTest : public ::testing::Test
{
protected:
    Spline* Make(std::vector<Vector3> points, bool closed = false, Transform* parent = nullptr)
    {
        Spline* spline = GameObject::Create("Spline", parent)->AddComponent<Spline>();
        spline->SetPoints(std::move(points));
        spline->SetClosed(closed);
        return spline;
    }

    // A polyline through the curve by parameter, fine enough to stand for the
    // true arc length.
    static float DenseLength(const Spline& spline)
    {
        // Sampling goes through GetPoint, so this reference does not lean on the distance
        // conversion it is compared with. A chord is at most as long as its arc, so the sum
        // approaches the true length from below as the steps get finer.
        constexpr int STEPS = 20000;
        float length = 0.0f;
        Vector3 previous = spline.GetPoint(0.0f);
        for (int i = 1; i <= STEPS; ++i)
        {
            // The cast matters: i / STEPS in integers would be 0 until the last step.
            const Vector3 p = spline.GetPoint(static_cast<float>(i) / STEPS);
            length += Vector3::Distance(previous, p);
            previous = p;
        }
        return length;
    }

    static bool Finite(const Vector3& v)
    {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    }

    World world;
};

} // namespace

TEST_F(SplineTest, PassesThroughEveryControlPointOpenAndClosed)
{
    for (bool closed : {false, true})
    {
        Spline* spline = Make(CURVE, closed);
        // Closing adds the segment from the last point back to the first, so five points give 4
        // segments open and 5 closed. Point 4 then sits at t = 1 when open and at t = 4 / 5 when
        // closed, where t = 1 is the first point again.
        const int segments = spline->segmentCount();
        ASSERT_EQ(closed ? 5 : 4, segments);
        // Equal parameter share per segment: point i sits at t = i / segments.
        for (int i = 0; i < static_cast<int>(CURVE.size()); ++i)
            EXPECT_TRUE(Near(CURVE[i], spline->GetPoint(static_cast<float>(i) / segments), 1e-4f))
                << "closed " << closed << ", point " << i;
        EXPECT_TRUE(Near(closed ? CURVE.front() : CURVE.back(), spline->GetPoint(1.0f), 1e-4f));
    }
}

TEST_F(SplineTest, LengthIsTheArcLengthInWorldUnits)
{
    // Collinear points: the curve stays on the line, so the length is the chord 0 to 5.
    Spline* straight = Make({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}});
    EXPECT_NEAR(5.0f, straight->Length(), 1e-4f);

    Spline* curved = Make(CURVE);
    // The tolerance is relative, a thousandth of the length, since both sides are approximations
    // of the arc.
    EXPECT_NEAR(DenseLength(*curved), curved->Length(), 1e-3f * curved->Length());
    EXPECT_GT(curved->Length(), 11.0f); // longer than the chords' 1 + 2.4 + 4.7 + 5.2

    // Scale along the line doubles it; scale across it changes nothing; rotation neither.
    straight->transform()->SetLocalScale(Vector3(2.0f, 3.0f, 1.0f));
    EXPECT_NEAR(10.0f, straight->Length(), 1e-4f);
    // The scale of 2 along the line is still set, so the expected length stays 10 and does not go
    // back to 5.
    straight->transform()->SetLocalRotation(Quaternion::Euler(10.0f, 70.0f, 5.0f));
    EXPECT_NEAR(10.0f, straight->Length(), 1e-4f);
}

TEST_F(SplineTest, PointsAtEqualDistancesAreEquallySpaced)
{
    struct Case
    {
        std::string name;
        std::vector<Vector3> points;
        bool closed = false;
        // The straight case can be held to 1e-3. The curved ones get 1e-2, because a chord cuts
        // across the bend and comes out slightly shorter than its arc.
        float tolerance = 0.0f; // of the spacing
    };
    const Case cases[] = {
        {"straight",
         {{0.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}},
         false,
         1e-3f},
        {"curved", CURVE, false, 1e-2f},
        {"closed", LOOP, true, 1e-2f},
    };
    for (const Case& c : cases)
    {
        Spline* spline = Make(c.points, c.closed);
        constexpr int COUNT = 101;
        // 101 points leave 100 gaps, so the 10-unit line is stepped in tenths of a unit.
        const float spacing = spline->Length() / (COUNT - 1);
        Vector3 previous = spline->GetPointAtDistance(0.0f);
        for (int i = 1; i < COUNT; ++i)
        {
            const Vector3 p = spline->GetPointAtDistance(spacing * static_cast<float>(i));
            // Chords of a short arc are within a hair of the arc.
            EXPECT_NEAR(spacing, Vector3::Distance(previous, p), c.tolerance * spacing)
                << c.name << " step " << i;
            previous = p;
        }
    }
    // On the line, the point at distance d is exactly d from the start along x.
    Spline* line = Make({{0.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}});
    // The distances cover the three unequal pieces, 0.5, 3.5 and 6 units long: one inside the
    // first, one exactly on a control point, one in the second and one in the third.
    for (float d : {0.25f, 0.5f, 2.0f, 7.5f})
        EXPECT_TRUE(Near(Vector3(d, 0.0f, 0.0f), line->GetPointAtDistance(d), 1e-3f)) << d;
}

TEST_F(SplineTest, MovingTurningScalingOrReparentingTheTransformMovesThePath)
{
    struct Case
    {
        std::string name;
        std::function<void(Transform&, Transform&)> change; // (spline, spare parent)
        // False where the change alters the arc length. A distance then leads to another place on
        // the curve, so only points taken by parameter can be compared before and after.
        bool keepsLengths = true;
    };
    const Case cases[] = {
        {"move", [](Transform& s, Transform&) { s.SetPosition(Vector3(3.0f, -2.0f, 8.0f)); }},
        {"turn", [](Transform& s, Transform&) { s.SetRotation(Quaternion::Euler(0.0f, 90.0f, 30.0f)); }},
        {"scale", [](Transform& s, Transform&) { s.SetLocalScale(Vector3(2.0f, 0.5f, 1.0f)); }, false},
        {"reparent", [](Transform& s, Transform& parent) { s.SetParent(&parent, false); }},
        {"move parent",
         [](Transform& s, Transform& parent) {
             s.SetParent(&parent, false);
             parent.SetPosition(Vector3(-4.0f, 1.0f, 0.0f));
         }},
    };
    for (const Case& c : cases)
    {
        // Each case gets its own mount and spline, so no change carries over into the next case.
        Transform* parent = GameObject::Create("Mount")->transform();
        parent->SetPosition(Vector3(10.0f, 0.0f, 0.0f));
        parent->SetRotation(Quaternion::Euler(0.0f, -45.0f, 0.0f));
        Spline* spline = Make(CURVE);
        // Local-space reference points, with the spline's transform at identity.
        const float distances[] = {0.0f, 3.0f, 7.5f, spline->Length()};
        const float length = spline->Length();
        std::vector<Vector3> byDistance;
        std::vector<Vector3> byParameter;
        for (float d : distances)
        {
            byDistance.push_back(spline->GetPointAtDistance(d));
            // d / length is just a parameter between 0 and 1, not the parameter of distance d, so
            // the two lists generally hold different places on the curve.
            byParameter.push_back(spline->GetPoint(d / length));
        }
        // Querying the length, points and samples before the change also gives the spline a chance
        // to cache them, and the checks below would then catch stale values.
        const std::vector<Vector3> drawnBefore = spline->Sample(5);

        c.change(*spline->transform(), *parent);
        const Transform& moved = *spline->transform();

        for (size_t i = 0; i < std::size(distances); ++i)
        {
            // The same place on the curve, now through the transform.
            EXPECT_TRUE(
                Near(moved.TransformPoint(byParameter[i]), spline->GetPoint(distances[i] / length), 1e-4f))
                << c.name << " at " << distances[i];
            if (c.keepsLengths)
            {
                EXPECT_TRUE(Near(moved.TransformPoint(byDistance[i]),
                                 spline->GetPointAtDistance(distances[i]), 1e-3f))
                    << c.name << " at " << distances[i];
            }
        }
        // Scaling changes lengths, and they are still the true arc length.
        const float expectedLength = c.keepsLengths ? length : DenseLength(*spline);
        EXPECT_NEAR(expectedLength, spline->Length(), 1e-3f * expectedLength) << c.name;
        const std::vector<Vector3> drawn = spline->Sample(5);
        EXPECT_TRUE(Near(moved.TransformPoint(CURVE.back()), drawn.back(), 1e-4f)) << c.name;
        // Guards against a pass in which nothing moved: the middle one of the five samples must
        // have left its old place.
        EXPECT_FALSE(Near(drawnBefore[2], drawn[2], 1e-2f)) << c.name;
    }
}

TEST_F(SplineTest, TangentAndRotationFollowTheCurveThroughTheTransform)
{
    Spline* line = Make({{0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}});
    EXPECT_TRUE(Near(Vector3::right(), line->GetTangentAtDistance(2.0f)));
    // Turned 90° about y, local +x points along world -z.
    line->transform()->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    EXPECT_TRUE(Near(Vector3::back(), line->GetTangentAtDistance(2.0f), 1e-5f));
    // The rotation takes local forward onto the tangent and, on this level line, leaves up
    // pointing up.
    EXPECT_TRUE(Near(Vector3::back(), line->GetRotationAtDistance(2.0f) * Vector3::forward(), 1e-5f));
    EXPECT_TRUE(Near(Vector3::up(), line->GetRotationAtDistance(2.0f) * Vector3::up(), 1e-5f));

    // On a curve the tangent is the direction of the points just ahead and behind.
    Spline* curved = Make(CURVE);
    // A central difference: the two points lie 0.02 apart along the curve, so their normalized
    // difference is close to the tangent at d. Even 10 + H stays inside the curve, which is more
    // than 11 units long.
    constexpr float H = 1e-2f;
    for (float d : {0.5f, 3.0f, 6.2f, 10.0f})
    {
        const Vector3 secant =
            (curved->GetPointAtDistance(d + H) - curved->GetPointAtDistance(d - H)).normalized();
        EXPECT_TRUE(Near(secant, curved->GetTangentAtDistance(d), 1e-2f)) << d;
        EXPECT_TRUE(Near(curved->GetTangentAtDistance(d),
                         curved->GetRotationAtDistance(d) * Vector3::forward(), 1e-4f));
    }
}

TEST_F(SplineTest, ClosedSplineWrapsDistancesAndJoinsSmoothly)
{
    Spline* open = Make(LOOP);
    Spline* loop = Make(LOOP, true);
    // The closing piece from the last point back to the first adds at least its chord.
    EXPECT_GT(loop->Length(), open->Length() + Vector3::Distance(LOOP.back(), LOOP.front()) - 1e-3f);
    const float length = loop->Length();
    for (float d : {0.5f, 4.0f})
    {
        // One full round more is the same place, and a negative distance counts back from the
        // seam: -0.5 is the point at length - 0.5.
        EXPECT_TRUE(Near(loop->GetPointAtDistance(d), loop->GetPointAtDistance(d + length), 1e-3f));
        EXPECT_TRUE(Near(loop->GetPointAtDistance(length - d), loop->GetPointAtDistance(-d), 1e-3f));
    }
    // The two tangents are taken a thousandth of a unit to either side of the seam. A corner there
    // would make them differ by far more than the tolerance.
    EXPECT_TRUE(Near(loop->GetTangentAtDistance(1e-3f), loop->GetTangentAtDistance(length - 1e-3f), 1e-2f));
    // Open splines clamp instead.
    EXPECT_TRUE(Near(LOOP.back(), open->GetPointAtDistance(open->Length() + 5.0f), 1e-4f));
    EXPECT_TRUE(Near(LOOP.front(), open->GetPointAtDistance(-5.0f), 1e-4f));
}

TEST_F(SplineTest, DistanceAndParameterConvertBothWays)
{
    Spline* spline = Make(CURVE);
    for (float d : {0.0f, 1.0f, 5.5f, spline->Length()})
    {
        const float t = spline->DistanceToParameter(d);
        // A round trip alone would also pass for two conversions that are wrong in matching ways.
        // The next check therefore ties t to the point that d itself gives.
        EXPECT_NEAR(d, spline->ParameterToDistance(t), 1e-3f);
        EXPECT_TRUE(Near(spline->GetPointAtDistance(d), spline->GetPoint(t), 1e-3f)) << d;
    }
    // Control point 2 ends segment 1 of 4.
    EXPECT_TRUE(Near(CURVE[2], spline->GetPointAtDistance(spline->ParameterToDistance(0.5f)), 1e-4f));
}

TEST_F(SplineTest, NearestDistanceFindsTheClosestCurvePoint)
{
    Spline* spline = Make(CURVE, false);
    // The queries are world points. With the spline moved off the origin, a missing conversion to
    // or from local space would give wrong answers.
    spline->transform()->SetPosition(Vector3(1.0f, 2.0f, 3.0f));
    const float length = spline->Length();
    const Vector3 queries[] = {
        {3.0f, 5.0f, 3.0f}, {9.0f, 0.0f, 0.0f}, {-5.0f, 0.0f, 0.0f}, {4.0f, 2.5f, 6.0f}};
    for (const Vector3& q : queries)
    {
        // Brute force over 10001 points, comparing squares so that a single root at the end is
        // enough.
        float bestSqr = INFINITY;
        for (int i = 0; i <= 10000; ++i)
            bestSqr =
                std::min(bestSqr, (spline->GetPointAtDistance(length * i / 10000.0f) - q).sqrMagnitude());
        // Distances to the query are compared, not positions along the curve, because two places
        // on a curve can be equally near. The sampled minimum can lie slightly above the true one,
        // hence the tolerance.
        const float found = Vector3::Distance(spline->GetPointAtDistance(spline->NearestDistance(q)), q);
        EXPECT_NEAR(std::sqrt(bestSqr), found, 2e-3f) << ::testing::PrintToString(q);
    }
    // A point on the curve gives its own distance.
    EXPECT_NEAR(6.0f, spline->NearestDistance(spline->GetPointAtDistance(6.0f)), 1e-3f);

    // Across the seam of a closed spline.
    Spline* loop = Make(LOOP, true);
    const float justBefore = loop->Length() - 0.05f;
    // This point is on the closing piece, only 0.05 from the first control point. The answer must
    // come out near the full length, not near 0.
    EXPECT_NEAR(justBefore, loop->NearestDistance(loop->GetPointAtDistance(justBefore)), 1e-3f);
}

TEST_F(SplineTest, SampleGivesEquallySpacedWorldPointsFromStartToEnd)
{
    Spline* spline = Make({{0.0f, 0.0f, 0.0f}, {6.0f, 0.0f, 0.0f}});
    spline->transform()->SetPosition(Vector3(0.0f, 1.0f, 0.0f));
    // Both ends are included, so four samples leave three gaps of 6 / 3 = 2 units: x = 0, 2, 4 and
    // 6.
    const std::vector<Vector3> points = spline->Sample(4);
    ASSERT_EQ(4u, points.size());
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Near(Vector3(2.0f * i, 1.0f, 0.0f), points[static_cast<size_t>(i)], 1e-4f)) << i;
    EXPECT_TRUE(spline->Sample(0).empty());
    // A single sample leaves no gap to divide the length by; it is the start point.
    ASSERT_EQ(1u, spline->Sample(1).size());
    EXPECT_TRUE(Near(Vector3(0.0f, 1.0f, 0.0f), spline->Sample(1)[0]));

    // A closed path is drawn round to where it began.
    const std::vector<Vector3> loop = Make(LOOP, true)->Sample(50);
    EXPECT_TRUE(Near(loop.front(), loop.back(), 1e-4f));
}

TEST_F(SplineTest, EditingThePointsRebuildsAndNotifies)
{
    Spline* spline = Make({{0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}});
    int refreshes = 0;
    // Added after Make, so the edits that set the spline up are not counted.
    spline->onRefresh.Add(nullptr, [&](Spline*) { ++refreshes; });
    EXPECT_NEAR(2.0f, spline->Length(), 1e-5f);

    spline->SetControlPoint(1, Vector3(5.0f, 0.0f, 0.0f));
    // The new length must be there at once, straight after the edit and without a frame being
    // stepped.
    EXPECT_NEAR(5.0f, spline->Length(), 1e-5f);
    spline->AddControlPoint(Vector3(5.0f, 0.0f, 3.0f));
    EXPECT_EQ(2, spline->segmentCount());
    EXPECT_TRUE(Near(Vector3(5.0f, 0.0f, 3.0f), spline->GetPoint(1.0f), 1e-5f));
    spline->SetClosed(true);
    EXPECT_EQ(3, spline->segmentCount());
    spline->SetClosed(true);                    // no change, no notification
    spline->SetControlPoint(7, Vector3::one()); // out of range: ignored
    // One each for the changed point, the added point and the first SetClosed.
    EXPECT_EQ(3, refreshes);
    // The index 7 must not have lengthened the list either.
    EXPECT_EQ(3, spline->pointCount());
}

TEST_F(SplineTest, DegenerateInputsGiveFiniteAnswers)
{
    struct Case
    {
        std::string name;
        std::vector<Vector3> points;
        bool closed = false;
        float length = 0.0f;
        Vector3 start;
    };
    const Vector3 p(1.0f, 2.0f, 3.0f);
    // Zero-length pieces add nothing, so the repeated points give 3. Two points closed give 4,
    // which is 2 out and 2 back. The point holding NaN takes no part: the length of 1 is that
    // between its two neighbours.
    const Case cases[] = {
        {"no points", {}, false, 0.0f, Vector3::zero()},
        {"one point", {p}, false, 0.0f, p},
        {"one point closed", {p}, true, 0.0f, p},
        {"all the same", {p, p, p, p}, false, 0.0f, p},
        {"same closed", {p, p, p}, true, 0.0f, p},
        {"repeats inside",
         {p, p, p + Vector3(3.0f, 0.0f, 0.0f), p + Vector3(3.0f, 0.0f, 0.0f)},
         false,
         3.0f,
         p},
        {"two points closed", {p, p + Vector3(0.0f, 0.0f, 2.0f)}, true, 4.0f, p},
        {"not a number", {p, Vector3(NAN, 0.0f, 0.0f), p + Vector3(0.0f, 1.0f, 0.0f)}, false, 1.0f, p},
    };
    for (const Case& c : cases)
    {
        Spline* spline = Make(c.points, c.closed);
        EXPECT_NEAR(c.length, spline->Length(), 1e-4f) << c.name;
        EXPECT_TRUE(Near(c.start, spline->GetPointAtDistance(0.0f), 1e-5f)) << c.name;
        // The values run past both ends, and also serve as parameters, where the range is 0 to 1.
        // NaN compares false with everything, so a plain range check can let it through, and the
        // remainder of infinity is itself NaN.
        for (float d : {-1.0f, 0.0f, 0.5f, 1.0f, 2.0f, 100.0f, NAN, INFINITY})
        {
            EXPECT_TRUE(Finite(spline->GetPointAtDistance(d))) << c.name << " at " << d;
            EXPECT_TRUE(Finite(spline->GetPoint(d))) << c.name << " at " << d;
            const Vector3 tangent = spline->GetTangentAtDistance(d);
            // Always a direction, even without a curve (then the transform's forward).
            EXPECT_NEAR(1.0f, tangent.magnitude(), 1e-4f) << c.name << " at " << d;
            const Quaternion r = spline->GetRotationAtDistance(d);
            EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.z) && std::isfinite(r.w));
            EXPECT_TRUE(std::isfinite(spline->DistanceToParameter(d)));
            EXPECT_TRUE(std::isfinite(spline->ParameterToDistance(d)));
        }
        EXPECT_TRUE(std::isfinite(spline->NearestDistance(Vector3(5.0f, 5.0f, 5.0f)))) << c.name;
        for (const Vector3& s : spline->Sample(7))
            EXPECT_TRUE(Finite(s)) << c.name;
    }
}
