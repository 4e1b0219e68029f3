#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {

// A smooth path through control points kept in the spline's own transform
// space: moving, turning, scaling or re-parenting the transform moves the
// path, because every query goes through the transform as it is at call time.
//
// The curve is a centripetal Catmull-Rom spline. It passes through every
// control point, and its centripetal knots keep it free of cusps and
// self-loops when the points are unevenly spaced. An open spline runs from
// the first point to the last; a closed one joins the last back to the first.
// Consecutive duplicate points count once; points with NaN or infinite
// coordinates are skipped.
//
// Distances are world units along the curve, from the first point. The
// parameter t runs from 0 to 1 with an equal share per segment (so it is not
// proportional to distance). Distances and parameters outside the spline are
// clamped on open splines and wrap around on closed ones. Zero points give
// the transform's position, one point that point; nothing ever yields NaN.
class Spline : public Component
{
public:
    Spline();
    ~Spline() override;

    static void Reflect(TypeBuilder<Spline>& type);

    // Control points, in the transform's local space.
    const std::vector<Vector3>& points() const { return m_points; }
    void SetPoints(std::vector<Vector3> points);
    int pointCount() const { return static_cast<int>(m_points.size()); }
    // Out-of-range indices read as zero and write nothing.
    Vector3 GetControlPoint(int index) const;
    void SetControlPoint(int index, const Vector3& localPoint);
    void AddControlPoint(const Vector3& localPoint);
    bool closed() const { return m_closed; }
    void SetClosed(bool closed);
    // Curve pieces between distinct points: open n - 1, closed n (at least
    // two distinct points), else 0.
    int segmentCount() const;

    // Length in world units.
    float Length() const;

    // World-space position and unit tangent by parameter (0 to 1).
    Vector3 GetPoint(float t) const;
    Vector3 GetTangent(float t) const;

    // World-space position and unit tangent at a distance along the curve.
    // The tangent points towards increasing distance; a spline without a
    // segment gives the transform's forward.
    Vector3 GetPointAtDistance(float distance) const;
    Vector3 GetTangentAtDistance(float distance) const;
    // Looks along the tangent, keeping `up` (world space) as far as possible.
    Quaternion GetRotationAtDistance(float distance, const Vector3& up = Vector3::up()) const;

    float DistanceToParameter(float distance) const;
    float ParameterToDistance(float t) const;

    // Distance along the curve of the curve point nearest to a world point.
    float NearestDistance(const Vector3& worldPoint) const;

    // `count` world points at equal distances, the first at the start and the
    // last at the end (on a closed spline the two coincide): a polyline for
    // drawing. Fewer than two give the start point alone, or nothing for 0.
    std::vector<Vector3> Sample(int count) const;
    void Sample(int count, std::vector<Vector3>& out) const;

    // Raised after the points or the closed flag change through the setters
    // above. Writes made by content loading need no refresh: the curve is
    // rebuilt lazily whenever the points differ from those it was built from.
    Delegate<Spline*> onRefresh;

private:
    // One cubic piece in local space: p(u) = ((a u + b) u + c) u + d, u in [0, 1].
    struct Segment
    {
        Vector3 a;
        Vector3 b;
        Vector3 c;
        Vector3 d;
    };
    struct Location
    {
        int segment = -1;
        float u = 0.0f;
    };
    struct Curve
    {
        // What the curve was built from.
        std::vector<Vector3> source;
        bool closed = false;
        bool built = false;
        std::vector<Vector3> distinct;
        std::vector<Segment> segments;
        // Local points at u = k / SAMPLES_PER_SEGMENT along each segment, the
        // last point once at the end.
        std::vector<Vector3> samples;
        // Arc length up to each sample, in world units for `metric`.
        std::vector<float> cumulative;
        // Upper half of MᵀM for the transform's linear part M: lengths change
        // only when it does (scale), not with translation or rotation.
        float metric[6] = {};
        bool measured = false;
    };

    static constexpr int SAMPLES_PER_SEGMENT = 32;

    const Curve& Ready() const;
    void Rebuild() const;
    void Measure(const Matrix4x4& localToWorld, const float metric[6]) const;
    void Changed();

    float Wrap(const Curve& curve, float distance) const;
    Location LocateDistance(const Curve& curve, float distance) const;
    Location LocateParameter(const Curve& curve, float t) const;
    float DistanceAt(const Curve& curve, Location location) const;
    Vector3 LocalPoint(const Curve& curve, Location location) const;
    Vector3 WorldTangent(const Curve& curve, Location location) const;
    // World units per unit of u, and the world length between two u.
    static float Speed(const Segment& segment, const Matrix4x4& toWorld, float u);
    static float ArcLength(const Segment& segment, const Matrix4x4& toWorld, float u0, float u1);

    std::vector<Vector3> m_points;
    bool m_closed = false;

    mutable Curve m_curve;
};

} // namespace engine
