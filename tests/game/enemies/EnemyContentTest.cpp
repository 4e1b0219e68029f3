/*
 * Tests enemy content as loaded rather than soldiers built in code. One fixture loads the
 * EnemyGroup stage and plays a chain of kills through fracture, slow motion and restart; the other
 * copies each soldier template from the content folder and kills it. Both step the world before
 * inspecting soldiers, because registration happens on a soldier's first frame. The hub probe
 * counts the restarts and slow-motion events that the kills set off.
 */
#include "EnemyTestSupport.h"

#include "engine/content/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/HostageEnemy.h"
#include "game/enemies/IdleEnemy.h"
#include "game/enemies/MeshFracture.h"
#include "game/enemies/SpeechBubble.h"

namespace enemytest {
namespace {

using Grondal::Gameplay::Enemy;
using Grondal::Gameplay::MeshFracture;

// Splits the path at its first slash: "Soldiers/Leader" picks the root "Soldiers" and searches
// below it for "Leader". Without a slash the root itself is returned. The first root with a
// matching name decides the result, so a child missing there gives null even if a later root has
// the same name.
engine::GameObject* FindIn(engine::Scene* scene, const std::string& path)
{
    const size_t slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (engine::GameObject* root : scene->GetRootGameObjects())
    {
        if (root->name() != rootName)
            continue;
        if (slash == std::string::npos)
            return root;
        engine::Transform* found = root->transform()->Find(path.substr(slash + 1));
        return found != nullptr ? found->gameObject() : nullptr;
    }
    return nullptr;
}

// The fixture stage: Leader (fracture; neighbours Left and Right), Left,
// Right (neighbour Leader), a hostage with its bubble, and an idle guard
// (neighbour Left); the registry manager lives in the stage.
class EnemyGroupSceneTest : public EnemyWorldTest
{
protected:
    void SetUp() override
    {
        // The fixture's own tuning asset, not the code-built one.
        ConfigParams::SetInstance(nullptr);
        m_world.sceneManager().LoadScene("EnemyGroup", engine::LoadSceneMode::ADDITIVE);
        m_world.Step(FRAME); // the load completes at the end of the frame
        m_world.Step(FRAME); // first frame of the soldiers: they register
        m_scene = m_world.sceneManager().GetSceneByName("EnemyGroup");
        ASSERT_NE(m_scene, nullptr);
    }

    Enemy* Soldier(const std::string& name)
    {
        // The name must exist in the stage, since the lookup result is used directly.
        return FindIn(m_scene, "Soldiers/" + name)->GetComponent<Enemy>();
    }

