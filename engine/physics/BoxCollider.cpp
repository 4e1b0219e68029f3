/*
 * Holds a box's geometry for the simulation: the setters store a value and report it through
 * ShapeChanged, and GetShape copies out the current centre and size.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/content/TypeRegistry.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

void BoxCollider::SetCenter(const Vector3& value)
{
    m_center = value;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& value)
{
    m_size = value;
    ShapeChanged();
}

void BoxCollider::GetShape(ColliderShape& shape) const
{
    // Members a box has no use for, such as radius, are left untouched.
    shape.kind = ColliderShape::Kind::BOX;
    shape.center = m_center;
    shape.size = m_size;
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& type)
{
    type.Base<Collider>();
    type.Field("m_center", &BoxCollider::m_center);
    type.Field("m_size", &BoxCollider::m_size);
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::BoxCollider);
