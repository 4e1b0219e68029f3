/*
 * Evaluates a smooth curve through control points, either by parameter or by distance travelled
 * along it. Curve queries first call Ready, which brings the cache in m_curve up to date: Rebuild
 * makes cubic segments and samples in local space, and Measure sums their world-space lengths into
 * a cumulative table. LocateParameter and LocateDistance then turn the input into a Location, a
 * segment index with u from 0 to 1, which LocalPoint and WorldTangent evaluate. Setters change
 * only the fields and raise onRefresh; the cache notices the difference at the next query.
 */
#include "engine/splines/Spline.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Points closer than this (local units) are one point: a zero-length piece
// would have no direction and divide by zero in the knot spacing.
constexpr float DUPLICATE_DISTANCE = 1e-5f;

// Golden-section steps when refining a nearest point: the bracket shrinks to
// 0.618^30 ≈ 5e-7 of one sample interval.
constexpr int NEAREST_REFINE_STEPS = 30;

// Compares bits, so a NaN coordinate equals its own copy and does not force a rebuild on each
// query. A change from 0.0 to -0.0 counts as different, which costs one rebuild.
bool SamePoints(const std::vector<Vector3>& a, const std::vector<Vector3>& b)
{
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Vector3)) == 0);
}

// Dot products of the three transformed axes, which are all that the length of a transformed
// vector depends on. Translation is left out and rotation cancels; a uniform scale of 2 gives 4,
// 0, 0, 4, 0, 4.
void MetricOf(const Matrix4x4& m, float metric[6])
{
    const Vector3 c0(m.m[0], m.m[1], m.m[2]);
    const Vector3 c1(m.m[4], m.m[5], m.m[6]);
    const Vector3 c2(m.m[8], m.m[9], m.m[10]);
    metric[0] = Vector3::Dot(c0, c0);
    metric[1] = Vector3::Dot(c0, c1);
    metric[2] = Vector3::Dot(c0, c2);
    metric[3] = Vector3::Dot(c1, c1);
    metric[4] = Vector3::Dot(c1, c2);
    metric[5] = Vector3::Dot(c2, c2);
}

// Rotations leave the metric equal up to float noise; only a real change of
// scale should cost a re-measure.
bool SameMetric(const float a[6], const float b[6])
{
    // Entries 0, 3 and 5 are the squared axis lengths. They make the tolerance relative: at scale
    // 10 they are 100, so differences up to 0.001 pass.
    const float scale = std::max({1.0f, std::fabs(a[0]), std::fabs(a[3]), std::fabs(a[5])});
    for (int i = 0; i < 6; ++i)
    {
        // Written as a negated <= so that a NaN entry counts as a difference.
        if (!(std::fabs(a[i] - b[i]) <= 1e-5f * scale))
            return false;
    }
    return true;
}

// Centripetal knot spacing: the square root of the chord length.
float KnotSpacing(const Vector3& from, const Vector3& to)
{
    const float spacing = std::sqrt(Vector3::Distance(from, to));
    // A chord of 4 gives 2. A chord of about 1e-12 or less gives 1, which keeps the divisors in
    // Rebuild away from zero.
    return spacing > 1e-6f ? spacing : 1.0f;
}

// Newton steps from the linear guess inside one table interval.
constexpr int NEWTON_STEPS = 2;

} // namespace

Spline::Spline() = default;

Spline::~Spline() = default;

void Spline::Reflect(TypeBuilder<Spline>& type)
{
    type.Base<Component>();
    // Values written straight to these fields still take effect, because Ready compares both with
    // the copies it built from.
    type.Field("m_points", &Spline::m_points);
    type.Field("m_closed", &Spline::m_closed);
}

void Spline::SetPoints(std::vector<Vector3> points)
{
    m_points = std::move(points);
    Changed();
}

Vector3 Spline::GetControlPoint(int index) const
{
    if (index < 0 || index >= pointCount())
        return Vector3::zero();
    return m_points[static_cast<size_t>(index)];
}