    engine::Scene* m_scene = nullptr;
};

TEST_F(EnemyGroupSceneTest, LoadsWithTheCountedSoldiersRegisteredAndEveryoneInPose)
{
    std::vector<std::string> counted;
    for (const auto& ref : Registry()->Enemies())
        counted.push_back(ref->gameObject()->name());
    // The comparison includes order, so the soldiers must also register in this sequence. Guard is
    // absent because idle soldiers are not counted.
    EXPECT_EQ(counted, (std::vector<std::string>{"Leader", "Left", "Right", "Hostage"}));
    EXPECT_EQ(StateOf(Soldier("Guard")), "Anim-enemy 2hand Idle");
    EXPECT_EQ(StateOf(Soldier("Hostage")), "Anim-hostageWave");
    EXPECT_EQ(StateOf(Soldier("Leader")), "Anim_SoldierIdle");
    EXPECT_EQ(Soldier("Leader")->adjacentEnemies().size(), 2u);
    for (const auto& piece : Soldier("Leader")->meshFracture()->fracturedPieces())
    {
        // Until the fracture the pieces are kinematic and inactive, so they neither fall nor show
        // beside the intact body.
        EXPECT_TRUE(piece->isKinematic());
        EXPECT_FALSE(piece->gameObject()->activeInHierarchy());
    }
}

TEST_F(EnemyGroupSceneTest, PlaysThroughAGroupKillTheFractureAndTheStageRestart)
{
    Enemy* leader = Soldier("Leader");
    // The references are copied before the hit so that the pieces can still be followed once they
    // fly, and later be seen to be gone.
    const std::vector<engine::Ref<engine::Rigidbody>> pieces = leader->meshFracture()->fracturedPieces();
    leader->OnHit();
    // No frame is stepped between the hit and these checks: the neighbours' deaths, the animation
    // state and the material all change within OnHit.
    for (const char* name : {"Leader", "Left", "Right"})
    {
        EXPECT_TRUE(Soldier(name)->IsDead()) << name;
        EXPECT_EQ(StateOf(Soldier(name)), "Anim_Enemy Die") << name;
        EXPECT_EQ(MaterialOf(Soldier(name))->name(), "Dead") << name;
    }
    EXPECT_FALSE(Soldier("Guard")->IsDead());
    // Only the hostage is left in the registry, which keeps the stage going for now.
    EXPECT_EQ(Counted(), 1u);

    // The fixture tuning: slow motion 0.1 s after the fracture, for 0.5 s.
    Play(0.2f);
    EXPECT_EQ(m_hub.slowMoStarts, std::vector<float>{0.25f});
    for (const auto& piece : pieces)
        EXPECT_GT(piece->velocity().magnitude(), 0.1f);
    // 0.7 s in total, past the 0.1 s delay plus the 0.5 s of slow motion.
    Play(0.5f);
    EXPECT_EQ(m_hub.slowMoStops, 1);
    EXPECT_EQ(m_hub.restarts, 0);

    Soldier("Guard")->OnHit(); // idle: takes Left again, changes nothing
    EXPECT_EQ(m_hub.restarts, 0);
    // The last counted soldier falls, the registry empties and the restart follows at once.
    Soldier("Hostage")->OnHit();
    EXPECT_EQ(m_hub.restarts, 1);
    Play(2.5f); // the pieces' DestroyDelay is 2 s
    for (const auto& piece : pieces)
        EXPECT_EQ(piece.Get(), nullptr);
}

// The shipped soldier templates, copied into a world on the real content.
class SoldierTemplateTest : public ::testing::Test
{
protected:
    // Content is set in the constructor, so it is available before a test spawns its first
    // template.
    SoldierTemplateTest()
    {
        m_world.SetContent(
            std::make_unique<engine::ContentDatabase>(std::string(GRONDAL_SOURCE_DIR) + "/content"));
    }
    void TearDown() override { ConfigParams::SetInstance(nullptr); }

    engine::GameObject* Spawn(const std::string& path, const engine::Vector3& at)
    {
        engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(path);
        // ASSERT_NE needs a function returning void, so a missing prefab is recorded as a failure
        // and null is returned for the caller to check.
        EXPECT_NE(prefab, nullptr) << path;
        if (prefab == nullptr)
            return nullptr;
        engine::GameObject* copy = engine::Instantiate(prefab);
        copy->transform()->SetPosition(at);
        return copy;
    }

