#include "game/rockets/RocketManager.h"

#include "engine/content/ContentDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/splines/Spline.h"
#include "engine/splines/SplineController.h"
#include "game/ConfigParams.h"
#include "game/GameplayEvents.h"
#include "game/GrondalGameController.h"
#include "game/enemies/Enemy.h"
#include "game/rockets/Rocket.h"
#include "game/rockets/RocketEnemy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using Grondal::Gameplay::Enemy;
using Grondal::Gameplay::Rocket;
using Grondal::Gameplay::RocketEnemy;
using Grondal::Gameplay::RocketManager;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Counts the hub traffic the rocket loop produces.
struct HubRecorder
{
    int slowMoStarts = 0;
    int slowMoStops = 0;
    int explodes = 0;
    std::vector<std::string> deadRocketEnemies;
    void OnSlowMoStart(float) { ++slowMoStarts; }
    void OnSlowMoStop() { ++slowMoStops; }
    void OnExplode() { ++explodes; }
    void OnRocketEnemyDead(RocketEnemy* enemy) { deadRocketEnemies.push_back(enemy->gameObject()->name()); }
};

// The fixture stage: rocket soldiers A, B (with a fracture) and C in that
// rotation order, a Guard that keeps the registry from emptying, and a
// Sergeant whose death takes C with it.
class RocketManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_config = std::make_shared<ConfigParams>();
        m_config->GeneralData.RPGSequenceStartDelay = 0.5f;
        m_config->GeneralData.RPGFireDelay = 0.5f;
        m_config->GeneralData.RocketEventInterval = 1.0f;
        m_config->SlowMoData.StartDelay = 0.1f;
        m_config->SlowMoData.StopDelay = 1.0f;
        m_config->SlowMoData.SmoothStep = 0.0f;
        m_config->SlowMoData.SlowTimeScale = 0.2f;
        m_config->SlowMoData.ExplosionStartDelay = 0.1f;
        m_config->SlowMoData.ExplosionStopDelay = 0.5f;
        m_config->SlowMoData.ExplosionSlowTimeScale = 0.35f;
        m_config->RocketData.Speed = 10.0f;
        m_config->RocketData.SlowMoSpeed = 3.0f;
        ConfigParams::SetInstance(m_config);

        GameplayEvents::SlowMoStart.Add(&m_hub, &HubRecorder::OnSlowMoStart);
        GameplayEvents::SlowMoStop.Add(&m_hub, &HubRecorder::OnSlowMoStop);
        GameplayEvents::Explode.Add(&m_hub, &HubRecorder::OnExplode);
        GameplayEvents::RocketEnemyDead.Add(&m_hub, &HubRecorder::OnRocketEnemyDead);

        engine::ContentDatabase::Mount(m_world, GRONDAL_FIXTURES_DIR "/rockets");
        LoadStage();
    }

    void TearDown() override
    {
        GameplayEvents::SlowMoStart.Remove(&m_hub, &HubRecorder::OnSlowMoStart);
        GameplayEvents::SlowMoStop.Remove(&m_hub, &HubRecorder::OnSlowMoStop);
        GameplayEvents::Explode.Remove(&m_hub, &HubRecorder::OnExplode);
        GameplayEvents::RocketEnemyDead.Remove(&m_hub, &HubRecorder::OnRocketEnemyDead);
        ConfigParams::SetInstance(nullptr);
    }

    void LoadStage()
    {
        m_world.sceneManager().LoadScene("RocketStage");
        m_world.sceneManager().FlushPending();
        m_world.Step(FRAME); // Start: the soldiers register
        m_manager = engine::GameObject::Find("RocketKit")->GetComponent<RocketManager>();
    }

    // Slow motion through the real game controller.
    void AddGameController()
    {
        engine::GameObject::Create("GameController")
            ->AddComponent<Grondal::Gameplay::GrondalGameController>();
    }

    RocketEnemy* Soldier(const char* name) const
    {
        return engine::GameObject::Find(name)->GetComponent<RocketEnemy>();
    }

    // The soldier whose launcher mount holds the spline, or "".
    std::string MountedOn() const
    {
        engine::Transform* mount = m_manager->spline()->transform()->parent();
        if (mount == nullptr || mount->gameObject()->name() != "Mount")
            return "";
        return mount->parent()->gameObject()->name();
    }

    // Steps real seconds, noting each soldier the spline moves to from where it was.
    void Run(float seconds, std::vector<std::string>* shooters = nullptr)
    {
        const int frames = static_cast<int>(std::lround(seconds / FRAME));
        std::string last = MountedOn();
        for (int i = 0; i < frames; ++i)
        {
            m_world.Step(FRAME);
            const std::string now = MountedOn();
            if (shooters != nullptr && now != last)
                shooters->push_back(now);
            last = now;
        }
    }

    std::vector<std::string> Rotation() const
    {
        std::vector<std::string> names;
        for (const auto& ref : m_manager->rocketEnemies())
            names.push_back(ref.Get() != nullptr ? ref.Get()->gameObject()->name() : "?");
        return names;
    }

    // One turn at a time scale of 1: 0.5 + 0.5 + 0.1 + 1.0 + 1.0 s.
    static constexpr float TURN = 3.1f;

    engine::World m_world;
    std::shared_ptr<ConfigParams> m_config;
    HubRecorder m_hub;
    RocketManager* m_manager = nullptr;
};