void Spline::SetControlPoint(int index, const Vector3& localPoint)
{
    // A bad index changes nothing and raises no event.
    if (index < 0 || index >= pointCount())
        return;
    m_points[static_cast<size_t>(index)] = localPoint;
    Changed();
}

void Spline::AddControlPoint(const Vector3& localPoint)
{
    m_points.push_back(localPoint);
    Changed();
}

void Spline::SetClosed(bool closed)
{
    if (m_closed == closed)
        return;
    m_closed = closed;
    Changed();
}

int Spline::segmentCount() const
{
    return static_cast<int>(Ready().segments.size());
}

float Spline::Length() const
{
    // The table is empty when no control point is usable, and holds a single 0 when just one is.
    const Curve& curve = Ready();
    return curve.cumulative.empty() ? 0.0f : curve.cumulative.back();
}

Vector3 Spline::GetPoint(float t) const
{
    const Curve& curve = Ready();
    // Each segment takes an equal share of t whatever its length, so even steps in t are not even
    // steps in distance; GetPointAtDistance gives those.
    return transform()->localToWorldMatrix().MultiplyPoint3x4(LocalPoint(curve, LocateParameter(curve, t)));
}

Vector3 Spline::GetTangent(float t) const
{
    const Curve& curve = Ready();
    return WorldTangent(curve, LocateParameter(curve, t));
}

Vector3 Spline::GetPointAtDistance(float distance) const
{
    const Curve& curve = Ready();
    return transform()->localToWorldMatrix().MultiplyPoint3x4(
        LocalPoint(curve, LocateDistance(curve, distance)));
}

Vector3 Spline::GetTangentAtDistance(float distance) const
{
    const Curve& curve = Ready();
    return WorldTangent(curve, LocateDistance(curve, distance));
}

Quaternion Spline::GetRotationAtDistance(float distance, const Vector3& up) const
{
    return Quaternion::LookRotation(GetTangentAtDistance(distance), up);
}

float Spline::DistanceToParameter(float distance) const
{
    const Curve& curve = Ready();
    const Location location = LocateDistance(curve, distance);
    if (location.segment < 0)
        return 0.0f;
    // With 4 segments, halfway through segment 2 gives (2 + 0.5) / 4 = 0.625. On a closed spline
    // the full length wraps to the start and gives 0.
    return (static_cast<float>(location.segment) + location.u) / static_cast<float>(curve.segments.size());
}

float Spline::ParameterToDistance(float t) const
{
    const Curve& curve = Ready();
    return DistanceAt(curve, LocateParameter(curve, t));
}