    engine::World m_world;
    HubProbe m_hub;
};

TEST_F(SoldierTemplateTest, EverySoldierControllerHasEveryStateName)
{
    const char* names[] = {
        Enemy::ANIM_ANIM_SOLDIERIDLE,       Enemy::ANIM_ANIM_FIGHTIDLE,
        Enemy::ANIM_ANIM_ENEMY_2HAND_IDLE,  Enemy::ANIM_ANIM_ENEMYHOLDPISTOL,
        Enemy::ANIM_ANIM_SOLDIERBAZOOKA_ON, Enemy::ANIM_ANIM_SOLDIERSHOOTIDLE,
        Enemy::ANIM_ANIM_SOLDIERSHOOT,      Enemy::ANIM_ANIM_ENEMY_DIE,
        Enemy::ANIM_ANIM_HOSTAGEWAVE,       Enemy::ANIM_ANIM_HOSTAGEINJUREDWAVE,
    };
    // Both controllers are checked against the full list, so a state name requested from code
    // resolves for soldiers and hostages alike. FindState gives an index, and a negative one fails
    // the check.
    for (const char* controller : {"Animators/EnemySoldier", "Animators/EnemyHostage"})
    {
        SCOPED_TRACE(controller);
        auto asset = engine::Resources::Load<engine::AnimatorController>(controller);
        ASSERT_NE(asset, nullptr);
        for (const char* name : names)
            EXPECT_GE(asset->FindState(name), 0) << name;
    }
}

TEST_F(SoldierTemplateTest, EachTemplateIsASoldierOfItsKindThatDiesAsItShould)
{
    struct Case
    {
        const char* path;
        // Whether the soldier joins the registry, and so holds back the restart while it lives.
        bool counted;
        // Whether the template carries a fracture whose pieces fly on death.
        bool bursts;
        bool bubble;
        // Null means that the first state is picked at random and cannot be fixed here.
        const char* firstState;
    };
    const Case cases[] = {
        {"Prefabs/Enemies/Soldier", true, false, false, "Anim_SoldierIdle"},
        {"Prefabs/Enemies/SoldierBurst", true, true, false, "Anim_SoldierIdle"},
        {"Prefabs/Enemies/IdleSoldier", false, false, false, nullptr},
        {"Prefabs/Enemies/IdleSoldierBurst", false, true, false, nullptr},
        {"Prefabs/Enemies/Hostage", true, false, true, "Anim-hostageWave"},
        {"Prefabs/Enemies/RocketSoldier", true, true, false, "Anim_SoldierIdle"},
    };
    float x = 0.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        engine::GameObject* go = Spawn(c.path, {x, 0.0f, 0.0f});
        // A second, counted soldier stays alive in the registry, so killing the one under test
        // never empties it. At 5 units along z, with 10 along x between cases, the soldiers stand
        // apart.
        engine::GameObject* keeper = Spawn("Prefabs/Enemies/Soldier", {x, 0.0f, 5.0f}); // no restart
        x += 10.0f;
        ASSERT_NE(go, nullptr);
        // One frame lets both soldiers register and enter their first animation state.
        m_world.Step(FRAME);
        Enemy* enemy = go->GetComponent<Enemy>();
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(go->tag(), "Enemy");
        EXPECT_NE(enemy->collider(), nullptr);
        ASSERT_NE(enemy->renderer(), nullptr);
        const auto& registered = Grondal::Gameplay::EnemyManager::Instance()->Enemies();
        EXPECT_EQ(std::find(registered.begin(), registered.end(), enemy) != registered.end(), c.counted);
        const std::string state = go->GetComponent<engine::Animator>()->currentStateName();
        if (c.firstState != nullptr)
            EXPECT_EQ(state, c.firstState);
        else // a random one of the four idles
            EXPECT_TRUE(state == Enemy::ANIM_ANIM_SOLDIERIDLE || state == Enemy::ANIM_ANIM_FIGHTIDLE ||
                        state == Enemy::ANIM_ANIM_ENEMY_2HAND_IDLE ||
                        state == Enemy::ANIM_ANIM_ENEMYHOLDPISTOL)
                << state;
        EXPECT_EQ(go->GetComponentInChildren<Grondal::Gameplay::SpeechBubble>() != nullptr, c.bubble);

        MeshFracture* fracture = enemy->meshFracture();
        ASSERT_EQ(fracture != nullptr, c.bursts);
        std::vector<engine::Ref<engine::Rigidbody>> pieces;
        if (fracture != nullptr)
        {
            // Copied before the hit, like the renderer check above, to compare the same pieces at
            // rest and in flight.
            pieces = fracture->fracturedPieces();
            EXPECT_GE(pieces.size(), 4u);
            for (const auto& piece : pieces)
            {
                EXPECT_TRUE(piece->isKinematic());
                EXPECT_FALSE(piece->gameObject()->activeInHierarchy());
            }
        }

        enemy->OnHit();
        EXPECT_TRUE(enemy->IsDead());
        EXPECT_EQ(enemy->renderer()->sharedMaterial()->name(), "EnemyDead");
        EXPECT_EQ(go->GetComponent<engine::Animator>()->currentStateName(), "Anim_Enemy Die");
        // The collider is checked only after these frames, because it goes off some time after the
        // hit and not within OnHit.
        m_world.StepFrames(30, FRAME);
        EXPECT_FALSE(enemy->collider()->enabled());
        // For templates without a fracture the list is empty and this loop checks nothing.
        for (const auto& piece : pieces)
        {
            EXPECT_TRUE(piece->gameObject()->activeInHierarchy());
            EXPECT_GT(piece->velocity().magnitude(), 0.1f);
        }
        // The count is not reset between cases, so a restart caused by one case's cleanup would
        // show up in the next.
        EXPECT_EQ(m_hub.restarts, 0);
        // Both soldiers go, so the next case starts without leftovers in the registry.
        engine::Object::Destroy(go);
        engine::Object::Destroy(keeper);
        m_world.StepFrames(60, FRAME); // lets slow motion and the removals run out
    }
}

} // namespace
} // namespace enemytest
