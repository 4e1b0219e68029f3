#include "EnemyTestSupport.h"

#include "engine/core/Object.h"
#include "game/enemies/HostageEnemy.h"
#include "game/enemies/IdleEnemy.h"
#include "game/enemies/MeshFracture.h"

namespace enemytest {
namespace {

using Grondal::Gameplay::Enemy;
using Grondal::Gameplay::HostageEnemy;
using Grondal::Gameplay::IdleEnemy;

using EnemyManagerTest = EnemyWorldTest;

TEST_F(EnemyManagerTest, TheStageRestartsWhenTheThirdCountedSoldierDies)
{
    Enemy* a = MakeSoldier("A");
    Enemy* b = MakeSoldier("B");
    Enemy* c = MakeSoldier("C");
    IdleEnemy* idle = MakeSoldier<IdleEnemy>("Idle");
    m_world.Step(FRAME);
    ASSERT_EQ(Counted(), 3u);

    a->OnHit();
    idle->OnHit(); // not counted: the stage goes on
    b->OnHit();
    EXPECT_EQ(m_hub.restarts, 0);
    c->OnHit();
    EXPECT_EQ(m_hub.restarts, 1);
    EXPECT_TRUE(Registry()->Enemies().empty());
}

TEST_F(EnemyManagerTest, AHostageLeftUntouchedKeepsTheStageGoing)
{
    Enemy* soldier = MakeSoldier("Soldier");
    HostageEnemy* hostage = MakeSoldier<HostageEnemy>("Hostage");
    m_world.Step(FRAME);
    soldier->OnHit();
    Play(1.0f);
    EXPECT_EQ(m_hub.restarts, 0);
    hostage->OnHit();
    EXPECT_EQ(m_hub.restarts, 1);
}

// Where in OnHit the restart comes when the adjacency list empties the
// registry: the soldiers dead at that moment, and whether the fracture
// (step 5, after the neighbours) had run.
TEST_F(EnemyManagerTest, AnAdjacencyListThatEmptiesTheRegistryRestartsAtTheEmptyingRemoval)
{
    struct Case
    {
        const char* name;
        bool neighboursCounted;
        // Dead flags of (struck, first neighbour, second neighbour) at the restart.
        bool deadAtRestart[3];
    };
    const Case cases[] = {
        // The two remaining counted soldiers are the neighbours: step 4, at the second.
        {"neighbours counted", true, {true, true, true}},
        // Only the struck soldier was counted: step 2, before any neighbour dies.
        {"neighbours idle", false, {true, false, false}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Enemy* first = c.neighboursCounted ? MakeSoldier("First") : MakeSoldier<IdleEnemy>("First");
        Enemy* second = c.neighboursCounted ? MakeSoldier("Second") : MakeSoldier<IdleEnemy>("Second");
        Enemy* struck = MakeSoldier("Struck");
        struck->SetAdjacentEnemies({first, second});
        auto* fracture =
            engine::GameObject::Create("Pieces")->AddComponent<Grondal::Gameplay::MeshFracture>();
        struck->SetMeshFracture(fracture);
        m_world.Step(FRAME);

        std::vector<bool> dead;
        bool fracturedAtRestart = true;
        m_hub.restarts = 0;
        m_hub.onRestart = [&] {
            dead = {struck->IsDead(), first->IsDead(), second->IsDead()};
            fracturedAtRestart = fracture->fractured();
        };
        struck->OnHit();
        m_hub.onRestart = {};
        EXPECT_EQ(m_hub.restarts, 1);
        EXPECT_EQ(dead, (std::vector<bool>{c.deadAtRestart[0], c.deadAtRestart[1], c.deadAtRestart[2]}));
        EXPECT_FALSE(fracturedAtRestart);
        // OnHit goes on after the restart request: everyone dies, the pieces fly.
        EXPECT_TRUE(first->IsDead() && second->IsDead());
        EXPECT_TRUE(fracture->fractured());

        // The reloaded stage brings new soldiers; this case's are gone.
        for (Enemy* e : {first, second, struck})
            engine::Object::Destroy(e->gameObject());
        m_world.Step(FRAME);
    }
}

TEST_F(EnemyManagerTest, InAStageOfIdleSoldiersOnlyTheFirstKillRestarts)
{
    IdleEnemy* first = MakeSoldier<IdleEnemy>("First");
    IdleEnemy* second = MakeSoldier<IdleEnemy>("Second");
    m_world.Step(FRAME);
    EXPECT_TRUE(Registry()->Enemies().empty());
    first->OnHit();
    EXPECT_EQ(m_hub.restarts, 1);
    second->OnHit();
    EXPECT_EQ(m_hub.restarts, 1);
}

// Each of these asks for a removal once the registry is already empty; one
// emptied registry restarts the stage once.
TEST_F(EnemyManagerTest, RemovalsAfterTheRegistryEmptiedDoNotRestartAgain)
{
    struct Case
    {
        const char* name;
        std::function<void(Enemy* last, Enemy* idle, Enemy* neighbourOfIdle)> after;
    };
    const Case cases[] = {
        {"an idle soldier killed afterwards", [](Enemy*, Enemy* idle, Enemy*) { idle->OnHit(); }},
        {"the last soldier struck again before its collider goes off",
         [](Enemy* last, Enemy*, Enemy*) { last->OnHit(); }},
        {"a neighbour that was already dead",
         [](Enemy* last, Enemy* idle, Enemy*) {
             last->SetAdjacentEnemies({idle});
             idle->OnHit();
             last->OnHit();
         }},
        {"a removal of a soldier that never registered",
         [](Enemy*, Enemy*, Enemy* neighbourOfIdle) {
             Grondal::Gameplay::EnemyManager::Instance()->RemoveEnemy(neighbourOfIdle);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Enemy* last = MakeSoldier("Last");
        Enemy* idle = MakeSoldier<IdleEnemy>("Idle");
        Enemy* other = MakeSoldier<IdleEnemy>("Other");
        m_world.Step(FRAME);
        m_hub.restarts = 0;
        last->OnHit();
        ASSERT_EQ(m_hub.restarts, 1);
        Play(0.1f);
        c.after(last, idle, other);
        EXPECT_EQ(m_hub.restarts, 1);
        for (Enemy* e : {last, idle, other})
            engine::Object::Destroy(e->gameObject());
        m_world.Step(FRAME);
    }
}

TEST_F(EnemyManagerTest, TheNextStagesSoldiersRestartItAgain)
{
    Enemy* first = MakeSoldier("First");
    m_world.Step(FRAME);
    first->OnHit();
    ASSERT_EQ(m_hub.restarts, 1);
    engine::Object::Destroy(first->gameObject());
    m_world.Step(FRAME);

    // The reloaded stage: an idle-only stage must still restart on its first kill.
    IdleEnemy* idle = MakeSoldier<IdleEnemy>("Idle");
    m_world.Step(FRAME);
    idle->OnHit();
    EXPECT_EQ(m_hub.restarts, 2);
}

TEST_F(EnemyManagerTest, SoldiersUnloadedAliveLeaveTheRegistryWithoutARestart)
{
    Enemy* gone = MakeSoldier("Gone");
    Enemy* stays = MakeSoldier("Stays");
    m_world.Step(FRAME);
    ASSERT_EQ(Counted(), 2u);
    engine::Object::Destroy(gone->gameObject());
    m_world.Step(FRAME);
    EXPECT_EQ(Counted(), 1u);
    EXPECT_EQ(m_hub.restarts, 0);
    stays->OnHit();
    EXPECT_EQ(m_hub.restarts, 1);
}

TEST_F(EnemyManagerTest, AddingIgnoresNullAndDuplicatesRemovingAnAbsentSoldierStillChecks)
{
    Enemy* a = MakeSoldier("A");
    Enemy* b = MakeSoldier("B");
    m_world.Step(FRAME);
    Registry()->AddEnemy(nullptr);
    Registry()->AddEnemy(a);
    EXPECT_EQ(Counted(), 2u);
    Registry()->RemoveEnemy(nullptr); // not there, registry not empty: nothing
    EXPECT_EQ(Counted(), 2u);
    EXPECT_EQ(m_hub.restarts, 0);
    Registry()->RemoveEnemy(a);
    Registry()->RemoveEnemy(b);
    EXPECT_EQ(m_hub.restarts, 1);
}

} // namespace
} // namespace enemytest