float Spline::NearestDistance(const Vector3& worldPoint) const
{
    const Curve& curve = Ready();
    if (curve.segments.empty())
        return 0.0f;
    const Matrix4x4& toWorld = transform()->localToWorldMatrix();

    // Coarse: the nearest table sample.
    size_t best = 0;
    // If worldPoint is NaN every comparison below fails, best stays 0 and the method returns 0.
    float bestSqr = INFINITY;
    for (size_t k = 0; k < curve.samples.size(); ++k)
    {
        const float sqr = (toWorld.MultiplyPoint3x4(curve.samples[k]) - worldPoint).sqrMagnitude();
        if (sqr < bestSqr)
        {
            bestSqr = sqr;
            best = k;
        }
    }

    // Fine: golden-section search over the intervals either side of it.
    auto sqrDistanceAt = [&](float d) {
        return (toWorld.MultiplyPoint3x4(LocalPoint(curve, LocateDistance(curve, d))) - worldPoint)
            .sqrMagnitude();
    };
    auto refine = [&](size_t around, float& found, float& foundSqr) {
        const size_t last = curve.cumulative.size() - 1;
        // The bracket spans the table entries on both sides of the sample, cut off at the ends of
        // the table.
        float lo = curve.cumulative[around > 0 ? around - 1 : 0];
        float hi = curve.cumulative[std::min(around + 1, last)];
        constexpr float RATIO = 0.618034f;
        // Two probes split the bracket by the golden ratio, so that one can be reused after each
        // cut. From 0 to 1 they sit at 0.382 and 0.618; if the right part goes, the bracket is 0
        // to 0.618 and the old 0.382 is already its upper probe. Each step thus costs one new
        // curve evaluation.
        float x1 = hi - RATIO * (hi - lo);
        float x2 = lo + RATIO * (hi - lo);
        float f1 = sqrDistanceAt(x1);
        float f2 = sqrDistanceAt(x2);
        for (int step = 0; step < NEAREST_REFINE_STEPS; ++step)
        {
            if (f1 <= f2)
            {
                hi = x2;
                x2 = x1;
                f2 = f1;
                x1 = hi - RATIO * (hi - lo);
                f1 = sqrDistanceAt(x1);
            }
            else
            {
                lo = x1;
                x1 = x2;
                f1 = f2;
                x2 = lo + RATIO * (hi - lo);
                f2 = sqrDistanceAt(x2);
            }
        }
        const float d = f1 <= f2 ? x1 : x2;
        const float sqr = std::min(f1, f2);
        // Only a strictly nearer result replaces the current one, so the second search at the seam
        // cannot make the answer worse.
        if (sqr < foundSqr)
        {
            foundSqr = sqr;
            found = d;
        }
    };

    float found = curve.cumulative[best];
    float foundSqr = bestSqr;
    refine(best, found, foundSqr);
    // On a closed spline the first and last samples are one place: look on
    // both sides of the seam.
    const size_t last = curve.samples.size() - 1;
    if (curve.closed && (best == 0 || best == last))
        refine(best == 0 ? last : 0, found, foundSqr);
    return found;
}

std::vector<Vector3> Spline::Sample(int count) const
{
    std::vector<Vector3> out;
    Sample(count, out);
    return out;
}

void Spline::Sample(int count, std::vector<Vector3>& out) const
{
    // The caller's buffer is emptied even when count is zero or negative.
    out.clear();
    if (count <= 0)
        return;
    const Curve& curve = Ready();
    const Matrix4x4& toWorld = transform()->localToWorldMatrix();
    const float length = curve.cumulative.empty() ? 0.0f : curve.cumulative.back();
    out.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        // Spaces the samples evenly in world distance: a length of 10 with count 3 gives 0, 5 and
        // 10. A count of 1 is handled apart because it would divide by zero. Without segments
        // every sample is the same place, the single usable point or the transform's own position.
        const float d = count == 1 ? 0.0f : length * static_cast<float>(i) / static_cast<float>(count - 1);
        // The last sample is the end itself, not the start a closed spline wraps to.
        const Location location = i == count - 1 && i > 0 && !curve.segments.empty()
                                      ? Location{static_cast<int>(curve.segments.size()) - 1, 1.0f}
                                      : LocateDistance(curve, d);
        out.push_back(toWorld.MultiplyPoint3x4(LocalPoint(curve, location)));
    }
}

const Spline::Curve& Spline::Ready() const
{
    // Comparing the points costs time in proportion to their number on each query, but no setter
    // has to invalidate the cache. Rebuild clears measured, so a fresh curve is also measured
    // below.
    if (!m_curve.built || m_curve.closed != m_closed || !SamePoints(m_curve.source, m_points))
        Rebuild();
    const Matrix4x4& toWorld = transform()->localToWorldMatrix();
    float metric[6];
    MetricOf(toWorld, metric);
    // Lengths depend on scale and shear, not on position or rotation, so moving or turning the
    // object keeps the table.
    if (!m_curve.measured || !SameMetric(metric, m_curve.metric))
        Measure(toWorld, metric);
    return m_curve;
}

