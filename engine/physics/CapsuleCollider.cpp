/*
 * Holds a capsule's geometry for the simulation. Accepted changes are stored and then reported
 * through ShapeChanged, and GetShape copies out the current values.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& value)
{
    m_center = value;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float value)
{
    m_radius = value;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value)
{
    m_height = value;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis)
{
    // A refused axis keeps the old direction and reports no change.
    if (axis < X_AXIS || axis > Z_AXIS)
    {
        Log::Error("CapsuleCollider direction must be 0 (x), 1 (y) or 2 (z)", this);
        return;
    }
    m_direction = axis;
    ShapeChanged();
}

void CapsuleCollider::GetShape(ColliderShape& shape) const
{
    shape.kind = ColliderShape::Kind::CAPSULE;
    shape.center = m_center;
    shape.radius = m_radius;
    // Passed on as stored, caps included: with radius 0.5 and height 2, the straight part is 2 - 2
    // * 0.5 = 1 long. Nothing here limits it against the radius.
    shape.height = m_height;
    shape.direction = m_direction;
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& type)
{
    type.Base<Collider>();
    type.Field("m_center", &CapsuleCollider::m_center);
    type.Field("m_radius", &CapsuleCollider::m_radius);
    type.Field("m_height", &CapsuleCollider::m_height);
    type.Field("m_direction", &CapsuleCollider::m_direction);
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::CapsuleCollider);
