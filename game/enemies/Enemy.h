#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/content/FieldTraits.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ConfigParams;

namespace engine {
class Collider;
class Material;
class Renderer;
} // namespace engine

namespace VQGameplay {
class AnimatorHelper;
}

namespace Grondal::Gameplay {

class MeshFracture;

// A soldier: its animations, its death (death material, death animation,
// optional fracture) and the adjacent soldiers that die with it. A plain
// Enemy registers with the EnemyManager on its first frame and plays no
// animation of its own (its animator's default state shows).
class Enemy : public engine::Behaviour
{
public:
    enum class EnemyAnimationId : int32_t
    {
        SOLDIER_IDLE = 0,
        FIGHT_IDLE = 1,
        TWO_HAND_IDLE = 2,
        ENEMY_HOLD_PISTOL = 3,
        RANDOM = 4,
    };

    // Animator state names; the soldiers' controllers use exactly these.
    static constexpr const char* ANIM_ANIM_SOLDIERIDLE = "Anim_SoldierIdle";
    static constexpr const char* ANIM_ANIM_FIGHTIDLE = "Anim-FightIdle";
    static constexpr const char* ANIM_ANIM_ENEMY_2HAND_IDLE = "Anim-enemy 2hand Idle";
    static constexpr const char* ANIM_ANIM_ENEMYHOLDPISTOL = "Anim-EnemyHoldPistol";
    static constexpr const char* ANIM_ANIM_SOLDIERBAZOOKA_ON = "Anim_soldierBazooka on";
    static constexpr const char* ANIM_ANIM_SOLDIERSHOOTIDLE = "Anim_SoldierShootIdle";
    static constexpr const char* ANIM_ANIM_SOLDIERSHOOT = "Anim_SoldierShoot";
    static constexpr const char* ANIM_ANIM_ENEMY_DIE = "Anim_Enemy Die";
    static constexpr const char* ANIM_ANIM_HOSTAGEWAVE = "Anim-hostageWave";
    static constexpr const char* ANIM_ANIM_HOSTAGEINJUREDWAVE = "Anim-hostageInjuredWave";

    // Seconds of scaled time a dead soldier's collider stays on.
    static constexpr float COLLIDER_OFF_DELAY = 0.2f;

    Enemy();
    ~Enemy() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // A prop struck this soldier. Overrides call this version first.
    virtual void OnHit();

    bool IsDead() const { return m_isDead; }

    EnemyAnimationId idleAnimType() const { return m_idleAnimType; }
    void SetIdleAnimType(EnemyAnimationId type) { m_idleAnimType = type; }
    const std::vector<engine::Ref<Enemy>>& adjacentEnemies() const { return m_adjacentEnemies; }
    void SetAdjacentEnemies(std::vector<engine::Ref<Enemy>> enemies)
    {
        m_adjacentEnemies = std::move(enemies);
    }
    MeshFracture* meshFracture() const;
    void SetMeshFracture(MeshFracture* fracture);
    engine::Renderer* renderer() const;
    void SetRenderer(engine::Renderer* renderer);
    const std::shared_ptr<engine::Material>& deathMaterial() const { return m_deathMat; }
    void SetDeathMaterial(std::shared_ptr<engine::Material> material) { m_deathMat = std::move(material); }
    engine::Collider* collider() const;

    // The idle state name m_idleAnimType selects (RANDOM: a new pick per call).
    std::string GetIdleAnim() const;

    static void Reflect(engine::TypeBuilder<Enemy>& type);

protected:
    // Fetches the animator helper, the collider and the configuration.
    virtual void Init();

    void PlayIdleAnimation();
    void PlayEquipRPGAnimation();
    void PlayIdleWithRPGAnimation();
    void PlayFireRPGAnimation();
    void PlayDeadAnimation();
    void PlayHostageWaveAnimation();
    void PlayHostageInjuredWaveAnimation();

    // Dead, out of the registry, collider going off, death shown: what a
    // neighbour suffers when this soldier dies.
    void ApplyCollateralDamage();
    void StartColliderOffTimer();
    void PlayAnimation(const std::string& state, std::function<void()> onFinished = {});

    std::shared_ptr<engine::Material> m_deathMat;
    engine::Ref<engine::Renderer> m_renderer;
    EnemyAnimationId m_idleAnimType = EnemyAnimationId::SOLDIER_IDLE;
    std::vector<engine::Ref<Enemy>> m_adjacentEnemies;
    engine::Ref<MeshFracture> m_meshFracture;
    bool m_isDead = false;

    engine::Ref<VQGameplay::AnimatorHelper> m_animatorHelper;
    std::shared_ptr<ConfigParams> m_configParams;
    engine::Ref<engine::Collider> m_collider;
    std::array<std::string, 4> m_idleAnims = {ANIM_ANIM_SOLDIERIDLE, ANIM_ANIM_FIGHTIDLE,
                                              ANIM_ANIM_ENEMY_2HAND_IDLE, ANIM_ANIM_ENEMYHOLDPISTOL};
};

} // namespace Grondal::Gameplay

namespace engine {

// Content spells the idle type by name ("TWO_HAND_IDLE").
template <> struct EnumNames<Grondal::Gameplay::Enemy::EnemyAnimationId>
{
    static bool TryParse(std::string_view name, Grondal::Gameplay::Enemy::EnemyAnimationId& value);
};

} // namespace engine
