#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace VQGameplay {

// A piecewise cubic Bézier path edited in the scene and evaluated by a
// parameter t from 0 (first anchor) to 1 (last anchor). Point 3k is the anchor
// where curve k begins; points 3k+1 and 3k+2 are its handles. A valid spline
// has 3n + 1 points and n + 1 modes, one per anchor.
//
// Points are stored relative to the component's transform, or in world
// coordinates with m_isInWorldSpace; the editing operations take and return
// points in that stored space. GetPoint returns world coordinates.
//
// With distributed evaluation, t is spread over the curves by their lengths
// instead of equally; the share of each curve is recomputed whenever the
// points change. A spline of fewer than four points has no curve: it
// evaluates to its first point (or to the transform's position when it has
// none) with zero velocity.
class Spline : public engine::Behaviour
{
public:
    enum class BezierControlPointMode : int32_t
    {
        Free = 0,
        Aligned = 1,
        Mirrored = 2,
    };

    Spline();
    ~Spline() override;

    static void Reflect(engine::TypeBuilder<Spline>& type);

    // Fills a default spline when there are no points, then measures.
    void Awake() override;

    int ControlPointCount() const { return static_cast<int>(m_points.size()); }
    int CurveCount() const { return (ControlPointCount() - 1) / 3; }

    // World-space point at t (clamped to 0..1).
    engine::Vector3 GetPoint(float t) const;
    // Derivative at t in stored space, minus the transform's local position
    // (kept as scenes have it: equal to GetVelocityGlobal only at the parent's
    // origin).
    engine::Vector3 GetVelocity(float t) const;
    engine::Vector3 GetVelocityGlobal(float t) const;
    // Arc length between two parameters in stored space, sampled with
    // 5 to 1000 steps (accuracy: steps per span; 0 or less gives 5).
    float GetLengthApproximately(float startNormalizedT, float endNormalizedT, float accuracy) const;
    // The sampled world point nearest to worldPos and its parameter (t = 1
    // itself is not sampled); -1 and the transform's position when there is
    // no curve.
    engine::Vector3 FindClosestPoint(const engine::Vector3& worldPos, float& normalizedT,
                                     float accuracy) const;

    // Zero for indexes out of range.
    engine::Vector3 GetControlPoint(int index) const;
    // Moves a point (stored space); moving an anchor moves its handles with
    // it. Then the mode is enforced. Out-of-range indexes are ignored.
    void SetControlPoint(int index, const engine::Vector3& point);
    BezierControlPointMode GetControlPointMode(int index) const;
    void SetControlPointMode(int index, BezierControlPointMode mode);
    // Splits curve `point - 1` at its middle with a new anchor. Nothing for
    // 0 or less or past the last curve.
    void AddPointAtIndex(int point);
    // One straight curve from (1, 0, 0) to (4, 0, 0).
    void Reset();
    void InitSpline();

    bool Loop() const { return m_loop; }
    void SetLoop(bool value);
    const std::vector<engine::Vector3>& Points() const { return m_points; }
    void SetPoints(std::vector<engine::Vector3> points);
    const std::vector<BezierControlPointMode>& Modes() const { return m_modes; }
    void SetModes(std::vector<BezierControlPointMode> modes);
    bool distributedEvaluation() const { return m_distributedEvaluation; }
    void SetDistributedEvaluation(bool value) { m_distributedEvaluation = value; }
    bool IsInWorldSpace() const { return m_isInWorldSpace; }
    void SetIsInWorldSpace(bool value) { m_isInWorldSpace = value; }
    // Share of the total length of each curve.
    const std::vector<float>& segmentDistribution() const;

    bool ShowDirection() const { return m_showDirection; }
    bool RenderWhenNotSelected() const { return m_renderWhenNotSelected; }
    const engine::Color& GetDirectionColour() const { return m_directionColour; }
    float GetDirectionScale() const { return m_directionScale; }
    int GetDirectionStepSize() const { return m_stepsPerCurve; }

    // Step fraction for an accuracy: 0.2 for 0 or less, else 1 / accuracy
    // within [0.001, 0.2].
    static float AccuracyToStepSize(float accuracy);

private:
    // Stored-space point at t on the curves.
    engine::Vector3 GetPointInternal(float t, bool distributedEvaluation) const;
    engine::Vector3 Velocity(float t) const;
    void EnforceMode(int index);
    void ComputeDistribution() const;
    void PointsChanged() { m_distributionDirty = true; }

    std::vector<engine::Vector3> m_points;
    std::vector<BezierControlPointMode> m_modes;
    bool m_loop = false;
    bool m_distributedEvaluation = false;
    bool m_isInWorldSpace = false;
    bool m_showDirection = false;
    engine::Color m_directionColour{0.0f, 1.0f, 0.0f, 1.0f};
    int m_stepsPerCurve = 10;
    float m_directionScale = 0.5f;
    bool m_renderWhenNotSelected = false;

    mutable std::vector<float> m_segmentDistribution;
    mutable bool m_distributionDirty = true;
    // What the distribution was measured from: content may write the points
    // directly.
    mutable std::vector<engine::Vector3> m_measuredPoints;
};

} // namespace VQGameplay
