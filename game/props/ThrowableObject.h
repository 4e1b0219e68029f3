#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "game/props/ThrowableObjectType.h"

#include <memory>
#include <string>
#include <vector>

class ConfigParams;

namespace engine {
class Collider;
class ParticleSystem;
class Rigidbody;
class Transform;
} // namespace engine

namespace VQGameplay {
class MeshOutline;
}

namespace Grondal::Gameplay {

// A crate or barrel the giant can pick up and throw. Pressing it selects it
// (ObjectSelected); the giant carries it and calls Move towards the crosshair;
// its first contact with a soldier, another prop, a rocket or an obstacle
// explodes it into its pre-broken fragments and, for a soldier, deals the hit.
//
// Lives on the prop's root, next to its Rigidbody, its Collider and a
// MeshOutline.
class ThrowableObject : public engine::Behaviour, public engine::IPointerDownHandler
{
public:
    // Tags of what a prop reacts to, and its own tags while held and thrown.
    static constexpr const char* TAG_ENEMY = "Enemy";
    static constexpr const char* TAG_THROWABLE_OBJECT = "ThrowableObjeect";
    static constexpr const char* TAG_ROCKET = "Rocket";
    static constexpr const char* TAG_OBSTACLE = "Obstacle";
    static constexpr const char* TAG_OBJECT = "Object";

    ThrowableObject();
    ~ThrowableObject() override;

    void Awake() override;
    void OnDestroy() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    // The press on the prop's collider: select it.
    void OnPointerDown(const engine::PointerEventData& eventData) override;

    // Launch towards the destination's origin (the giant calls this when its
    // throw animation releases the prop). The prop is attached to the
    // destination and flies under physics.
    void Move(engine::Transform* destination);
    // Back to rest after a press the hand never followed up (another prop
    // was pressed during the reach): pressable again, unlit, its own tag.
    // Does nothing unless the prop is selected and not yet thrown.
    void Deselect();
    // Hide the intact mesh, play the effect, push the fragments and remove the
    // prop after ThrowableObjectData.DestroyDelay. Only the first call acts.
    void Explode();
    // Same as Explode().
    void BlockRocket();

    ThrowableObjectType throwableObjectType() const { return m_throwableObjectType; }
    void SetThrowableObjectType(ThrowableObjectType type) { m_throwableObjectType = type; }
    bool canExplode() const { return m_canExplode; }
    bool hasExploded() const { return m_hasExploded; }

    engine::ParticleSystem* explodeVFX() const;
    engine::Transform* meshTransform() const;
    engine::Transform* explodeObjectParent() const;
    const std::vector<engine::Ref<engine::Rigidbody>>& explodeParts() const { return m_explodeParts; }

    // For objects built in code (content sets these through their fields).
    void SetExplodeVFX(engine::ParticleSystem* vfx);
    void SetMeshTransform(engine::Transform* mesh);
    void SetExplodeObjectParent(engine::Transform* parent);
    void SetExplodeParts(std::vector<engine::Ref<engine::Rigidbody>> parts)
    {
        m_explodeParts = std::move(parts);
    }

    // Props alive and not exploded (resting, held or flying), in every loaded scene.
    static int InPlayCount() { return s_inPlayCount; }

    static void Reflect(engine::TypeBuilder<ThrowableObject>& type);

private:
    void Select();

    ThrowableObjectType m_throwableObjectType = ThrowableObjectType::CRATE;
    engine::Ref<engine::ParticleSystem> m_explodeVFX;
    engine::Ref<engine::Transform> m_meshTransform;
    engine::Ref<engine::Transform> m_explodeObjectParent;
    std::vector<engine::Ref<engine::Rigidbody>> m_explodeParts;

    engine::Ref<VQGameplay::MeshOutline> m_meshOutline;
    std::shared_ptr<ConfigParams> m_configParams;
    engine::Ref<engine::Rigidbody> m_rigidbody;
    engine::Ref<engine::Collider> m_collider;
    bool m_canExplode = true;
    // Selected and not thrown since: a press took it out of play.
    bool m_isSelected = false;
    // The tag it had before the press, given back by Deselect.
    std::string m_restingTag;
    // Whether Explode has run: a second explosion (a blocked rocket after the
    // prop already burst) would replay the effect, the shake and the push.
    bool m_hasExploded = false;
    // Counted in s_inPlayCount: from Awake until it explodes or goes.
    bool m_inPlay = false;
    static inline int s_inPlayCount = 0;

    void LeavePlay();
};

} // namespace Grondal::Gameplay
