#include "EnemyTestSupport.h"

#include "engine/physics/Collider.h"
#include "game/enemies/HostageEnemy.h"
#include "game/enemies/IdleEnemy.h"
#include "game/enemies/MeshFracture.h"

#include <set>

namespace enemytest {
namespace {

using Grondal::Gameplay::Enemy;
using Grondal::Gameplay::HostageEnemy;
using Grondal::Gameplay::IdleEnemy;
using Id = Enemy::EnemyAnimationId;

// Opens the protected animation operations that the rocket soldier uses.
class ArmedEnemy : public Enemy
{
public:
    using Enemy::PlayEquipRPGAnimation;
    using Enemy::PlayFireRPGAnimation;
};

// Counts its own hit handling, like a rocket soldier's override would run.
class CountingEnemy : public Enemy
{
public:
    void OnHit() override
    {
        Enemy::OnHit();
        ++ownHits;
    }
    int ownHits = 0;
};

using EnemyTest = EnemyWorldTest;

TEST_F(EnemyTest, IdleSoldiersPlayTheIdleStateTheirTypeNames)
{
    struct Case
    {
        Id type;
        const char* state;
    };
    const Case cases[] = {
        {Id::SOLDIER_IDLE, "Anim_SoldierIdle"},
        {Id::FIGHT_IDLE, "Anim-FightIdle"},
        {Id::TWO_HAND_IDLE, "Anim-enemy 2hand Idle"},
        {Id::ENEMY_HOLD_PISTOL, "Anim-EnemyHoldPistol"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        IdleEnemy* idle = MakeSoldier<IdleEnemy>("Idle", {}, "Animators/Soldier",
                                                 [&](IdleEnemy* e) { e->SetIdleAnimType(c.type); });
        EXPECT_EQ(idle->GetIdleAnim(), c.state);
        m_world.Step(FRAME);
        EXPECT_EQ(StateOf(idle), c.state);
    }
}

TEST_F(EnemyTest, RandomIdlePicksOneOfTheFourNamesAnewAtEachCall)
{
    Enemy* soldier = MakeSoldier("Soldier");
    soldier->SetIdleAnimType(Id::RANDOM);
    const std::set<std::string> names = {"Anim_SoldierIdle", "Anim-FightIdle", "Anim-enemy 2hand Idle",
                                         "Anim-EnemyHoldPistol"};
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i)
    {
        const std::string name = soldier->GetIdleAnim();
        EXPECT_TRUE(names.count(name)) << name;
        seen.insert(name);
    }
    EXPECT_EQ(seen, names);
}

TEST_F(EnemyTest, APlainSoldierShowsItsAnimatorsDefaultStateAndRegistersOnItsFirstFrame)
{
    Enemy* soldier = MakeSoldier("Soldier");
    EXPECT_EQ(Counted(), 0u);
    m_world.Step(FRAME);
    EXPECT_EQ(StateOf(soldier), "Anim_SoldierIdle");
    ASSERT_EQ(Counted(), 1u);
    EXPECT_EQ(Registry()->Enemies()[0].Get(), soldier);
    Registry()->AddEnemy(soldier);
    EXPECT_EQ(Counted(), 1u);
}

TEST_F(EnemyTest, HostagesWaveFromCreationAndAreCountedIdleSoldiersAreNot)
{
    HostageEnemy* hostage = MakeSoldier<HostageEnemy>("Hostage");
    EXPECT_EQ(StateOf(hostage), "Anim-hostageWave");
    MakeSoldier<IdleEnemy>("Idle");
    m_world.Step(FRAME);
    ASSERT_EQ(Counted(), 1u);
    EXPECT_EQ(Registry()->Enemies()[0].Get(), hostage);
}

TEST_F(EnemyTest, AHitKillsTheSoldierWithItsDeathMaterialAndAnimation)
{
    Enemy* soldier = MakeSoldier("Soldier");
    MakeSoldier("Other");
    m_world.Step(FRAME);
    soldier->OnHit();
    EXPECT_TRUE(soldier->IsDead());
    EXPECT_EQ(MaterialOf(soldier), m_dead.get());
    EXPECT_EQ(StateOf(soldier), "Anim_Enemy Die");
    EXPECT_EQ(Counted(), 1u);
    // Dead soldiers stay in the scene.
    Play(2.0f);
    EXPECT_NE(soldier->gameObject(), nullptr);
    EXPECT_EQ(StateOf(soldier), "Anim_Enemy Die");
}

TEST_F(EnemyTest, WithoutADeathMaterialTheSoldierKeepsItsOwn)
{
    Enemy* soldier = MakeSoldier("Soldier");
    soldier->SetDeathMaterial(nullptr);
    soldier->OnHit();
    EXPECT_EQ(MaterialOf(soldier), m_uniform.get());
    EXPECT_EQ(StateOf(soldier), "Anim_Enemy Die");
}

TEST_F(EnemyTest, TheColliderGoesOffAfterAFifthOfASecondOfScaledTime)
{
    struct Case
    {
        float timeScale;
        int framesStillOn; // 60 Hz frames after the hit with the collider still on
    };
    // 0.2 s is 12 frames at scale 1 and 48 frames at 0.25 (slow motion stretches it).
    const Case cases[] = {{1.0f, 11}, {0.25f, 47}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.timeScale);
        engine::Time::SetTimeScale(c.timeScale);
        Enemy* soldier = MakeSoldier("Soldier");
        MakeSoldier("Bystander"); // no restart: it would unload what the test looks at
        m_world.Step(FRAME);
        soldier->OnHit();
        m_world.StepFrames(c.framesStillOn, FRAME);
        EXPECT_TRUE(soldier->collider()->enabled());
        // Slack: sixtieths do not add up to 0.2 exactly, and the wait starts
        // counting in the frame after the hit.
        m_world.StepFrames(3, FRAME);
        EXPECT_FALSE(soldier->collider()->enabled());
    }
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(EnemyTest, CollateralDamageKillsTheListedNeighboursOnlyAndReachesNoFurther)
{
    CountingEnemy* far = MakeSoldier<CountingEnemy>("Far");
    CountingEnemy* near = MakeSoldier<CountingEnemy>("Near");
    near->SetAdjacentEnemies({far});
    Enemy* alive = MakeSoldier("Alive");
    Enemy* struck = MakeSoldier("Struck");
    struck->SetAdjacentEnemies({near});
    // One direction only: the neighbour lists the struck soldier's friend, not it.
    alive->SetAdjacentEnemies({struck});
    auto* pieces = engine::GameObject::Create("Pieces")->AddComponent<Grondal::Gameplay::MeshFracture>();
    near->SetMeshFracture(pieces);
    m_world.Step(FRAME);
    ASSERT_EQ(Counted(), 4u);

    struck->OnHit();
    EXPECT_TRUE(near->IsDead());
    EXPECT_EQ(MaterialOf(near), m_dead.get());
    EXPECT_EQ(StateOf(near), "Anim_Enemy Die");
    EXPECT_EQ(near->ownHits, 0); // no hit handling of its own (a rocket soldier stays in the rotation)
    EXPECT_FALSE(pieces->fractured());
    EXPECT_FALSE(far->IsDead()); // neighbours of neighbours are spared
    EXPECT_FALSE(alive->IsDead());
    EXPECT_EQ(Counted(), 2u);
    EXPECT_EQ(m_hub.restarts, 0);

    m_world.StepFrames(15, FRAME);
    EXPECT_FALSE(near->collider()->enabled());
    EXPECT_TRUE(far->collider()->enabled());
}

TEST_F(EnemyTest, RocketSoldierAnimationsReturnToAimingWhenTheyFinish)
{
    ArmedEnemy* soldier = MakeSoldier<ArmedEnemy>("Rocketeer");
    m_world.Step(FRAME);
    soldier->PlayEquipRPGAnimation();
    EXPECT_EQ(StateOf(soldier), "Anim_soldierBazooka on");
    Play(0.3f); // the fixture's shouldering lasts 0.25 s
    EXPECT_EQ(StateOf(soldier), "Anim_SoldierShootIdle");

    soldier->PlayFireRPGAnimation();
    EXPECT_EQ(StateOf(soldier), "Anim_SoldierShoot");
    Play(0.3f);
    EXPECT_EQ(StateOf(soldier), "Anim_SoldierShootIdle");
}

TEST_F(EnemyTest, AMissingStateIsNotPlayedAndWhatWaitsOnItNeverRuns)
{
    // The dummy controller has only "Stand" and the aiming state.
    ArmedEnemy* soldier = MakeSoldier<ArmedEnemy>("Dummy", {}, "Animators/Dummy");
    m_world.Step(FRAME);
    soldier->PlayEquipRPGAnimation();
    Play(1.0f);
    EXPECT_EQ(StateOf(soldier), "Stand");

    soldier->OnHit();
    EXPECT_TRUE(soldier->IsDead());
    EXPECT_EQ(MaterialOf(soldier), m_dead.get());
    EXPECT_EQ(StateOf(soldier), "Stand");

    // No helper or animator at all: a death without animation, no crash.
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    Enemy* plain = bare->AddComponent<Enemy>();
    m_world.Step(FRAME);
    plain->OnHit();
    EXPECT_TRUE(plain->IsDead());
}

TEST_F(EnemyTest, ADeadSoldierStruckAgainDoesNotDieTwice)
{
    Enemy* soldier = MakeSoldier("Soldier");
    MakeSoldier("Other");
    m_world.Step(FRAME);
    soldier->OnHit();
    Play(0.1f);
    const float dyingFor = soldier->GetComponent<engine::Animator>()->normalizedTime();
    EXPECT_GT(dyingFor, 0.0f);
    soldier->OnHit(); // a second prop within the 0.2 s
    EXPECT_EQ(StateOf(soldier), "Anim_Enemy Die");
    EXPECT_GE(soldier->GetComponent<engine::Animator>()->normalizedTime(), dyingFor);
    EXPECT_EQ(m_hub.restarts, 0);
}

} // namespace
} // namespace enemytest
