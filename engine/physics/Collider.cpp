/*
 * Connects a collider to the physics world. OnEnable fetches the world and registers the collider,
 * later changes are forwarded to it, and OnDisable takes the collider out. Before the first enable
 * m_physics is null, so setters just store their values.
 */
#include "engine/physics/Collider.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::Collider() = default;

// Covers destruction while still registered. The derived part is already gone here, so the removal
// must not call GetShape.
Collider::~Collider()
{
    if (m_physics != nullptr && m_proxy != nullptr)
        m_physics->RemoveCollider(this);
}

void Collider::SetIsTrigger(bool value)
{
    // Setting the same value again costs no update in the simulation.
    if (m_isTrigger == value)
        return;
    m_isTrigger = value;
    ShapeChanged();
}

void Collider::SetMaterial(std::shared_ptr<PhysicsMaterial> value)
{
    m_material = std::move(value);
    if (m_physics != nullptr)
        m_physics->MaterialChanged(this);
}

void Collider::ShapeChanged()
{
    if (m_physics != nullptr)
        m_physics->ColliderChanged(this);
}

Rigidbody* Collider::attachedRigidbody() const
{
    // A registered collider answers from its proxy's owner; otherwise the search starts at its own
    // object and climbs, passing over bodies that are not active and enabled.
    if (m_proxy != nullptr)
        return m_proxy->owner != nullptr ? m_proxy->owner->rigidbody : nullptr;
    for (const Transform* t = transform(); t != nullptr; t = t->parent())
    {
        Rigidbody* body = t->gameObject()->GetComponent<Rigidbody>();
        if (body != nullptr && body->isActiveAndEnabled())
            return body;
    }
    return nullptr;
}

Bounds Collider::bounds() const
{
    if (m_physics == nullptr)
        return Bounds(transform()->position(), Vector3::zero());
    return m_physics->ColliderBounds(this);
}

void Collider::OnEnable()
{
    m_physics = &PhysicsWorld::Current().impl();
    m_physics->AddCollider(this);
}

void Collider::OnObjectChanged()
{
    if (m_proxy != nullptr)
        m_physics->ObjectChanged(m_proxy);
}

void Collider::OnDisable()
{
    if (m_physics != nullptr)
        m_physics->RemoveCollider(this);
}

void Collider::Reflect(TypeBuilder<Collider>& type)
{
    type.Field("m_isTrigger", &Collider::m_isTrigger);
    type.Field("m_material", &Collider::m_material);
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Collider);
