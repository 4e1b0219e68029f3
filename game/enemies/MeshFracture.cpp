/*
 * Holds a soldier's pieces still until Fracture throws them outwards from one point. Awake and
 * SetFracturedPieces make the pieces kinematic; Fracture reverses that once, guarded by
 * m_fractured, and starts a routine that sends the slow motion's start and stop events. Without a
 * configuration, the default-constructed tuning structs are used.
 */
#include "game/enemies/MeshFracture.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routines/RoutineScheduler.h"
#include "game/ConfigParams.h"
#include "game/GameplayEvents.h"

namespace Grondal::Gameplay {

void MeshFracture::Awake()
{
    m_configParams = ConfigParams::Instance();
    for (const engine::Ref<engine::Rigidbody>& ref : m_fracturedPieces)
    {
        if (engine::Rigidbody* piece = ref.Get())
            piece->SetIsKinematic(true);
    }
}

void MeshFracture::Fracture()
{
    // A soldier struck again before its collider goes off must not throw its
    // pieces (and the slow motion) a second time.
    if (m_fractured)
        return;
    m_fractured = true;
    // An inactive object skips only the slow motion; the pieces are thrown all the same.
    if (gameObject()->activeInHierarchy())
        StartRoutine(ExplosionSlowMotion());

    const EnvironmentData environment = m_configParams ? m_configParams->EnvironmentData : EnvironmentData{};
    engine::Transform* center = m_centerPoint.Get();
    // Without a centre point the blast starts from this object's own position.
    const engine::Vector3 origin = center != nullptr ? center->position() : transform()->position();
    for (const engine::Ref<engine::Rigidbody>& ref : m_fracturedPieces)
    {
        engine::Rigidbody* piece = ref.Get();
        if (piece == nullptr)
            continue;
        // Pieces may wait hidden (inactive) in the template; an inactive body
        // takes no explosion.
        piece->gameObject()->SetActive(true);
        // Must precede the force, since a kinematic body does not react to forces.
        piece->SetIsKinematic(false);
        piece->AddExplosionForce(environment.ExplosionForce, origin, environment.ExplosionRadius,
                                 environment.UpwardModifier, engine::ForceMode::IMPULSE);
        // Each piece is removed after its own delay, so the Refs in the list stop resolving and
        // loops over it must check them.
        engine::Object::Destroy(piece->gameObject(), environment.DestroyDelay);
    }
}

engine::Routine MeshFracture::ExplosionSlowMotion()
{
    const SlowMoData slowMo = m_configParams ? m_configParams->SlowMoData : SlowMoData{};
    co_await engine::Wait::Seconds(slowMo.ExplosionStartDelay);
    GameplayEvents::SendSlowMoStart(slowMo.ExplosionSlowTimeScale);
    // Waits count scaled time, so slow motion stretches this one: at a time scale of 0.5, a delay
    // of 0.2 lasts 0.4 real seconds.
    co_await engine::Wait::Seconds(slowMo.ExplosionStopDelay);
    GameplayEvents::SendSlowMoStop();
}

engine::Transform* MeshFracture::centerPoint() const
{
    return m_centerPoint.Get();
}

void MeshFracture::SetCenterPoint(engine::Transform* center)
{
    m_centerPoint = center;
}

void MeshFracture::SetFracturedPieces(std::vector<engine::Ref<engine::Rigidbody>> pieces)
{
    m_fracturedPieces = std::move(pieces);
    // Awake may already have run on the earlier list, so the new pieces are frozen here as well.
    for (const engine::Ref<engine::Rigidbody>& ref : m_fracturedPieces)
    {
        if (engine::Rigidbody* piece = ref.Get())
            piece->SetIsKinematic(true);
    }
}

void MeshFracture::Reflect(engine::TypeBuilder<MeshFracture>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_centerPoint", &MeshFracture::m_centerPoint);
    type.Field("m_fracturedPieces", &MeshFracture::m_fracturedPieces);
}

} // namespace Grondal::Gameplay

ENGINE_REGISTER_COMPONENT(Grondal::Gameplay::MeshFracture);
