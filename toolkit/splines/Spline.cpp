/*
 * Evaluates a chain of cubic curves that share their anchors, and keeps the handles around each
 * anchor consistent while points are edited. Evaluation in GetPointInternal stays in stored space,
 * and GetPoint then converts to world coordinates. SetControlPoint, SetControlPointMode and
 * AddPointAtIndex change the arrays first, let EnforceMode correct the opposite handle, and then
 * mark the length shares stale. The shares are measured again on the next distributed evaluation,
 * using lengths sampled at plain t.
 */
#include "toolkit/splines/Spline.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace VQGameplay {

namespace {

using engine::Vector3;

// Bernstein form: at u = 0.5 the four points weigh 0.125, 0.375, 0.375 and 0.125. Values of u
// outside 0..1 give p0 or p3.
Vector3 Bezier(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float u)
{
    u = engine::Mathf::Clamp01(u);
    const float r = 1.0f - u;
    return r * r * r * p0 + 3.0f * r * r * u * p1 + 3.0f * r * u * u * p2 + u * u * u * p3;
}

// The rate is per unit of u within a single curve; it is not multiplied by the number of curves.
Vector3 BezierDerivative(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float u)
{
    u = engine::Mathf::Clamp01(u);
    const float r = 1.0f - u;
    return 3.0f * r * r * (p1 - p0) + 6.0f * r * u * (p2 - p1) + 3.0f * u * u * (p3 - p2);
}

constexpr int DISTRIBUTION_ACCURACY = 100;

} // namespace

Spline::Spline() = default;
Spline::~Spline() = default;

void Spline::Reflect(engine::TypeBuilder<Spline>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_points", &Spline::m_points);
    type.Field("m_modes", &Spline::m_modes);
    type.Field("m_loop", &Spline::m_loop);
    type.Field("m_distributedEvaluation", &Spline::m_distributedEvaluation);
    type.Field("m_isInWorldSpace", &Spline::m_isInWorldSpace);
    type.Field("m_showDirection", &Spline::m_showDirection);
    type.Field("m_directionColour", &Spline::m_directionColour);
    type.Field("m_stepsPerCurve", &Spline::m_stepsPerCurve);
    type.Field("m_directionScale", &Spline::m_directionScale);
    type.Field("m_renderWhenNotSelected", &Spline::m_renderWhenNotSelected);
}

void Spline::Awake()
{
    InitSpline();
    ComputeDistribution();
}

float Spline::AccuracyToStepSize(float accuracy)
{
    // Written as a negated comparison so that NaN also takes the coarsest step.
    if (!(accuracy > 0.0f))
        return 0.2f;
    // For example, 100 gives 0.01, 2 would give 0.5 and is held to 0.2, and 5000 is held to 0.001.
    return engine::Mathf::Clamp(1.0f / accuracy, 0.001f, 0.2f);
}

const std::vector<float>& Spline::segmentDistribution() const
{
    // The flag covers edits made through the methods; comparing the points catches writes to
    // m_points that never call PointsChanged. The comparison walks the points on each distributed
    // evaluation.
    if (m_distributionDirty || m_measuredPoints != m_points)
        ComputeDistribution();
    return m_segmentDistribution;
}

void Spline::ComputeDistribution() const
{
    const int n = CurveCount();
    // Zeros go in first, so the early returns below still leave one entry per curve.
    // GetPointInternal takes an all-zero set as a signal to use plain t.
    m_segmentDistribution.assign(static_cast<size_t>(std::max(n, 0)), 0.0f);
    // Recorded before the early returns, so a spline without length is not measured again on each
    // call.
    m_measuredPoints = m_points;
    m_distributionDirty = false;
    if (n <= 0)
        return;
    // The total spreads its steps over the whole spline while each curve below gets as many for
    // itself, so the shares need not sum to exactly 1.
    const float total = GetLengthApproximately(0.0f, 1.0f, DISTRIBUTION_ACCURACY);
    if (!(total > 0.0f))
        return;
    for (int i = 0; i < n; ++i)
    {
        const float start = static_cast<float>(i) / static_cast<float>(n);
        const float end = static_cast<float>(i + 1) / static_cast<float>(n);
        m_segmentDistribution[static_cast<size_t>(i)] =
            GetLengthApproximately(start, end, DISTRIBUTION_ACCURACY) / total;
    }
}

