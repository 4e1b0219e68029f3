#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

// A box in the object's local space, scaled by its world scale.
class BoxCollider : public Collider
{
public:
    Vector3 center() const { return m_center; }
    void SetCenter(const Vector3& value);
    // Full edge lengths; default (1, 1, 1).
    Vector3 size() const { return m_size; }
    void SetSize(const Vector3& value);

    void GetShape(ColliderShape& shape) const override;

    static void Reflect(TypeBuilder<BoxCollider>& type);

private:
    Vector3 m_center;
    Vector3 m_size = Vector3::one();
};

} // namespace engine
