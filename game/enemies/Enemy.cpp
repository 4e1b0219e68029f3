/*
 * Runs a soldier from creation to death. Awake fetches its parts through the virtual Init and
 * tells the EnemyManager that a new soldier exists; Start then adds it to the count. OnHit marks
 * it dead, takes it off the count, passes the death on to its neighbours, and starts the fracture
 * and the collider timer. m_isDead keeps the death animation to a single run, while the other
 * steps may repeat and must tolerate that. Animations go through PlayAnimation, which needs the
 * helper fetched by Init.
 */
#include "game/enemies/Enemy.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/routines/RoutineScheduler.h"
#include "game/ConfigParams.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/MeshFracture.h"
#include "template/common/AnimatorHelper.h"

namespace engine {

bool EnumNames<Grondal::Gameplay::Enemy::EnemyAnimationId>::TryParse(
    std::string_view name, Grondal::Gameplay::Enemy::EnemyAnimationId& value)
{
    using Id = Grondal::Gameplay::Enemy::EnemyAnimationId;
    // A new idle type needs a row here and, since GetIdleAnim uses the enum value as an index, a
    // state name at the same position in m_idleAnims.
    static constexpr EnumName<Id> TABLE[] = {
        {"SOLDIER_IDLE", Id::SOLDIER_IDLE},
        {"FIGHT_IDLE", Id::FIGHT_IDLE},
        {"TWO_HAND_IDLE", Id::TWO_HAND_IDLE},
        {"ENEMY_HOLD_PISTOL", Id::ENEMY_HOLD_PISTOL},
        {"RANDOM", Id::RANDOM},
    };
    return TryParseEnumName(TABLE, name, value);
}

} // namespace engine