void Spline::Rebuild() const
{
    Curve& curve = m_curve;
    curve.source = m_points;
    curve.closed = m_closed;
    curve.built = true;
    curve.measured = false;
    curve.distinct.clear();
    curve.segments.clear();
    curve.samples.clear();

    for (const Vector3& p : m_points)
    {
        // Non-finite points and repeats of the previous point are dropped, so segment indices need
        // not match control point indices: 4 points with one adjacent repeat give 2 open segments.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            continue;
        if (curve.distinct.empty() || Vector3::Distance(curve.distinct.back(), p) > DUPLICATE_DISTANCE)
            curve.distinct.push_back(p);
    }
    if (m_closed)
    {
        // The closing segment joins the last point to the first, so trailing points that coincide
        // with the first would leave it without length. It loops because the next point back may
        // coincide too.
        while (curve.distinct.size() >= 2 &&
               Vector3::Distance(curve.distinct.back(), curve.distinct.front()) <= DUPLICATE_DISTANCE)
            curve.distinct.pop_back();
    }

    const std::vector<Vector3>& e = curve.distinct;
    const size_t n = e.size();
    // Three points give 2 segments when open and 3 when closed. Two closed points give a way there
    // and a way back; fewer than two give none.
    const size_t count = m_closed ? (n >= 2 ? n : 0) : (n >= 2 ? n - 1 : 0);
    curve.segments.reserve(count);
    for (size_t i = 0; i < count; ++i)
    {
        // Adding n before subtracting 1 in the index of p0 keeps the unsigned value from dropping
        // below zero: for i = 0 and n = 4 it picks point 3.
        const Vector3& p1 = e[i];
        const Vector3& p2 = e[(i + 1) % n];
        // Open ends get a mirrored neighbour, so the end tangent follows the
        // first (last) chord.
        const Vector3 p0 = m_closed ? e[(i + n - 1) % n] : (i > 0 ? e[i - 1] : p1 * 2.0f - p2);
        const Vector3 p3 = m_closed ? e[(i + 2) % n] : (i + 2 < n ? e[i + 2] : p2 * 2.0f - p1);

        // For points at x = 0, 1, 2, 3 each spacing is 1 and m1 = (1 - 2 / 2 + 1) * 1 = 1, the
        // same as the chord from p1 to p2.
        const float d01 = KnotSpacing(p0, p1);
        const float d12 = KnotSpacing(p1, p2);
        const float d23 = KnotSpacing(p2, p3);
        // Tangents of the non-uniform Catmull-Rom curve, scaled to the
        // segment's own knot interval so that u runs from 0 to 1.
        const Vector3 m1 = ((p1 - p0) / d01 - (p2 - p0) / (d01 + d12) + (p2 - p1) / d12) * d12;
        const Vector3 m2 = ((p2 - p1) / d12 - (p3 - p1) / (d12 + d23) + (p3 - p2) / d23) * d12;

        Segment s;
        // Hermite form turned into powers of u. At u = 0 the cubic gives p1 with slope m1; at u =
        // 1 the terms add up to p2 with slope m2, so neighbouring segments meet at the control
        // point.
        s.a = p1 * 2.0f - p2 * 2.0f + m1 + m2;
        s.b = p2 * 3.0f - p1 * 3.0f - m1 * 2.0f - m2;
        s.c = m1;
        s.d = p1;
        curve.segments.push_back(s);
    }

    if (curve.segments.empty())
    {
        // A lone usable point keeps one sample, which gives the table one entry and a length of 0.
        if (n > 0)
            curve.samples.push_back(e[0]);
        return;
    }
    curve.samples.reserve(count * SAMPLES_PER_SEGMENT + 1);
    for (size_t i = 0; i < count; ++i)
    {
        // Stops short of u = 1, because that place is the next segment's u = 0 and would be stored
        // twice.
        for (int k = 0; k < SAMPLES_PER_SEGMENT; ++k)
        {
            const float u = static_cast<float>(k) / static_cast<float>(SAMPLES_PER_SEGMENT);
            curve.samples.push_back(LocalPoint(curve, Location{static_cast<int>(i), u}));
        }
    }
    // The closing sample completes the last interval: count % n is n - 1 on an open spline, its
    // last point, and 0 on a closed one, its first.
    curve.samples.push_back(e[count % n]);
}