Vector3 Spline::GetPointInternal(float t, bool distributedEvaluation) const
{
    const int count = ControlPointCount();
    const int n = CurveCount();
    if (n <= 0)
        return count > 0 ? m_points[0] : Vector3::zero();
    // Ends on the stored last point itself, with no rounding from the mapping or the polynomial.
    if (t >= 1.0f)
        return m_points[static_cast<size_t>(count - 1)];
    float mapped = t;
    if (distributedEvaluation)
    {
        const std::vector<float>& shares = segmentDistribution();
        float total = 0.0f;
        for (const float share : shares)
            total += share;
        // All curves of zero length: the shares mean nothing, plain t it is.
        if (total > 0.0f)
        {
            // Finds the curve whose share contains t, then converts back to equal spacing. With
            // shares 0.25 and 0.75, t = 0.5 chooses curve 1 with 0.25 before it, so mapped = (1 +
            // 0.25 / 0.75) / 2 = 0.667, which the code below turns into curve 1 at u = 0.333. A
            // positive total guarantees that some curve is chosen, and if rounding leaves the
            // shares short of t, the last curve with length stays chosen.
            float before = 0.0f;
            int chosen = -1;
            float chosenBefore = 0.0f;
            for (int i = 0; i < n; ++i)
            {
                const float share = shares[static_cast<size_t>(i)];
                // A curve of zero length takes no share of t.
                if (share > 0.0f)
                {
                    chosen = i;
                    chosenBefore = before;
                    if (before + share >= t)
                        break;
                }
                before += share;
            }
            mapped = (static_cast<float>(chosen) + (t - chosenBefore) / shares[static_cast<size_t>(chosen)]) /
                     static_cast<float>(n);
        }
    }
    mapped = engine::Mathf::Clamp01(mapped) * static_cast<float>(n);
    int curve = static_cast<int>(mapped);
    float u = mapped - static_cast<float>(curve);
    // The distributed mapping can reach 1 for a t below 1, which would select a curve past the
    // last one and read beyond m_points.
    if (curve >= n)
    {
        curve = n - 1;
        u = 1.0f;
    }
    const size_t i = static_cast<size_t>(curve) * 3;
    return Bezier(m_points[i], m_points[i + 1], m_points[i + 2], m_points[i + 3], u);
}

Vector3 Spline::GetPoint(float t) const
{
    if (m_points.empty())
        return transform()->position();
    const Vector3 stored = GetPointInternal(t, m_distributedEvaluation);
    return m_isInWorldSpace ? stored : transform()->TransformPoint(stored);
}

// Here t is divided equally among the curves, whatever the distributed evaluation setting. With
// two curves, t = 0.75 becomes 1.5: curve 1, starting at point 3, at u = 0.5.
Vector3 Spline::Velocity(float t) const
{
    const int count = ControlPointCount();
    const int n = CurveCount();
    if (n <= 0)
        return Vector3::zero();
    int index = 0;
    if (t >= 1.0f)
    {
        t = 1.0f;
        // The last curve starts four points from the end: point 3 of 7.
        index = count - 4;
    }
    else
    {
        t = engine::Mathf::Clamp01(t) * static_cast<float>(n);
        const int whole = static_cast<int>(t);
        t -= static_cast<float>(whole);
        index = whole * 3;
    }
    const size_t i = static_cast<size_t>(index);
    return BezierDerivative(m_points[i], m_points[i + 1], m_points[i + 2], m_points[i + 3], t);
}

Vector3 Spline::GetVelocityGlobal(float t) const
{
    return Velocity(t);
}

Vector3 Spline::GetVelocity(float t) const
{
    // Without this check a spline with no curve would return the negated local position instead of
    // zero.
    if (CurveCount() <= 0)
        return Vector3::zero();
    return Velocity(t) - transform()->localPosition();
}

