/*
 * Supplies a point list as a convex hull shape, reporting new points through ShapeChanged and
 * leaving the hull itself to the physics world.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

void MeshCollider::SetConvex(bool value)
{
    m_convex = value;
}

void MeshCollider::SetPoints(std::vector<Vector3> points)
{
    m_points = std::move(points);
    ShapeChanged();
}

void MeshCollider::GetShape(ColliderShape& shape) const
{
    shape.kind = ColliderShape::Kind::CONVEX_MESH;
    // Lends the collider's own list, not a copy, so the shape must be used before the points
    // change or the collider goes.
    shape.points = &m_points;
}

void MeshCollider::Awake()
{
    if (!m_convex)
        Log::Warning("MeshCollider: only convex hulls are simulated; using the hull of the points", this);
}

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& type)
{
    type.Base<Collider>();
    type.Field("m_convex", &MeshCollider::m_convex);
    type.Field("m_points", &MeshCollider::m_points);
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::MeshCollider);