void Spline::Measure(const Matrix4x4& localToWorld, const float metric[6]) const
{
    Curve& curve = m_curve;
    std::copy(metric, metric + 6, curve.metric);
    curve.measured = true;
    curve.cumulative.assign(curve.samples.size(), 0.0f);
    for (size_t k = 1; k < curve.samples.size(); ++k)
    {
        // Sample k ends interval k - 1. For k = SAMPLES_PER_SEGMENT that is the last interval of
        // segment 0, although the sample is also the start of segment 1.
        const size_t segment = (k - 1) / SAMPLES_PER_SEGMENT;
        const float u0 = static_cast<float>((k - 1) % SAMPLES_PER_SEGMENT) / SAMPLES_PER_SEGMENT;
        curve.cumulative[k] = curve.cumulative[k - 1] + ArcLength(curve.segments[segment], localToWorld, u0,
                                                                  u0 + 1.0f / SAMPLES_PER_SEGMENT);
    }
}

void Spline::Changed()
{
    onRefresh.Invoke(this);
}

float Spline::Wrap(const Curve& curve, float distance) const
{
    const float length = curve.cumulative.empty() ? 0.0f : curve.cumulative.back();
    // Also keeps a zero length out of fmod, which would return NaN.
    if (!std::isfinite(distance) || length <= 0.0f)
        return 0.0f;
    if (curve.closed)
    {
        // fmod keeps the sign of its input, hence the correction after it. With length 10, 23
        // becomes 3, -3 becomes 7 and 10 becomes 0.
        float wrapped = std::fmod(distance, length);
        if (wrapped < 0.0f)
            wrapped += length;
        return wrapped;
    }
    return std::clamp(distance, 0.0f, length);
}

Spline::Location Spline::LocateDistance(const Curve& curve, float distance) const
{
    if (curve.segments.empty())
        return {};
    const float d = Wrap(curve, distance);
    const std::vector<float>& cum = curve.cumulative;
    // Finds the first entry not below d and steps back to the interval that ends there. In a table
    // of 0, 1, 3, 6 a distance of 2 finds index 2, so k = 1 and the fraction is (2 - 1) / 2 = 0.5.
    // The cap at size - 2 keeps k + 1 inside the table.
    const size_t found = static_cast<size_t>(std::lower_bound(cum.begin(), cum.end(), d) - cum.begin());
    const size_t k = std::min(found > 0 ? found - 1 : 0, cum.size() - 2);
    const float interval = cum[k + 1] - cum[k];
    const float fraction = interval > 0.0f ? std::clamp((d - cum[k]) / interval, 0.0f, 1.0f) : 0.0f;
    Location location;
    location.segment = static_cast<int>(k / SAMPLES_PER_SEGMENT);
    const float step = 1.0f / static_cast<float>(SAMPLES_PER_SEGMENT);
    const float u0 = static_cast<float>(k % SAMPLES_PER_SEGMENT) * step;
    location.u = u0 + fraction * step;
    // The parametric speed varies inside an interval: Newton steps on the
    // arc length make the result uniform in distance, not just in u.
    const Segment& segment = curve.segments[static_cast<size_t>(location.segment)];
    const Matrix4x4& toWorld = transform()->localToWorldMatrix();
    const float target = d - cum[k];
    for (int iteration = 0; iteration < NEWTON_STEPS; ++iteration)
    {
        const float speed = Speed(segment, toWorld, location.u);
        // Where the curve stands still the division below would blow up, so the estimate reached
        // so far is kept.
        if (speed <= 1e-9f)
            break;
        const float error = ArcLength(segment, toWorld, u0, location.u) - target;
        // Speed is the derivative of arc length by u, so error / speed is the Newton correction.
        // The clamp holds u inside the interval that the table chose.
        location.u = std::clamp(location.u - error / speed, u0, u0 + step);
    }
    return location;
}

