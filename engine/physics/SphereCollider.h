#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

// A sphere; under a non-uniform world scale the radius follows the largest axis.
class SphereCollider : public Collider
{
public:
    Vector3 center() const { return m_center; }
    void SetCenter(const Vector3& value);
    // Default 0.5 (the unit sphere primitive).
    float radius() const { return m_radius; }
    void SetRadius(float value);

    void GetShape(ColliderShape& shape) const override;

    static void Reflect(TypeBuilder<SphereCollider>& type);

private:
    Vector3 m_center;
    float m_radius = 0.5f;
};

} // namespace engine
