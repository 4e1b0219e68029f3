#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

#include <vector>

namespace engine {

// The convex hull of a point list in the object's local space (a mesh's
// vertices). Fewer than four points that span a volume give no collisions.
// Only convex hulls are simulated; `convex` false is read as true, with one
// log line when the collider comes alive.
class MeshCollider : public Collider
{
public:
    bool convex() const { return m_convex; }
    void SetConvex(bool value);
    const std::vector<Vector3>& points() const { return m_points; }
    void SetPoints(std::vector<Vector3> points);

    void GetShape(ColliderShape& shape) const override;
    void Awake() override;

    static void Reflect(TypeBuilder<MeshCollider>& type);

private:
    bool m_convex = true;
    std::vector<Vector3> m_points;
};

} // namespace engine
