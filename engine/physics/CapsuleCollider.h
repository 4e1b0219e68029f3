#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis. Height is end to end, caps included; a
// height below twice the radius gives a sphere.
class CapsuleCollider : public Collider
{
public:
    static constexpr int X_AXIS = 0;
    static constexpr int Y_AXIS = 1;
    static constexpr int Z_AXIS = 2;

    Vector3 center() const { return m_center; }
    void SetCenter(const Vector3& value);
    // Default 0.5.
    float radius() const { return m_radius; }
    void SetRadius(float value);
    // Default 2.
    float height() const { return m_height; }
    void SetHeight(float value);
    // X_AXIS, Y_AXIS (default) or Z_AXIS; other values are refused.
    int direction() const { return m_direction; }
    void SetDirection(int axis);

    void GetShape(ColliderShape& shape) const override;

    static void Reflect(TypeBuilder<CapsuleCollider>& type);

private:
    Vector3 m_center;
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = Y_AXIS;
};

} // namespace engine