namespace Grondal::Gameplay {

namespace {

// The Ref is taken by value so that it lives in the coroutine across the wait, and it is checked
// afterwards because the collider may be destroyed meanwhile.
engine::Routine DisableColliderAfter(engine::Ref<engine::Collider> collider, float seconds)
{
    co_await engine::Wait::Seconds(seconds);
    if (engine::Collider* target = collider.Get())
        target->SetEnabled(false);
}

} // namespace

Enemy::Enemy() = default;
Enemy::~Enemy() = default;

void Enemy::Awake()
{
    // A virtual call: a derived soldier's Init runs here, before any Start.
    Init();
    // A soldier coming alive after the registry emptied is the next fight.
    if (EnemyManager::Exist())
        EnemyManager::Instance()->OnEnemyCreated(this);
}

void Enemy::Start()
{
    if (EnemyManager* manager = EnemyManager::Instance())
        manager->AddEnemy(this);
}

void Enemy::OnDestroy()
{
    if (EnemyManager::Exist())
        EnemyManager::Instance()->Forget(this);
}

void Enemy::Init()
{
    m_animatorHelper = GetComponent<VQGameplay::AnimatorHelper>();
    m_collider = GetComponent<engine::Collider>();
    m_configParams = ConfigParams::Instance();
}

void Enemy::OnHit()
{
    // Read before the flag is set, so a soldier struck twice, or already killed as a neighbour,
    // does not restart its death animation.
    const bool wasDead = m_isDead;
    m_isDead = true;
    // If this was the last counted soldier, the stage is cleared inside this call, before the rest
    // of OnHit runs. With three counted soldiers, two of them adjacent to this one, the count goes
    // 3, 2, 1, 0 and the clear comes from the second neighbour's removal.
    if (EnemyManager* manager = EnemyManager::Instance())
        manager->RemoveEnemy(this);
    if (!wasDead)
        PlayDeadAnimation();
    // A copy: a death may restart the stage, and nothing may change the list
    // under this loop.
    const std::vector<engine::Ref<Enemy>> adjacent = m_adjacentEnemies;
    for (const engine::Ref<Enemy>& ref : adjacent)
    {
        // Skips neighbours already destroyed, and the soldier itself if it is listed as its own
        // neighbour.
        if (Enemy* neighbour = ref.Get(); neighbour != nullptr && neighbour != this)
            neighbour->ApplyCollateralDamage();
    }
    if (MeshFracture* fracture = m_meshFracture.Get())
        fracture->Fracture();
    StartColliderOffTimer();
}

// Does not visit this soldier's own neighbours, so a death spreads one step only and two soldiers
// listing each other cannot recurse. It does not fracture the mesh either.
void Enemy::ApplyCollateralDamage()
{
    const bool wasDead = m_isDead;
    m_isDead = true;
    if (EnemyManager* manager = EnemyManager::Instance())
        manager->RemoveEnemy(this);
    StartColliderOffTimer();
    if (!wasDead)
        PlayDeadAnimation();
}

void Enemy::StartColliderOffTimer()
{
    // An inactive object gets no timer, so its collider stays as it is.
    if (!gameObject()->activeInHierarchy())
        return;
    StartRoutine(DisableColliderAfter(m_collider, COLLIDER_OFF_DELAY));
}

std::string Enemy::GetIdleAnim() const
{
    int index = static_cast<int>(m_idleAnimType);
    // TWO_HAND_IDLE is 2 and selects the third name. RANDOM is 4, past the four names, so it draws
    // from 0 to 3; so does any number outside the table. The draw relies on Range leaving out its
    // upper bound.
    if (m_idleAnimType == EnemyAnimationId::RANDOM || index < 0 ||
        index >= static_cast<int>(m_idleAnims.size()))
        index = engine::Random::Range(0, static_cast<int>(m_idleAnims.size()));
    return m_idleAnims[static_cast<size_t>(index)];
}

void Enemy::PlayAnimation(const std::string& state, std::function<void()> onFinished)
{
    VQGameplay::AnimatorHelper* helper = m_animatorHelper.Get();
    // Without a helper onFinished is dropped too, so a follow-up animation chained to it does not
    // start.
    if (helper == nullptr)
        return;
    const float crossFade = m_configParams ? m_configParams->EnemyData.AnimCrossFadeDuration : 0.0f;
    helper->Play(state, std::move(onFinished), 0.0f, false, crossFade, 0);
}

void Enemy::PlayIdleAnimation()
{
    PlayAnimation(GetIdleAnim());
}

void Enemy::PlayEquipRPGAnimation()
{
    // The callback holds a Ref instead of this, because the soldier may be gone when the animation
    // ends.
    const engine::Ref<Enemy> self = this;
    PlayAnimation(ANIM_ANIM_SOLDIERBAZOOKA_ON, [self] {
        if (Enemy* enemy = self.Get())
            enemy->PlayIdleWithRPGAnimation();
    });
}

void Enemy::PlayIdleWithRPGAnimation()
{
    PlayAnimation(ANIM_ANIM_SOLDIERSHOOTIDLE);
}

void Enemy::PlayFireRPGAnimation()
{
    const engine::Ref<Enemy> self = this;
    PlayAnimation(ANIM_ANIM_SOLDIERSHOOT, [self] {
        if (Enemy* enemy = self.Get())
            enemy->PlayIdleWithRPGAnimation();
    });
}

void Enemy::PlayDeadAnimation()
{
    // No death material set: the soldier keeps its own rather than losing it.
    if (engine::Renderer* target = m_renderer.Get(); target != nullptr && m_deathMat)
        target->SetSharedMaterial(m_deathMat);
    PlayAnimation(ANIM_ANIM_ENEMY_DIE);
}

void Enemy::PlayHostageWaveAnimation()
{
    PlayAnimation(ANIM_ANIM_HOSTAGEWAVE);
}

void Enemy::PlayHostageInjuredWaveAnimation()
{
    PlayAnimation(ANIM_ANIM_HOSTAGEINJUREDWAVE);
}

MeshFracture* Enemy::meshFracture() const
{
    return m_meshFracture.Get();
}

void Enemy::SetMeshFracture(MeshFracture* fracture)
{
    m_meshFracture = fracture;
}

engine::Renderer* Enemy::renderer() const
{
    return m_renderer.Get();
}

void Enemy::SetRenderer(engine::Renderer* renderer)
{
    m_renderer = renderer;
}

engine::Collider* Enemy::collider() const
{
    return m_collider.Get();
}

void Enemy::Reflect(engine::TypeBuilder<Enemy>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_deathMat", &Enemy::m_deathMat);
    type.Field("m_renderer", &Enemy::m_renderer);
    type.Field("m_idleAnimType", &Enemy::m_idleAnimType);
    type.Field("m_adjacentEnemies", &Enemy::m_adjacentEnemies);
    type.Field("m_meshFracture", &Enemy::m_meshFracture);
}

} // namespace Grondal::Gameplay

ENGINE_REGISTER_COMPONENT(Grondal::Gameplay::Enemy);
