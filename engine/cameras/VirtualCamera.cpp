/*
 * Computes the view a virtual camera shows and keeps the camera registered with the CameraSystem
 * while it is enabled. State builds a fresh result on each call and writes nothing back, so noise
 * never piles up in the transform. Both OnDisable and the destructor deregister; the second
 * removal finds nothing and changes nothing.
 */
#include "engine/cameras/VirtualCamera.h"

#include "engine/cameras/CameraNoise.h"
#include "engine/cameras/CameraSystem.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace engine {

namespace {

// Exact, unlike Vector3's approximate equality.
bool IsZero(const Vector3& v)
{
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

} // namespace

VirtualCamera::VirtualCamera() = default;

VirtualCamera::~VirtualCamera()
{
    if (World* world = World::TryCurrent())
    {
        if (auto* system = world->FindSystem<CameraSystem>())
            system->Remove(this);
    }
}

void VirtualCamera::SetFieldOfView(float degrees)
{
    // NaN is dropped and the old value kept; other values are clamped, so 200 becomes 179.
    if (!std::isnan(degrees))
        m_fieldOfView = Mathf::Clamp(degrees, MIN_FIELD_OF_VIEW, MAX_FIELD_OF_VIEW);
}

CameraNoise* VirtualCamera::noise() const
{
    return GetComponent<CameraNoise>();
}

CameraState VirtualCamera::State() const
{
    CameraState state;
    state.position = transform()->position();
    state.rotation = transform()->rotation();
    // Clamped again because reflection binds the member itself, so a loaded value has not passed
    // through SetFieldOfView.
    state.fieldOfView = Mathf::Clamp(m_fieldOfView, MIN_FIELD_OF_VIEW, MAX_FIELD_OF_VIEW);

    const CameraNoise* stage = noise();
    if (stage == nullptr || !stage->isActiveAndEnabled())
        return state;
    Vector3 offset;
    Vector3 turn;
    stage->Sample(offset, turn);
    // A silent stage leaves the pose untouched, bit for bit.
    if (!IsZero(offset))
        state.position += state.rotation * offset;
    // Multiplied on the right, so the turn is about the camera's own axes. The offset above used
    // the rotation before this turn.
    if (!IsZero(turn))
        state.rotation = state.rotation * Quaternion::Euler(turn);
    return state;
}

void VirtualCamera::OnEnable()
{
    World::Current().System<CameraSystem>().Add(this);
}

void VirtualCamera::OnDisable()
{
    if (World* world = World::TryCurrent())
    {
        if (auto* system = world->FindSystem<CameraSystem>())
            system->Remove(this);
    }
}

void VirtualCamera::Reflect(TypeBuilder<VirtualCamera>& type)
{
    type.Base<Behaviour>();
    type.Field("m_priority", &VirtualCamera::m_priority);
    type.Field("m_fieldOfView", &VirtualCamera::m_fieldOfView);
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::VirtualCamera);