float Spline::GetLengthApproximately(float startNormalizedT, float endNormalizedT, float accuracy) const
{
    const float t0 = std::max(std::min(startNormalizedT, endNormalizedT), 0.0f);
    const float t1 = std::min(std::max(endNormalizedT, startNormalizedT), 1.0f);
    if (!(t1 > t0))
        return 0.0f;
    // The step is a fraction of the requested span, not of the whole spline: accuracy 100 over a
    // span of 0.25 advances t by 0.0025.
    const float step = (t1 - t0) * AccuracyToStepSize(accuracy);
    float length = 0.0f;
    // Plain t is required here, because the shares used by distributed evaluation are themselves
    // built from these lengths.
    Vector3 previous = GetPointInternal(t0, false);
    // Counted steps: accumulating t could stall on a step below float precision.
    const int steps = static_cast<int>(std::ceil((t1 - t0) / step));
    for (int k = 1; k < steps; ++k)
    {
        const float t = t0 + static_cast<float>(k) * step;
        // Rounding in the step count may place a sample at or past t1; the final chord after the
        // loop covers the remainder exactly once.
        if (!(t < t1))
            break;
        const Vector3 point = GetPointInternal(t, false);
        length += Vector3::Distance(previous, point);
        previous = point;
    }
    length += Vector3::Distance(previous, GetPointInternal(t1, false));
    return length;
}

Vector3 Spline::FindClosestPoint(const Vector3& worldPos, float& normalizedT, float accuracy) const
{
    // This and the transform's position remain the answer only when no sample's distance compares
    // below infinity, as with NaN coordinates.
    normalizedT = -1.0f;
    const float step = AccuracyToStepSize(accuracy);
    Vector3 best = transform()->position();
    float bestDistance = INFINITY;
    const int samples = static_cast<int>(std::ceil(1.0f / step));
    for (int k = 0; k < samples; ++k)
    {
        const float t = static_cast<float>(k) * step;
        if (!(t < 1.0f))
            break;
        // Sampling through GetPoint means the returned parameter follows the current evaluation
        // mode and can be passed back to GetPoint.
        const Vector3 point = GetPoint(t);
        const float distance = (point - worldPos).sqrMagnitude();
        // Squared distances are enough for ordering, and the strict comparison keeps the smallest
        // t among equals.
        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = point;
            normalizedT = t;
        }
    }
    return best;
}

Vector3 Spline::GetControlPoint(int index) const
{
    if (index < 0 || index >= ControlPointCount())
        return Vector3::zero();
    return m_points[static_cast<size_t>(index)];
}

void Spline::SetControlPoint(int index, const Vector3& point)
{
    const int count = ControlPointCount();
    if (index < 0 || index >= count)
        return;
    auto at = [this](int i) -> Vector3& { return m_points[static_cast<size_t>(i)]; };
    // Indexes divisible by 3 are anchors. Their handles shift by the same delta, which keeps the
    // tangents, so delta has to be taken before the anchor is overwritten.
    if (index % 3 == 0)
    {
        const Vector3 delta = point - at(index);
        if (m_loop && count >= 4)
        {
            // In a loop the first and last anchors are one place, with handles at 1 and count - 2.
            // With 7 points, moving point 0 shifts points 1 and 5 and sets point 6.
            if (index == 0)
            {
                at(1) += delta;
                at(count - 2) += delta;
                at(count - 1) = point;
            }
            else if (index == count - 1)
            {
                at(0) = point;
                at(1) += delta;
                at(index - 1) += delta;
            }
            else
            {
                at(index - 1) += delta;
                at(index + 1) += delta;
            }
        }
        else
        {
            if (index > 0)
                at(index - 1) += delta;
            if (index + 1 < count)
                at(index + 1) += delta;
        }
    }
    at(index) = point;
    // Must follow the write, since it reads the new anchor or handle position from m_points.
    EnforceMode(index);
    PointsChanged();
}

Spline::BezierControlPointMode Spline::GetControlPointMode(int index) const
{
    // Groups an anchor with the handles on both sides: points 2, 3 and 4 all give mode 1.
    const int mode = (index + 1) / 3;
    if (mode < 0 || mode >= static_cast<int>(m_modes.size()))
        return BezierControlPointMode::Free;
    return m_modes[static_cast<size_t>(mode)];
}

void Spline::SetControlPointMode(int index, BezierControlPointMode mode)
{
    const int modeIndex = (index + 1) / 3;
    const int modeCount = static_cast<int>(m_modes.size());
    if (modeIndex < 0 || modeIndex >= modeCount)
        return;
    m_modes[static_cast<size_t>(modeIndex)] = mode;
    if (m_loop)
    {
        // The joined ends of a loop act as one anchor, so their modes are kept equal.
        if (modeIndex == 0)
            m_modes.back() = mode;
        else if (modeIndex == modeCount - 1)
            m_modes.front() = mode;
    }
    EnforceMode(index);
    PointsChanged();
}

