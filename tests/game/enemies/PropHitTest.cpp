/*
 * Throws crates through the physics at soldiers and checks what a contact leads to: one logged
 * hit, a death and, for the last soldier, a single restart. Throw places an aim point and a crate
 * and launches it; the test then plays enough frames for the flight. At 20 m/s the default 5 m
 * take about 0.25 s, so the usual 0.5 s covers flight and impact.
 */
#include "EnemyTestSupport.h"

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/HostageEnemy.h"
#include "game/props/ThrowableObject.h"

namespace enemytest {
namespace {

using Grondal::Gameplay::Enemy;
using Grondal::Gameplay::ThrowableObject;

class PropHitTest : public EnemyWorldTest
{
protected:
    void SetUp() override
    {
        // The base class creates m_config, so it has to run before the lines that write to it.
        EnemyWorldTest::SetUp();
        m_config->ThrowableObjectData.ThrowForce = 1000.0f; // 20 m/s from one 0.02 s step, mass 1
        m_config->ThrowableObjectData.DestroyDelay = 2.0f;
    }

    // A crate thrown at the soldier's chest from `from` (5 m in front by default).
    ThrowableObject* Throw(const Enemy* target, const std::string& name = "Crate",
                           const engine::Vector3& from = {0.0f, 0.0f, -5.0f})
    {
        engine::GameObject* aim = engine::GameObject::Create(name + " aim");
        // One metre up is the middle of the soldier's 2 m high collider.
        aim->transform()->SetPosition(target->transform()->position() + engine::Vector3(0.0f, 1.0f, 0.0f));
        engine::GameObject* crate = engine::GameObject::Create(name);
        crate->transform()->SetPosition(aim->transform()->position() + from);
        crate->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
        crate->AddComponent<engine::Rigidbody>();
        crate->AddComponent<engine::BoxCollider>();
        auto* prop = crate->AddComponent<ThrowableObject>();
        // Comes last, because the throw needs the crate in position with its body and collider
        // attached.
        prop->Move(aim->transform());
        return prop;
    }
};

TEST_F(PropHitTest, APropStrikingASoldierLogsEnemyHitAndKillsIt)
{
    struct Case
    {
        const char* name;
        bool hostage;
    };
    const Case cases[] = {{"soldier", false}, {"hostage", true}};
    // Soldiers and crates of the first case stay in the world, so the second is set up 20 m away
    // from them.
    float x = 0.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Enemy* target = c.hostage ? MakeSoldier<Grondal::Gameplay::HostageEnemy>(c.name, {x, 0.0f, 0.0f})
                                  : MakeSoldier(c.name, {x, 0.0f, 0.0f});
        // Stands 3 m to the side of the throw and stays alive, so the kill does not restart the
        // stage.
        MakeSoldier("Bystander", {x + 3.0f, 0.0f, 0.0f});
        x += 20.0f;
        m_world.Step(FRAME);
        engine::LogCapture log;
        Throw(target);
        Play(0.5f);
        EXPECT_EQ(log.Count("Enemy Hit"), 1u);
        EXPECT_TRUE(target->IsDead());
        EXPECT_EQ(StateOf(target), "Anim_Enemy Die");
        EXPECT_EQ(m_hub.restarts, 0);
    }
}

TEST_F(PropHitTest, AfterItsColliderWentOffADeadSoldierIsNoLongerStruck)
{
    Enemy* target = MakeSoldier("Soldier");
    MakeSoldier("Bystander", {3.0f, 0.0f, 0.0f});
    m_world.Step(FRAME);
    target->OnHit();
    // Past the 0.2 s after which a dead soldier's collider goes off.
    Play(0.3f);
    engine::LogCapture log;
    Throw(target);
    Play(0.5f);
    EXPECT_EQ(log.Count("Enemy Hit"), 0u);
}

TEST_F(PropHitTest, ThePropThatKillsTheLastSoldierRestartsTheStageOnce)
{
    Enemy* target = MakeSoldier("Soldier");
    m_world.Step(FRAME);
    Throw(target, "First");
    // Both crates fly about 0.25 s, so the second lands roughly 0.1 s after the first, while the
    // collider is still on.
    Play(0.1f);
    // From the side, so that it meets the soldier and not the first crate, within
    // the 0.2 s before the collider goes off.
    Throw(target, "Second", {-5.0f, 0.0f, 0.0f});
    Play(0.5f);
    EXPECT_TRUE(target->IsDead());
    // The first contact kills the last soldier; the second must not count as another end of the
    // stage.
    EXPECT_EQ(m_hub.restarts, 1);
}

} // namespace
} // namespace enemytest
