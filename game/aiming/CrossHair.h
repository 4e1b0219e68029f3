#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscriptions.h"
#include "engine/math/Vector3.h"

#include <string>

namespace engine {
class Camera;
class Collider;
class GameObject;
class Transform;
} // namespace engine

namespace Grondal::Gameplay {

class ThrowableObject;

// The aim marker. Each aim point moves the crosshair there and shows its
// marker lying flat, turned towards the camera; while armed (from
// ReadyToThrow until the thrown prop's first hit) it also orders the throw
// with itself as destination. Sits at the scene root: it writes world points
// into its local position.
class CrossHair : public engine::Behaviour
{
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Hub handlers.
    void ObjectSelected(ThrowableObject* throwableObject);
    void ReadyToThrow();
    void OnTargetObtained(engine::Vector3 point);
    void ThrowObjectHitTarget(ThrowableObject* throwableObject, std::string tag);

    bool readyToThrow() const { return m_readyToThrow; }
    engine::GameObject* crossHairObject() const;
    void SetCrossHairObject(engine::GameObject* marker);
    void SetCollider(engine::Collider* collider);

    static void Reflect(engine::TypeBuilder<CrossHair>& type);

private:
    engine::Ref<engine::GameObject> m_crossHairObject;
    engine::Ref<engine::Collider> m_collider;
    engine::Ref<engine::Camera> m_camera;
    bool m_readyToThrow = false;
    engine::Subscriptions m_subs;
};

} // namespace Grondal::Gameplay
