#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>

namespace engine {
class GameObject;
class Spline;
class SplineController;
} // namespace engine

// Moves its object onto an engine spline smoothly: it builds a short bridge
// spline from where the object is (leaving along its forward) to a point of
// the joined spline (arriving along that spline's direction of travel), lets
// the object's SplineController run the bridge, and at the bridge's end hands
// the controller the joined spline at that point.
class SplineFollower : public engine::Behaviour
{
public:
    using Callback = std::function<void()>;

    SplineFollower();
    ~SplineFollower() override;

    static void Reflect(engine::TypeBuilder<SplineFollower>& type);

    // Joins m_spline, or the spline its controller already runs, at the
    // nearest point.
    void Awake() override;
    // Drops a bridge still under way.
    void OnDestroy() override;

    // At the point nearest to the object.
    void JoinSpline(engine::Spline* spline, Callback onSwitched);
    // At parameter pointTF (0 to 1); a negative value means the nearest point.
    void JoinSpline(engine::Spline* spline, float pointTF, Callback onSwitched);
    // At the nearest point, its parameter kept within [minPointTF, maxPointTF].
    void JoinSpline(engine::Spline* spline, float minPointTF, float maxPointTF, Callback onSwitched);

    bool IsOnBridge() const { return m_isOnBridge; }
    engine::Spline* bridge() const { return m_bridge.Get(); }
    engine::SplineController* controller() const { return m_controller.Get(); }
    float targetPosition() const { return m_targetPosition; }
    void SetSmoothness(float smoothness) { m_smoothness = smoothness; }

private:
    void OnBridgeEnd();
    void DropBridge();
    float NearestParameter(const engine::Spline& spline) const;

    engine::Ref<engine::Spline> m_spline;
    // Handle length of the bridge, world units.
    float m_smoothness = 5.0f;
    engine::Ref<engine::SplineController> m_controller;
    engine::Ref<engine::Spline> m_originalSpline;
    Callback m_onSwitched;
    // Parameter on the joined spline.
    float m_targetPosition = 0.0f;
    bool m_isOriginallyBackward = false;
    bool m_isOnBridge = false;
    engine::Ref<engine::Spline> m_bridge;
};