TEST_F(RocketManagerTest, NothingHappensUntilTheLoopIsStarted)
{
    EXPECT_EQ("A", m_manager->currentRocketEnemy()->gameObject()->name()); // element 0 after set-up
    EXPECT_FALSE(m_manager->rocket()->gameObject()->activeSelf());
    Run(5.0f);
    EXPECT_EQ(0, m_hub.slowMoStarts);
    EXPECT_EQ("", MountedOn());
}

// FlowData.RocketsWithStage: GameStarted starts the loop after
// RPGSequenceStartDelay (0.5 s), so B shoulders 1.0 s after the start; a
// restart or a lost game stops it. Off, the start changes nothing.
struct WithStageCase
{
    const char* name;
    bool rocketsWithStage;
    const char* endedBy; // "" for none
    std::vector<std::string> shooters;
};

class RocketsWithStageTest : public RocketManagerTest, public ::testing::WithParamInterface<WithStageCase>
{
};

TEST_P(RocketsWithStageTest, TheStartOfPlayStartsTheLoopAndTheStagesEndStopsIt)
{
    const WithStageCase& c = GetParam();
    m_config->FlowData.RocketsWithStage = c.rocketsWithStage;
    GameplayEvents::SendGameStartedEvent();
    std::vector<std::string> shooters;
    Run(0.9f, &shooters);
    EXPECT_TRUE(shooters.empty());
    Run(0.2f, &shooters);
    if (std::string(c.endedBy) == "RestartedGame")
        GameplayEvents::SendRestartGameEvent();
    else if (std::string(c.endedBy) == "GameOver")
        GameplayEvents::SendGameOverEvent();
    Run(2.0f * TURN, &shooters);
    EXPECT_EQ(c.shooters, shooters);
    if (c.endedBy[0] != '\0')
        EXPECT_FALSE(m_manager->rocket()->gameObject()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Flow, RocketsWithStageTest,
                         ::testing::Values(WithStageCase{"Off", false, "", {}},
                                           WithStageCase{"On", true, "", {"B", "C", "A"}},
                                           WithStageCase{"OnThenRestarted", true, "RestartedGame", {"B"}},
                                           WithStageCase{"OnThenLost", true, "GameOver", {"B"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RocketManagerTest, TheFirstLoopFiresBThenCThenAThenB)
{
    GameplayEvents::SendStartRPGSequence();
    std::vector<std::string> shooters;
    Run(4 * TURN - 0.2f, &shooters);
    EXPECT_EQ((std::vector<std::string>{"B", "C", "A", "B"}), shooters);
    EXPECT_EQ(4, m_hub.slowMoStarts);
    EXPECT_EQ(4, m_hub.slowMoStops);
}

TEST_F(RocketManagerTest, KillingBDirectlyWhileCIsCurrentRestartsTheLoopAtA)
{
    GameplayEvents::SendStartRPGSequence();
    Run(TURN + 0.2f); // C was chosen at 3.1 s: index 2
    ASSERT_EQ("C", m_manager->currentRocketEnemy()->gameObject()->name());
    ASSERT_EQ(2, m_manager->rocketEnemyIndex());

    Soldier("B")->OnHit();
    EXPECT_EQ((std::vector<std::string>{"B"}), m_hub.deadRocketEnemies);
    EXPECT_EQ((std::vector<std::string>{"A", "C"}), Rotation());
    // Index 2 is not below count - 1 = 1, so the restarted loop wraps to 0.
    EXPECT_EQ("A", m_manager->currentRocketEnemy()->gameObject()->name());

    std::vector<std::string> shooters;
    Run(2 * TURN, &shooters);
    EXPECT_EQ((std::vector<std::string>{"A", "C"}), shooters);
}

TEST_F(RocketManagerTest, ASoldierKilledAsANeighbourStaysInTheRotationAndItsTurnOnlySlowsTime)
{
    engine::GameObject::Find("Sergeant")->GetComponent<Enemy>()->OnHit(); // takes C with it
    ASSERT_TRUE(Soldier("C")->IsDead());
    EXPECT_TRUE(m_hub.deadRocketEnemies.empty());
    EXPECT_EQ((std::vector<std::string>{"A", "B", "C"}), Rotation());

    GameplayEvents::SendStartRPGSequence();
    std::vector<std::string> shooters;
    Run(3 * TURN - 0.2f, &shooters);
    // B, then C's turn prepares nothing (the spline stays on B), then A.
    EXPECT_EQ((std::vector<std::string>{"B", "A"}), shooters);
    EXPECT_EQ(3, m_hub.slowMoStarts);
}

TEST_F(RocketManagerTest, AfterTheLastRocketSoldierDiesTheRestartedLoopEndsAtOnce)
{
    GameplayEvents::SendStartRPGSequence();
    for (const char* name : {"A", "B", "C"})
        Soldier(name)->OnHit();
    EXPECT_TRUE(Rotation().empty());
    Run(2 * TURN);
    EXPECT_EQ("", MountedOn()); // nobody prepared
    EXPECT_FALSE(m_manager->rocket()->gameObject()->activeSelf());
    EXPECT_EQ(1, m_hub.slowMoStarts); // B's fracture only: the loop raised none
}

TEST_F(RocketManagerTest, ADeadSoldierStruckAgainReportsItsDeathOnce)
{
    RocketEnemy* a = Soldier("A");
    a->OnHit();
    a->OnHit(); // within the 0.2 s before its collider goes off
    EXPECT_EQ((std::vector<std::string>{"A"}), m_hub.deadRocketEnemies);
}

TEST_F(RocketManagerTest, TheDebugKeyTwiceStartsTwoInterleavedLoopsSharingTheRocket)
{
    GameplayEvents::SendStartRPGSequence();
    GameplayEvents::SendStartRPGSequence();
    // Both loops advanced the shared index in the same frame: B, then C.
    EXPECT_EQ(2, m_manager->rocketEnemyIndex());
    Run(1.4f);                   // both fired at 1.0 s, the rocket left at 1.25 s
    EXPECT_EQ("C", MountedOn()); // C prepared last and holds the one spline
    EXPECT_EQ(2, m_hub.slowMoStarts);
    EXPECT_TRUE(m_manager->rocket()->gameObject()->activeSelf());
}

TEST_F(RocketManagerTest, TheRocketFliesTheSplineWithItsTrailAndIsPutAwayAtTheEnd)
{
    GameplayEvents::SendStartRPGSequence();
    Rocket* rocket = m_manager->rocket();
    Run(1.0f + 0.1f);                                 // B fired at 1.0 s
    EXPECT_FALSE(rocket->gameObject()->activeSelf()); // the launch waits 0.25 s
    Run(0.2f);
    ASSERT_TRUE(rocket->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(10.0f, rocket->splineController()->speed());
    EXPECT_FLOAT_EQ(3.0f, rocket->slowMoSpeed());
    EXPECT_EQ(m_manager->spline(), rocket->splineController()->spline());
    EXPECT_TRUE(rocket->trailsVFX()->isPlaying());
    EXPECT_EQ(1u, rocket->splineController()->endReached.listenerCount());
    EXPECT_GT(rocket->splineController()->position(), 0.0f);

    // About 19 units at 10 units per second (time scale 1, no controller here).
    Run(2.5f);
    EXPECT_FALSE(rocket->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(0.0f, rocket->splineController()->position());
    EXPECT_FLOAT_EQ(0.0f, rocket->splineController()->speed());
    EXPECT_FALSE(rocket->trailsVFX()->isPlaying());
    EXPECT_EQ(0u, rocket->splineController()->endReached.listenerCount());
}

TEST_F(RocketManagerTest, TheLaunchPlaysTheSoldiersMuzzleEffect)
{
    RocketEnemy* a = Soldier("A");
    a->FireRPG();
    EXPECT_FALSE(a->rocketLaunchVFX()->isPlaying());
    Run(0.3f);
    EXPECT_TRUE(a->rocketLaunchVFX()->isPlaying());
    EXPECT_TRUE(m_manager->rocket()->gameObject()->activeSelf());
}

TEST_F(RocketManagerTest, ASoldierDyingBetweenFiringAndLaunchStillLaunchesTheRocket)
{
    RocketEnemy* c = Soldier("C");
    c->FireRPG();
    Run(0.1f);
    c->OnHit();
    Run(0.2f);
    EXPECT_TRUE(m_manager->rocket()->gameObject()->activeSelf());
}

TEST_F(RocketManagerTest, TheGiantHitExplodesWhereTheRocketIsAndShakesTheCamera)
{
    m_manager->MoveRocket();
    Run(0.5f);
    Rocket* rocket = m_manager->rocket();
    const engine::Vector3 hitPoint = rocket->transform()->position();
    ASSERT_GT(hitPoint.z, 1.0f); // it has left the start

    GameplayEvents::SendRocketHitGiant();
    engine::ParticleSystem* vfx = m_manager->rocketExplodeVFX();
    EXPECT_TRUE(vfx->isPlaying());
    EXPECT_EQ(hitPoint, vfx->transform()->position());
    EXPECT_FALSE(rocket->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(0.0f, rocket->splineController()->position());
    EXPECT_EQ(1, m_hub.explodes);
}

struct PropHitCase
{
    const char* tag;
    bool putsTheRocketAway;
};

class RocketPropHits : public RocketManagerTest, public ::testing::WithParamInterface<PropHitCase>
{
};

TEST_P(RocketPropHits, OnlyAPropStrikingTheRocketPutsItAway)
{
    m_manager->MoveRocket();
    Run(0.3f);
    GameplayEvents::SendThrowObjectHitTarget(nullptr, GetParam().tag);
    EXPECT_EQ(!GetParam().putsTheRocketAway, m_manager->rocket()->gameObject()->activeSelf());
    EXPECT_EQ(0, m_hub.explodes); // the prop's own explosion is the prop's business
}

INSTANTIATE_TEST_SUITE_P(Tags, RocketPropHits,
                         ::testing::Values(PropHitCase{"Rocket", true}, PropHitCase{"rocket", false},
                                           PropHitCase{"Enemy", false}, PropHitCase{"Obstacle", false},
                                           PropHitCase{"", false}),
                         [](const auto& info) {
                             const std::string tag = info.param.tag;
                             return tag.empty() ? std::string("Empty") : tag;
                         });

TEST_F(RocketManagerTest, BlockRocketPutsTheRocketAway)
{
    m_manager->MoveRocket();
    Run(0.3f);
    GameplayEvents::SendBlockRocket();
    EXPECT_FALSE(m_manager->rocket()->gameObject()->activeSelf());
}

TEST_F(RocketManagerTest, RocketSlowMotionLastsAboutFiveRealSecondsAtAScaleOfOneFifth)
{
    AddGameController();
    GameplayEvents::SendStartRPGSequence();
    Run(1.0f);
    int slowFrames = 0;
    for (int i = 0; i < 10 * 60; ++i)
    {
        m_world.Step(FRAME);
        if (engine::Time::timeScale() < 0.5f)
            ++slowFrames;
        else if (slowFrames > 0)
            break; // back to normal: the next turn would slow down again
    }
    // StopDelay 1 s of scaled time at 0.2 is 5 s of real time: 300 frames.
    EXPECT_NEAR(300, slowFrames, 3);
}

TEST_F(RocketManagerTest, KillingARocketSoldierDuringTheRocketSlowMotionKeepsItUntilTheRestartedLoopStops)
{
    AddGameController();
    GameplayEvents::SendStartRPGSequence();
    Run(1.1f + 1.0f); // slow motion started at 1.1 s
    ASSERT_FLOAT_EQ(0.2f, engine::Time::timeScale());

    Soldier("C")->OnHit(); // no fracture of its own
    // The first loop would have stopped 5 real seconds after 1.1 s; the
    // restarted one waits 1.1 s + 1.0 s of scaled time (10.5 s real) and its
    // own start is ignored while slow motion is on.
    Run(9.5f);
    EXPECT_FLOAT_EQ(0.2f, engine::Time::timeScale());
    Run(1.5f);
    EXPECT_FLOAT_EQ(1.0f, engine::Time::timeScale());
}

TEST_F(RocketManagerTest, AFractureDuringTheRocketSlowMotionEndsItAndTheRestartedLoopSlowsAgain)
{
    AddGameController();
    GameplayEvents::SendStartRPGSequence();
    Run(1.1f + 1.0f);
    ASSERT_FLOAT_EQ(0.2f, engine::Time::timeScale());

    Soldier("B")->OnHit(); // fractures: its own slow motion ends 0.6 s scaled (3 s real) later
    Run(2.7f);
    EXPECT_FLOAT_EQ(0.2f, engine::Time::timeScale()); // the fracture's start was ignored
    Run(0.5f);
    EXPECT_FLOAT_EQ(1.0f, engine::Time::timeScale()); // the fracture's stop ended it for everyone
    // The restarted loop had 0.6 of its 1.1 scaled seconds behind it: 0.5 s more.
    Run(0.6f);
    EXPECT_FLOAT_EQ(0.2f, engine::Time::timeScale());
}

TEST_F(RocketManagerTest, EachStageLoadBringsItsOwnManager)
{
    engine::Scene* stage = m_manager->gameObject()->scene();
    m_world.sceneManager().UnloadSceneAsync(stage);
    m_world.Step(FRAME);
    m_world.Step(FRAME);
    EXPECT_FALSE(RocketManager::Exist());

    LoadStage();
    ASSERT_TRUE(RocketManager::Exist());
    EXPECT_EQ(m_manager, RocketManager::Instance());
    GameplayEvents::SendStartRPGSequence();
    std::vector<std::string> shooters;
    Run(TURN - 0.2f, &shooters);
    EXPECT_EQ((std::vector<std::string>{"B"}), shooters);
}

TEST(RocketManagerAlone, AnEmptyRotationNeverFires)
{
    engine::World world;
    ConfigParams::SetInstance(std::make_shared<ConfigParams>());
    HubRecorder hub;
    GameplayEvents::SlowMoStart.Add(&hub, &HubRecorder::OnSlowMoStart);
    engine::GameObject* stage = engine::GameObject::Create("Stage");
    engine::GameObject* kit = engine::GameObject::Create("RocketKit");
    kit->transform()->SetParent(stage->transform());
    RocketManager* manager = kit->AddComponent<RocketManager>();
    EXPECT_EQ(nullptr, manager->currentRocketEnemy());
    GameplayEvents::SendStartRPGSequence();
    world.StepFrames(60, FRAME);
    EXPECT_EQ(0, hub.slowMoStarts);
    manager->ResetSpline(); // no rocket: nothing to put away
    manager->MoveRocket();
    GameplayEvents::SlowMoStart.Remove(&hub, &HubRecorder::OnSlowMoStart);
    ConfigParams::SetInstance(nullptr);
}

} // namespace
