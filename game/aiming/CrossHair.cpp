/*
 * Places the crosshair where the aiming ray hits and, once the giant is ready, turns that point
 * into a throw. Awake hides the marker; each TargetObtained moves this object, shows the marker
 * and, if ReadyToThrow has come since the last hit, raises ThrowObject with this transform as the
 * destination. The first contact of a thrown prop disarms it and hides the marker again.
 */
#include "game/aiming/CrossHair.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/GameplayEvents.h"

namespace Grondal::Gameplay {

void CrossHair::Awake()
{
    m_camera = engine::Camera::main();
    if (engine::GameObject* marker = m_crossHairObject.Get())
        marker->SetActive(false);
    if (engine::Collider* collider = m_collider.Get())
        collider->SetEnabled(false);
}

void CrossHair::OnEnable()
{
    m_subs.Add(GameplayEvents::ObjectSelected, this, &CrossHair::ObjectSelected);
    m_subs.Add(GameplayEvents::ReadyToThrow, this, &CrossHair::ReadyToThrow);
    m_subs.Add(GameplayEvents::ThrowObjectHitTarget, this, &CrossHair::ThrowObjectHitTarget);
    m_subs.Add(GameplayEvents::TargetObtained, this, &CrossHair::OnTargetObtained);
}

void CrossHair::OnDisable()
{
    m_subs.Clear();
}

void CrossHair::ObjectSelected(ThrowableObject* throwableObject) {}

void CrossHair::ReadyToThrow()
{
    m_readyToThrow = true;
}

void CrossHair::OnTargetObtained(engine::Vector3 point)
{
    // The point arrives in world space but is stored as a local position, which is the same place
    // only while no parent moves, turns or scales this object.
    transform()->SetLocalPosition(point);
    // The camera may come alive after the crosshair in a load.
    if (!m_camera)
        m_camera = engine::Camera::main();
    if (engine::GameObject* marker = m_crossHairObject.Get())
    {
        engine::Transform* markerTransform = marker->transform();
        if (engine::Camera* camera = m_camera.Get())
            markerTransform->LookAt(camera->transform()->position());
        // Read after LookAt, because its y and z angles are kept and only x is replaced: (20, 135,
        // 0) becomes (90, 135, 0).
        const engine::Vector3 euler = markerTransform->localEulerAngles();
        markerTransform->SetLocalEulerAngles(engine::Vector3(90.0f, euler.y, euler.z));
        marker->SetActive(true);
    }
    // Sent last, so receivers get a transform that already stands at the new point.
    if (m_readyToThrow)
        GameplayEvents::SendThrowObject(transform());
}

void CrossHair::ThrowObjectHitTarget(ThrowableObject* throwableObject, std::string tag)
{
    m_readyToThrow = false;
    if (engine::GameObject* marker = m_crossHairObject.Get())
        marker->SetActive(false);
}

engine::GameObject* CrossHair::crossHairObject() const
{
    return m_crossHairObject.Get();
}

void CrossHair::SetCrossHairObject(engine::GameObject* marker)
{
    // Does not hide the marker; only one present at Awake is hidden from the start.
    m_crossHairObject = marker;
}

void CrossHair::SetCollider(engine::Collider* collider)
{
    m_collider = collider;
}

void CrossHair::Reflect(engine::TypeBuilder<CrossHair>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_crossHairObject", &CrossHair::m_crossHairObject);
    type.Field("m_collider", &CrossHair::m_collider);
}

} // namespace Grondal::Gameplay

ENGINE_REGISTER_COMPONENT(Grondal::Gameplay::CrossHair);