// Keeps the handle on the side of index and moves the one across the anchor. Index 4 keeps point 4
// and moves point 2; index 2, or the anchor 3 itself, keeps point 2 and moves point 4.
void Spline::EnforceMode(int index)
{
    const int count = ControlPointCount();
    const int modeIndex = (index + 1) / 3;
    const int modeCount = static_cast<int>(m_modes.size());
    if (count < 4 || modeIndex < 0 || modeIndex >= modeCount)
        return;
    const BezierControlPointMode mode = m_modes[static_cast<size_t>(modeIndex)];
    // The end anchors of an open spline have a single handle, so there is nothing to match it
    // with.
    if (mode == BezierControlPointMode::Free || (!m_loop && (modeIndex == 0 || modeIndex == modeCount - 1)))
        return;
    const int middle = modeIndex * 3;
    if (middle >= count)
        return;
    int fixed = 0;
    int enforced = 0;
    if (index <= middle)
    {
        // Across the seam of a loop the neighbour is count - 2 or 1, skipping the duplicate anchor
        // at the other end.
        fixed = middle - 1 < 0 ? count - 2 : middle - 1;
        enforced = middle + 1 >= count ? 1 : middle + 1;
    }
    else
    {
        fixed = middle + 1 >= count ? 1 : middle + 1;
        enforced = middle - 1 < 0 ? count - 2 : middle - 1;
    }
    const Vector3 anchor = m_points[static_cast<size_t>(middle)];
    // Points from the fixed handle through the anchor. Anchor (3, 0, 0) and fixed handle (2, 0, 0)
    // place a mirrored handle at (4, 0, 0); an aligned one that was 2 away keeps that distance and
    // lands on (5, 0, 0).
    Vector3 tangent = anchor - m_points[static_cast<size_t>(fixed)];
    if (mode == BezierControlPointMode::Aligned)
    {
        const float keep = Vector3::Distance(anchor, m_points[static_cast<size_t>(enforced)]);
        tangent = Vector3::Normalize(tangent) * keep;
    }
    m_points[static_cast<size_t>(enforced)] = anchor + tangent;
}

void Spline::AddPointAtIndex(int point)
{
    if (point <= 0 || ControlPointCount() < 3 * point + 1)
        return;
    const Vector3 a = m_points[static_cast<size_t>(3 * point)];
    const Vector3 b = m_points[static_cast<size_t>(3 * point - 3)];
    // Halfway between the two anchors in a straight line, not a point evaluated on the curve, so
    // the path's shape can change.
    const Vector3 mid = (a + b) / 2.0f;
    const Vector3 unit(1.0f, 0.0f, 0.0f);
    // Inserting before the second handle of the old curve leaves each old handle beside its own
    // anchor: p0, p1, three new points, p2, p3.
    m_points.insert(m_points.begin() + (3 * point - 1), {mid - unit, mid, mid + unit});
    m_modes.push_back(m_modes.empty() ? BezierControlPointMode::Free : m_modes.back());
    EnforceMode(ControlPointCount() - 4);
    if (m_loop)
    {
        m_points.back() = m_points.front();
        m_modes.back() = m_modes.front();
        EnforceMode(0);
    }
    PointsChanged();
}

void Spline::Reset()
{
    m_points = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    m_modes = {BezierControlPointMode::Free, BezierControlPointMode::Free};
    PointsChanged();
}

void Spline::InitSpline()
{
    if (m_points.empty())
        Reset();
}

void Spline::SetLoop(bool value)
{
    m_loop = value;
    if (value && !m_modes.empty() && !m_points.empty())
    {
        m_modes.back() = m_modes.front();
        // Rewriting the first anchor with its own value gives a zero delta, so no handle shifts,
        // but it copies that anchor onto the last one and enforces the mode across the seam.
        SetControlPoint(0, m_points.front());
    }
    PointsChanged();
}

// Modes are neither resized nor enforced here; the caller has to supply a matching set through
// SetModes.
void Spline::SetPoints(std::vector<Vector3> points)
{
    m_points = std::move(points);
    PointsChanged();
}

void Spline::SetModes(std::vector<BezierControlPointMode> modes)
{
    // Nothing is marked stale, because modes affect the shape only once EnforceMode moves a
    // handle.
    m_modes = std::move(modes);
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::Spline);