Spline::Location Spline::LocateParameter(const Curve& curve, float t) const
{
    if (curve.segments.empty())
        return {};
    if (!std::isfinite(t))
        t = 0.0f;
    // On a closed spline -0.25 becomes 0.75 and 1 becomes 0.
    if (curve.closed)
        t -= std::floor(t);
    else
        t = std::clamp(t, 0.0f, 1.0f);
    const int count = static_cast<int>(curve.segments.size());
    const float g = t * static_cast<float>(count);
    Location location;
    // With 4 segments, t = 0.625 gives g = 2.5, so segment 2 and u = 0.5. On an open spline t = 1
    // gives g = 4; the cap turns that into segment 3 with u = 1.
    location.segment = std::min(static_cast<int>(g), count - 1);
    location.u = std::clamp(g - static_cast<float>(location.segment), 0.0f, 1.0f);
    return location;
}

float Spline::DistanceAt(const Curve& curve, Location location) const
{
    if (location.segment < 0)
        return 0.0f;
    const float g = location.u * static_cast<float>(SAMPLES_PER_SEGMENT);
    // At u = 1 the cap selects the segment's last interval with a fraction of 1, which reads the
    // entry at the segment's end.
    const int k = std::min(static_cast<int>(g), SAMPLES_PER_SEGMENT - 1);
    const size_t index = static_cast<size_t>(location.segment) * SAMPLES_PER_SEGMENT + static_cast<size_t>(k);
    const float fraction = g - static_cast<float>(k);
    return curve.cumulative[index] + fraction * (curve.cumulative[index + 1] - curve.cumulative[index]);
}

Vector3 Spline::LocalPoint(const Curve& curve, Location location) const
{
    // A negative segment marks a curve without segments, so its one usable point is returned, or
    // zero if there is none.
    if (location.segment < 0)
        return curve.distinct.empty() ? Vector3::zero() : curve.distinct.front();
    const Segment& s = curve.segments[static_cast<size_t>(location.segment)];
    const float u = location.u;
    return ((s.a * u + s.b) * u + s.c) * u + s.d;
}

float Spline::Speed(const Segment& s, const Matrix4x4& toWorld, float u)
{
    // Length of the derivative 3au² + 2bu + c after the transform, in world units per unit of u.
    return toWorld.MultiplyVector((s.a * (3.0f * u) + s.b * 2.0f) * u + s.c).magnitude();
}

float Spline::ArcLength(const Segment& s, const Matrix4x4& toWorld, float u0, float u1)
{
    // Five-point Gauss-Legendre: exact for the smooth speed of one short
    // interval to far below float precision.
    static constexpr float NODES[5] = {0.0f, -0.5384693101f, 0.5384693101f, -0.9061798459f, 0.9061798459f};
    static constexpr float WEIGHTS[5] = {0.5688888889f, 0.4786286705f, 0.4786286705f, 0.2369268851f,
                                         0.2369268851f};
    // Maps the nodes from -1..1 onto u0..u1. The weights add up to 2, so a constant speed of 6
    // over a width of 0.25 gives 12 * 0.125 = 1.5.
    const float half = 0.5f * (u1 - u0);
    const float middle = 0.5f * (u0 + u1);
    float sum = 0.0f;
    for (int i = 0; i < 5; ++i)
        sum += WEIGHTS[i] * Speed(s, toWorld, middle + half * NODES[i]);
    return sum * half;
}

Vector3 Spline::WorldTangent(const Curve& curve, Location location) const
{
    const Transform* t = transform();
    if (location.segment < 0)
        return t->forward();
    const Segment& s = curve.segments[static_cast<size_t>(location.segment)];
    const float u = location.u;
    const Matrix4x4& toWorld = t->localToWorldMatrix();
    const Vector3 tangent = toWorld.MultiplyVector((s.a * (3.0f * u) + s.b * 2.0f) * u + s.c).normalized();
    if (tangent != Vector3::zero())
        return tangent;
    // A momentary stop (two points closed into a there-and-back loop): use
    // the segment's chord, end minus start.
    const Vector3 chord = toWorld.MultiplyVector(s.a + s.b + s.c).normalized();
    // The chord vanishes too when the transform flattens it to nothing; the object's forward axis
    // then still gives callers a direction.
    return chord != Vector3::zero() ? chord : t->forward();
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Spline);
