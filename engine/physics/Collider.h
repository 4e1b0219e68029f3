#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/math/Bounds.h"

#include <memory>
#include <utility>

namespace engine {

struct ColliderProxy;
struct ColliderShape;
class PhysicsMaterial;
class PhysicsWorldImpl;
class Rigidbody;

// Base of the collision shapes. A disabled collider, or one on an inactive
// object, is out of contacts and queries at once. Triggers make no contacts
// and report overlaps instead.
class Collider : public Component
{
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool value);

    // The surface its contacts use; null for PhysicsMaterial::defaultMaterial().
    // The asset is read at every contact, so changes to it apply at once.
    const std::shared_ptr<PhysicsMaterial>& material() const { return m_material; }
    void SetMaterial(std::shared_ptr<PhysicsMaterial> value);

    // The live body this collider belongs to (on its object or the nearest
    // ancestor), or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the collider while it is in the simulation
    // (slightly padded); an empty box at the object's position otherwise.
    Bounds bounds() const;

    // Local geometry, for the simulation.
    virtual void GetShape(ColliderShape& shape) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnObjectChanged() override;

    static void Reflect(TypeBuilder<Collider>& type);

protected:
    // Subclasses call this after a change of their geometry.
    void ShapeChanged();

private:
    friend class PhysicsWorldImpl;

    bool m_isTrigger = false;
    std::shared_ptr<PhysicsMaterial> m_material;

    PhysicsWorldImpl* m_physics = nullptr;
    ColliderProxy* m_proxy = nullptr;
};

} // namespace engine
