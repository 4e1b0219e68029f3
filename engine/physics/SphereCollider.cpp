/*
 * Holds a sphere's centre and radius for a collider and copies them into a ColliderShape on
 * request; both setters report the change.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/content/TypeRegistry.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

void SphereCollider::SetCenter(const Vector3& value)
{
    m_center = value;
    // Comes after the store, so a shape read during this call has the new centre.
    ShapeChanged();
}

void SphereCollider::SetRadius(float value)
{
    m_radius = value;
    ShapeChanged();
}

void SphereCollider::GetShape(ColliderShape& shape) const
{
    shape.kind = ColliderShape::Kind::SPHERE;
    shape.center = m_center;
    shape.radius = m_radius;
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& type)
{
    type.Base<Collider>();
    type.Field("m_center", &SphereCollider::m_center);
    type.Field("m_radius", &SphereCollider::m_radius);
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::SphereCollider);
