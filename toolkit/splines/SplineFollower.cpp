/*
 * Puts an object on a spline by way of a temporary bridge spline. The public joins all end in the
 * overload that takes a single parameter, which stores the callback, finds or adds a
 * SplineController, builds the bridge and listens for its end. When the controller reports that
 * end, OnBridgeEnd removes the bridge, hands over the joined spline and then runs the callback.
 * DropBridge undoes a bridge for rejoining, arriving and destruction alike.
 */
#include "toolkit/splines/SplineFollower.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/splines/Spline.h"
#include "engine/splines/SplineController.h"

#include <string>
#include <vector>

namespace {

constexpr float DEFAULT_CONTROLLER_SPEED = 5.0f;
// The engine spline passes through its points, so the bridge's cubic Bézier
// is given as this many points along it.
constexpr int BRIDGE_SAMPLES = 12;

// The weights add up to 1: at u = 0.5 they are 1/8, 3/8, 3/8 and 1/8, while u = 0 gives p0 and u =
// 1 gives p3.
engine::Vector3 Bezier(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                       const engine::Vector3& p3, float u)
{
    const float r = 1.0f - u;
    return r * r * r * p0 + 3.0f * r * r * u * p1 + 3.0f * r * u * u * p2 + u * u * u * p3;
}

} // namespace

SplineFollower::SplineFollower() = default;
SplineFollower::~SplineFollower() = default;

void SplineFollower::Reflect(engine::TypeBuilder<SplineFollower>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_spline", &SplineFollower::m_spline);
    type.Field("m_smoothness", &SplineFollower::m_smoothness);
}

void SplineFollower::Awake()
{
    engine::Spline* spline = m_spline.Get();
    if (spline == nullptr)
    {
        if (auto* own = GetComponent<engine::SplineController>())
            spline = own->spline();
    }
    if (spline != nullptr)
        JoinSpline(spline, -1.0f, nullptr);
}

void SplineFollower::OnDestroy()
{
    // The endReached listener captures this, so it has to go before the component does.
    DropBridge();
}

void SplineFollower::JoinSpline(engine::Spline* spline, Callback onSwitched)
{
    JoinSpline(spline, -1.0f, std::move(onSwitched));
}

void SplineFollower::JoinSpline(engine::Spline* spline, float minPointTF, float maxPointTF,
                                Callback onSwitched)
{
    if (spline == nullptr)
        return;
    // A nearest parameter of 0.1 in a window of 0.25 to 0.75 joins at 0.25.
    const float nearest = engine::Mathf::Clamp(NearestParameter(*spline), minPointTF, maxPointTF);
    JoinSpline(spline, nearest, std::move(onSwitched));
}

void SplineFollower::JoinSpline(engine::Spline* spline, float pointTF, Callback onSwitched)
{
    if (spline == nullptr)
        return;
    m_onSwitched = std::move(onSwitched);
    // A bridge under way holds the controller at FORWARD. The direction is put back first, because
    // the check further down reads it again and would otherwise forget that the object travelled
    // backward.
    if (m_isOnBridge && m_controller.Get() != nullptr)
    {
        DropBridge();
        m_controller->SetDirection(m_isOriginallyBackward ? engine::SplineController::Direction::BACKWARD
                                                          : engine::SplineController::Direction::FORWARD);
    }
    if (m_controller.Get() == nullptr)
    {
        m_controller = GetComponent<engine::SplineController>();
        if (m_controller.Get() == nullptr)
        {
            m_controller = gameObject()->AddComponent<engine::SplineController>();
            m_controller->SetSpeed(DEFAULT_CONTROLLER_SPEED);
        }
    }
    engine::SplineController* controller = m_controller.Get();
    controller->SetEnabled(false);
    controller->SetSpline(nullptr);
    m_originalSpline = spline;
    // Written as a negation so that NaN also falls back to the nearest point.
    if (!(pointTF >= 0.0f))
        pointTF = NearestParameter(*spline);

    const engine::Vector3 target = spline->GetPoint(pointTF);
    engine::Vector3 tangent = spline->GetTangent(pointTF);
    m_isOriginallyBackward = false;
    // The bridge is run forward from 0 whatever the travel direction, so a backward controller is
    // turned round for its length. The flag lets OnBridgeEnd turn it back, and the negated tangent
    // makes the bridge arrive the way the object will go on.
    if (controller->direction() == engine::SplineController::Direction::BACKWARD)
    {
        controller->SetDirection(engine::SplineController::Direction::FORWARD);
        m_isOriginallyBackward = true;
        tangent = -tangent;
    }
    m_targetPosition = pointTF;

    engine::GameObject* bridgeObject =
        engine::GameObject::Create("- Bridge Spline to [" + spline->gameObject()->name() + "]");
    auto* bridge = bridgeObject->AddComponent<engine::Spline>();
    const engine::Vector3 start = transform()->position();
    const engine::Vector3 outHandle = start + transform()->forward() * m_smoothness;
    const engine::Vector3 inHandle = target - tangent * m_smoothness;
    std::vector<engine::Vector3> points;
    // Both ends count: k = 0 to 12 gives 13 points, the first at the object and the last at the
    // target.
    for (int k = 0; k <= BRIDGE_SAMPLES; ++k)
        points.push_back(Bezier(start, outHandle, inHandle, target,
                                static_cast<float>(k) / static_cast<float>(BRIDGE_SAMPLES)));
    bridge->SetPoints(std::move(points));
    m_bridge = bridge;

    controller->SetPosition(0.0f);
    controller->SetSpline(bridge);
    controller->endReached.AddListener(this, [this](engine::SplineController*) { OnBridgeEnd(); });
    controller->SetEnabled(true);
    m_isOnBridge = true;
}

void SplineFollower::OnBridgeEnd()
{
    engine::SplineController* controller = m_controller.Get();
    DropBridge();
    engine::Spline* original = m_originalSpline.Get();
    if (controller != nullptr)
    {
        controller->SetSpline(original);
        // m_targetPosition is a parameter while the controller is positioned by distance, hence
        // the conversion.
        if (original != nullptr)
            controller->SetPosition(original->ParameterToDistance(m_targetPosition));
        if (m_isOriginallyBackward)
            controller->SetDirection(engine::SplineController::Direction::BACKWARD);
    }
    // Runs last, so the callback finds the controller already on the joined spline.
    if (m_onSwitched)
    {
        // A copy: the callback may join another spline.
        Callback onSwitched = m_onSwitched;
        onSwitched();
    }
}

void SplineFollower::DropBridge()
{
    if (engine::Spline* bridge = m_bridge.Get())
        engine::Object::Destroy(bridge->gameObject());
    m_bridge = nullptr;
    if (engine::SplineController* controller = m_controller.Get())
        controller->endReached.RemoveListeners(this);
    m_isOnBridge = false;
}

float SplineFollower::NearestParameter(const engine::Spline& spline) const
{
    return spline.DistanceToParameter(spline.NearestDistance(transform()->position()));
}

ENGINE_REGISTER_COMPONENT(SplineFollower);
