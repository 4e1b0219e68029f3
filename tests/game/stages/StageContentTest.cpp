// The shipped stages as a player meets them: each loads behind the main
// scene through the game flow, shows its soldiers and props above the
// joystick strip, wires its squads and rocket rotation to its own objects,
// and can be cleared with the props it has. Its rockets reach the giant and
// its farthest soldier is in reach of a throw.

#include "game/flow/FlowFixture.h"

#include "support/ScreenSize.h"

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/splines/Spline.h"
#include "engine/splines/SplineController.h"
#include "game/ConfigParams.h"
#include "game/aiming/InputManager.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/HostageEnemy.h"
#include "game/enemies/IdleEnemy.h"
#include "game/enemies/MeshFracture.h"
#include "game/flow/GameManager.h"
#include "game/giant/Giant.h"
#include "game/props/ThrowableObject.h"
#include "game/rockets/Rocket.h"
#include "game/rockets/RocketEnemy.h"
#include "game/rockets/RocketManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using Grondal::Gameplay::Enemy;
using Grondal::Gameplay::IdleEnemy;
using Grondal::Gameplay::InputManager;
using Grondal::Gameplay::RocketEnemy;
using Grondal::Gameplay::RocketManager;
using Grondal::Gameplay::ThrowableObject;

struct StageCase
{
    const char* name;
    int level; // from 0
    int stage; // from 0
};

// Failure messages name the stage, not its bytes.
void PrintTo(const StageCase& stage, std::ostream* out)
{
    *out << stage.name;
}

const StageCase STAGES[] = {
    {"Level1-Stage1", 0, 0}, {"Level1-Stage2", 0, 1}, {"Level1-Stage3", 0, 2},
    {"Level2-Stage1", 1, 0}, {"Level2-Stage2", 1, 1}, {"Level2-Stage3", 1, 2},
    {"Level3-Stage1", 2, 0}, {"Level3-Stage2", 2, 1}, {"Level3-Stage3", 2, 2},
};

// The joystick strip takes every press in the lower quarter of the screen.
constexpr float STRIP_TOP = 0.25f;
// A standing soldier is 1.9 units tall.
constexpr float SOLDIER_HEIGHT = 1.9f;

struct HubCounts
{
    HubCounts()
    {
        GameplayEvents::ReadyToThrow.Subscribe(this, &HubCounts::OnReady);
        GameplayEvents::RocketHitGiant.Add(this, &HubCounts::OnRocketHitGiant);
        GameplayEvents::ThrowObjectHitTarget.Add(this, &HubCounts::OnHitTarget);
    }
    ~HubCounts()
    {
        GameplayEvents::ReadyToThrow.Unsubscribe(this, &HubCounts::OnReady);
        GameplayEvents::RocketHitGiant.Remove(this, &HubCounts::OnRocketHitGiant);
        GameplayEvents::ThrowObjectHitTarget.Remove(this, &HubCounts::OnHitTarget);
    }
    HubCounts(const HubCounts&) = delete;
    HubCounts& operator=(const HubCounts&) = delete;

    void OnReady() { ++ready; }
    void OnRocketHitGiant() { ++rocketHits; }
    void OnHitTarget(ThrowableObject* prop, std::string tag)
    {
        hitTags.push_back(tag);
        hitProps.push_back(prop->gameObject()->name());
    }

    int ready = 0;
    int rocketHits = 0;
    std::vector<std::string> hitTags;
    std::vector<std::string> hitProps;
};

class StageContent : public flowtest::MainSceneTest, public ::testing::WithParamInterface<StageCase>
{
protected:
    // The flow loads the current stage on the first frame: make it this one.
    void LoadStage(const StageCase& stage)
    {
        ASSERT_NE(Progress(), nullptr);
        Progress()->OverrideLevel(stage.level);
        Progress()->OverrideStage(stage.stage);
        Step(3);
        m_root = engine::GameObject::Find(stage.name);
        ASSERT_NE(m_root, nullptr) << stage.name;
        ASSERT_EQ(Live(stage.name), 1u);
        m_camera = engine::Camera::main();
        ASSERT_NE(m_camera, nullptr);
    }

    template <typename T> std::vector<T*> InStage() const
    {
        std::vector<T*> found;
        m_root->GetComponentsInChildren(found, true);
        return found;
    }

    bool InStage(const engine::Component* component) const
    {
        return component != nullptr && component->transform()->IsChildOf(m_root->transform());
    }

    // Normalised screen point (origin bottom-left) of a world point.
    engine::Vector2 Screen(const engine::Vector3& world) const
    {
        const engine::Vector3 point = m_camera->WorldToScreenPoint(world);
        return {point.x / static_cast<float>(engine::Screen::width()),
                point.y / static_cast<float>(engine::Screen::height())};
    }

    engine::Vector2 Pixels(const engine::Vector3& world) const
    {
        const engine::Vector3 point = m_camera->WorldToScreenPoint(world);
        return {point.x, point.y};
    }

    // Counted soldiers alive, and the strikes a greedy player needs to take
    // them all (each strike kills the struck soldier and its adjacent list).
    int GreedyStrikes(const std::vector<Enemy*>& counted) const
    {
        std::set<const Enemy*> left(counted.begin(), counted.end());
        int strikes = 0;
        while (!left.empty())
        {
            const Enemy* best = nullptr;
            size_t bestKills = 0;
            for (const Enemy* enemy : counted)
            {
                size_t kills = left.count(enemy);
                for (const engine::Ref<Enemy>& ref : enemy->adjacentEnemies())
                    kills += left.count(ref.Get());
                if (kills > bestKills)
                {
                    best = enemy;
                    bestKills = kills;
                }
            }
            left.erase(best);
            for (const engine::Ref<Enemy>& ref : best->adjacentEnemies())
                left.erase(ref.Get());
            ++strikes;
        }
        return strikes;
    }

    std::vector<Enemy*> Counted() const
    {
        std::vector<Enemy*> counted;
        for (Enemy* enemy : InStage<Enemy>())
        {
            if (dynamic_cast<IdleEnemy*>(enemy) == nullptr)
                counted.push_back(enemy);
        }
        return counted;
    }

    // The soldier's aim anchor: the named parent at chest height that scripts
    // tap.
    static engine::Transform* Anchor(Enemy* enemy) { return enemy->transform()->parent(); }

    // Press the prop, wait until it is held, tap the point: true once held.
    bool Throw(ThrowableObject* prop, const engine::Vector3& target, HubCounts& hub)
    {
        const int before = hub.ready;
        TapAt(Pixels(prop->transform()->position()));
        for (int i = 0; i < 180 && hub.ready == before; ++i)
            Step();
        if (hub.ready == before)
            return false;
        TapAt(Pixels(target));
        return true;
    }

    // As the attack loop launches: the soldier shoulders his launcher, and
    // RPGFireDelay and the shot's 0.25 s later the rocket leaves the mount
    // where the shouldering animation left it.
    void Launch(RocketManager* manager, RocketEnemy* shooter)
    {
        shooter->PrepareRocket(manager->spline(), manager->rocketPath()->gameObject());
        Step(static_cast<int>((ConfigParams::Instance()->GeneralData.RPGFireDelay + 0.25f) * 60.0f));
        manager->MoveRocket();
    }

    // A fresh copy of the stage, the time scale back to 1.
    void Reload(const StageCase& stage)
    {
        GameManager::Instance()->Restart();
        for (int i = 0; i < 120 && (Live(stage.name) != 1 || GameManager::Instance()->stageLoadInFlight());
             ++i)
            Step();
        engine::Time::SetTimeScale(1.0f);
        // The last throw's remains hang on the crosshair, outside the stage,
        // until their removal.
        Step(200);
        m_root = engine::GameObject::Find(stage.name);
        ASSERT_NE(m_root, nullptr);
    }

    // The normalised screen rectangle around every active mesh under the object.
    engine::Rect ScreenRect(engine::GameObject* object) const
    {
        std::vector<engine::MeshFilter*> meshes;
        object->GetComponentsInChildren(meshes);
        float xMin = 1e9f, yMin = 1e9f, xMax = -1e9f, yMax = -1e9f;
        for (engine::MeshFilter* filter : meshes)
        {
            if (!filter->gameObject()->activeInHierarchy() || !filter->sharedMesh())
                continue;
            const engine::Bounds box = filter->sharedMesh()->bounds();
            for (int corner = 0; corner < 8; ++corner)
            {
                const engine::Vector3 local(corner & 1 ? box.max().x : box.min().x,
                                            corner & 2 ? box.max().y : box.min().y,
                                            corner & 4 ? box.max().z : box.min().z);
                const engine::Vector2 point = Screen(filter->transform()->TransformPoint(local));
                xMin = std::min(xMin, point.x);
                xMax = std::max(xMax, point.x);
                yMin = std::min(yMin, point.y);
                yMax = std::max(yMax, point.y);
            }
        }
        return engine::Rect::MinMaxRect(xMin, yMin, xMax, yMax);
    }

    // What a tap at the world point would hit first.
    engine::GameObject* FirstHit(const engine::Vector3& world) const
    {
        const engine::Ray ray = m_camera->ScreenPointToRay(Pixels(world));
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, 1000.0f, engine::Physics::ALL_LAYERS))
            return nullptr;
        return hit.gameObject();
    }

    // How far the body's centre is above whatever lies under it (the ground,
    // a wall top, another piece).
    static float DropBelow(engine::Rigidbody* body)
    {
        std::vector<engine::RaycastHit> hits;
        const engine::Vector3 from = body->transform()->position();
        engine::Physics::RaycastAll(from, engine::Vector3::down(), hits, 100.0f, engine::Physics::ALL_LAYERS);
        float nearest = 100.0f;
        for (const engine::RaycastHit& hit : hits)
        {
            if (hit.gameObject() != body->gameObject() &&
                !hit.gameObject()->transform()->IsChildOf(body->transform()))
                nearest = std::min(nearest, hit.distance);
        }
        return nearest;
    }

    engine::GameObject* m_root = nullptr;
    engine::Camera* m_camera = nullptr;
};

TEST_P(StageContent, SoldiersAndPropsAreInViewAboveTheJoystickStrip)
{
    LoadStage(GetParam());
    const std::vector<Enemy*> enemies = InStage<Enemy>();
    const std::vector<ThrowableObject*> props = InStage<ThrowableObject>();
    ASSERT_FALSE(enemies.empty());
    ASSERT_FALSE(props.empty());
    for (Enemy* enemy : enemies)
    {
        const engine::Vector3 feet = enemy->transform()->position();
        const engine::Vector2 low = Screen(feet);
        const engine::Vector2 high = Screen(feet + engine::Vector3(0, SOLDIER_HEIGHT, 0));
        EXPECT_GT(low.y, STRIP_TOP + 0.03f) << enemy->gameObject()->name();
        EXPECT_LT(high.y, 0.95f) << enemy->gameObject()->name();
        EXPECT_GT(low.x, 0.05f) << enemy->gameObject()->name();
        EXPECT_LT(low.x, 0.95f) << enemy->gameObject()->name();
        // About 30 px tall at 720 px or more: a target, not a speck.
        EXPECT_GT(high.y - low.y, 0.04f) << enemy->gameObject()->name();
    }
    for (ThrowableObject* prop : props)
    {
        const engine::Vector3 centre = prop->transform()->position();
        const engine::Vector2 point = Screen(centre);
        // Its whole body, down to the ground, is above the strip.
        EXPECT_GT(Screen(centre - engine::Vector3(0, centre.y, 0)).y, STRIP_TOP)
            << prop->gameObject()->name();
        EXPECT_GT(point.x, 0.08f) << prop->gameObject()->name();
        EXPECT_LT(point.x, 0.92f) << prop->gameObject()->name();
    }
}

// A press on a prop reaches that prop, and an aim at a soldier's chest hits
// that soldier: nothing stands in front of either.
TEST_P(StageContent, NothingHidesAPropOrASoldiersChest)
{
    LoadStage(GetParam());
    // Names are unique in a stage (checked below), so they tell what was hit.
    auto firstHit = [this](const engine::Vector3& world) -> std::string {
        const engine::Ray ray = m_camera->ScreenPointToRay(Pixels(world));
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, 1000.0f, engine::Physics::ALL_LAYERS))
            return "nothing";
        return hit.gameObject()->name();
    };
    for (ThrowableObject* prop : InStage<ThrowableObject>())
    {
        EXPECT_EQ(firstHit(prop->transform()->position()), prop->gameObject()->name());
    }
    for (Enemy* enemy : InStage<Enemy>())
    {
        EXPECT_EQ(firstHit(Anchor(enemy)->position()), enemy->gameObject()->name());
    }
}

TEST_P(StageContent, NamesAreUniqueAndSquadsAndRotationPointIntoTheStage)
{
    const StageCase& stage = GetParam();
    LoadStage(stage);
    std::set<std::string> names;
    for (ThrowableObject* prop : InStage<ThrowableObject>())
    {
        const std::string& name = prop->gameObject()->name();
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_EQ(engine::GameObject::Find(name), prop->gameObject()) << name;
    }
    for (Enemy* enemy : InStage<Enemy>())
    {
        engine::Transform* anchor = Anchor(enemy);
        ASSERT_NE(anchor, m_root->transform()) << enemy->gameObject()->name() << " has no aim anchor";
        const std::string& name = anchor->gameObject()->name();
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_EQ(engine::GameObject::Find(name), anchor->gameObject()) << name;
        for (const engine::Ref<Enemy>& ref : enemy->adjacentEnemies())
        {
            EXPECT_TRUE(InStage(ref.Get())) << name << ": a neighbour outside the stage";
            EXPECT_NE(ref.Get(), enemy) << name;
        }
    }

    const std::vector<RocketManager*> managers = InStage<RocketManager>();
    if (stage.level == 0)
    {
        EXPECT_TRUE(managers.empty());
        EXPECT_TRUE(InStage<RocketEnemy>().empty());
        return;
    }
    ASSERT_EQ(managers.size(), 1u);
    RocketManager* manager = managers.front();
    EXPECT_TRUE(InStage(manager->rocket()));
    EXPECT_TRUE(InStage(manager->spline()));
    EXPECT_TRUE(InStage(manager->rocketPath()));
    ASSERT_GE(manager->rocketEnemies().size(), 2u);
    EXPECT_EQ(manager->rocketEnemies().size(), InStage<RocketEnemy>().size()); // every one takes turns
    for (const engine::Ref<RocketEnemy>& ref : manager->rocketEnemies())
    {
        ASSERT_TRUE(InStage(ref.Get()));
        EXPECT_TRUE(InStage(ref->targetTransform())) << ref->gameObject()->name();
        EXPECT_NE(ref->splineParent(), nullptr) << ref->gameObject()->name();
    }
}

TEST_P(StageContent, ThePropsClearTheStageWithSomeToSpare)
{
    LoadStage(GetParam());
    const std::vector<Enemy*> counted = Counted();
    EXPECT_GE(counted.size(), 4u);
    EXPECT_GE(InStage<ThrowableObject>().size(), static_cast<size_t>(GreedyStrikes(counted)) + 1);
    EXPECT_GE(InStage<IdleEnemy>().size(), 1u);
}

TEST_P(StageContent, EveryRocketSoldiersRocketReachesTheGiant)
{
    const StageCase& stage = GetParam();
    if (stage.level == 0)
        GTEST_SKIP() << "no rockets in the first level";
    LoadStage(stage);
    HubCounts hub;
    RocketManager* manager = InStage<RocketManager>().front();
    for (const engine::Ref<RocketEnemy>& ref : manager->rocketEnemies())
    {
        const int before = hub.rocketHits;
        hub.hitProps.clear();
        Launch(manager, ref.Get());
        for (int i = 0; i < 600 && manager->rocket()->gameObject()->activeSelf(); ++i)
            Step();
        EXPECT_EQ(hub.rocketHits, before + 1) << ref->gameObject()->name();
        EXPECT_FALSE(manager->rocket()->gameObject()->activeSelf());
        // Its flight sweeps through none of the props at rest.
        EXPECT_EQ(hub.hitProps, std::vector<std::string>{}) << ref->gameObject()->name();
    }
}

TEST_P(StageContent, AThrowFromTheFarthestPropReachesTheFarthestSoldier)
{
    LoadStage(GetParam());
    GameManager::Instance()->StartGame();
    Step();
    HubCounts hub;
    const engine::Vector3 giant(0, 8, 0);
    std::vector<Enemy*> counted = Counted();
    ASSERT_FALSE(counted.empty());
    Enemy* target = *std::max_element(counted.begin(), counted.end(), [&](Enemy* a, Enemy* b) {
        return engine::Vector3::Distance(giant, a->transform()->position()) <
               engine::Vector3::Distance(giant, b->transform()->position());
    });
    std::vector<ThrowableObject*> props = InStage<ThrowableObject>();
    ThrowableObject* prop = *std::max_element(props.begin(), props.end(), [&](auto* a, auto* b) {
        return engine::Vector3::Distance(target->transform()->position(), a->transform()->position()) <
               engine::Vector3::Distance(target->transform()->position(), b->transform()->position());
    });
    ASSERT_TRUE(Throw(prop, Anchor(target)->position(), hub)) << prop->gameObject()->name();
    Step(90);
    EXPECT_TRUE(target->IsDead()) << Anchor(target)->gameObject()->name() << " from "
                                  << prop->gameObject()->name();
}

// The pieces of an exploded prop and of the soldier it burst fly a few
// metres at most and lie still on the ground before they are removed.
TEST_P(StageContent, FragmentsStayWithinAFewMetresAndSettleBeforeTheyGo)
{
    LoadStage(GetParam());
    GameManager::Instance()->StartGame();
    Step();
    HubCounts hub;
    Enemy* target = nullptr;
    for (Enemy* enemy : Counted())
    {
        if (enemy->meshFracture() != nullptr &&
            (target == nullptr || enemy->transform()->position().z < target->transform()->position().z))
            target = enemy;
    }
    ASSERT_NE(target, nullptr) << "no soldier bursts";
    ThrowableObject* prop = InStage<ThrowableObject>().front();
    std::vector<engine::Ref<engine::Rigidbody>> pieces = prop->explodeParts();
    for (const engine::Ref<engine::Rigidbody>& piece : target->meshFracture()->fracturedPieces())
        pieces.push_back(piece);
    ASSERT_TRUE(Throw(prop, Anchor(target)->position(), hub)) << prop->gameObject()->name();
    for (int i = 0; i < 120 && !target->IsDead(); ++i)
        Step();
    ASSERT_TRUE(target->IsDead()) << Anchor(target)->gameObject()->name();

    struct Track
    {
        engine::Vector3 start;
        float farthest = 0.0f;
        float highest = 0.0f;
        engine::Vector3 last;
        float lastSpeed = 0.0f;
        float lastDrop = 0.0f;
    };
    std::vector<Track> tracks(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i)
        tracks[i].start = pieces[i]->transform()->position();
    // Until every piece is gone (the props' 3 s and the bursts' 4 s, stretched by slow motion).
    for (int frame = 0; frame < 600; ++frame)
    {
        bool any = false;
        for (size_t i = 0; i < pieces.size(); ++i)
        {
            engine::Rigidbody* piece = pieces[i].Get();
            if (piece == nullptr)
                continue;
            any = true;
            Track& track = tracks[i];
            track.last = piece->transform()->position();
            track.lastSpeed = piece->velocity().magnitude();
            track.lastDrop = DropBelow(piece);
            track.farthest = std::max(track.farthest, engine::Vector3::Distance(track.start, track.last));
            track.highest = std::max(track.highest, track.last.y - track.start.y);
        }
        if (!any)
            break;
        Step();
    }
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        EXPECT_FALSE(pieces[i]) << "piece " << i << " outlived its removal";
        EXPECT_LT(tracks[i].farthest, 6.0f) << "piece " << i;
        EXPECT_LT(tracks[i].highest, 2.5f) << "piece " << i;
        EXPECT_LT(tracks[i].lastDrop, 0.6f) << "piece " << i << " still in the air at y " << tracks[i].last.y;
        EXPECT_LT(tracks[i].lastSpeed, 0.5f) << "piece " << i << " still moving at y " << tracks[i].last.y;
    }
}

// Where on a soldier a player taps, in metres above his feet.
struct AimPoint
{
    const char* name;
    float height;
};
const AimPoint AIM_POINTS[] = {{"head", 1.72f}, {"chest", 1.3f}, {"knees", 0.5f}};

// A throw aimed at any visible part of a counted soldier, from the view in
// which the stage begins, strikes him: head, chest and knees, every soldier
// of every stage, each throw in a fresh stage.
TEST_P(StageContent, AThrowAimedAtHeadChestOrKneesStrikesThatSoldier)
{
    const StageCase& stage = GetParam();
    LoadStage(stage);
    const size_t soldiers = Counted().size();
    int throws = 0;
    for (size_t index = 0; index < soldiers; ++index)
    {
        for (const AimPoint& aim : AIM_POINTS)
        {
            Reload(stage);
            GameManager::Instance()->StartGame();
            Step();
            HubCounts hub;
            Enemy* target = Counted()[index];
            const std::string name = Anchor(target)->gameObject()->name() + " " + aim.name;
            const engine::Vector3 point = target->transform()->position() + engine::Vector3(0, aim.height, 0);
            // Only a tap that lands on him counts; cover in front hides what it hides.
            if (FirstHit(point) != target->gameObject())
                continue;
            ThrowableObject* prop = InStage<ThrowableObject>().front();
            ASSERT_TRUE(Throw(prop, point, hub)) << name;
            for (int i = 0; i < 150 && !prop->hasExploded(); ++i)
                Step();
            EXPECT_TRUE(target->IsDead()) << name << " from " << prop->gameObject()->name();
            ++throws;
        }
    }
    // Chest and head at least are in view for every soldier.
    EXPECT_GE(throws, static_cast<int>(2 * soldiers));
}

// The giant's hands at rest hide nothing the player needs: no soldier and
// no prop of the stage lies under them on screen. Screen rectangles come
// from every drawn mesh's own box through the camera the renderer draws with.
TEST_P(StageContent, TheHandsAtRestCoverNoSoldierAndNoProp)
{
    LoadStage(GetParam());
    GameManager::Instance()->StartGame();
    Step(60);
    std::vector<Grondal::Gameplay::Giant*> giants;
    for (const auto& scene : m_world.sceneManager().scenes())
    {
        for (engine::GameObject* root : scene->GetRootGameObjects())
            root->GetComponentsInChildren(giants);
    }
    ASSERT_EQ(giants.size(), 1u);
    std::vector<engine::Rect> hands;
    for (engine::Transform* hand : {giants.front()->rightHand(), giants.front()->leftHand()})
    {
        ASSERT_NE(hand, nullptr);
        const engine::Rect rect = ScreenRect(hand->gameObject());
        hands.push_back(rect);
    }
    auto check = [&](engine::GameObject* object, const std::string& name) {
        const engine::Rect rect = ScreenRect(object);
        for (const engine::Rect& hand : hands)
        {
            EXPECT_FALSE(hand.Overlaps(rect))
                << name << " under a hand: " << rect.xMin() << ".." << rect.xMax() << " x " << rect.yMin()
                << ".." << rect.yMax() << " against " << hand.xMin() << ".." << hand.xMax() << " x "
                << hand.yMin() << ".." << hand.yMax();
        }
    };
    for (Enemy* enemy : InStage<Enemy>())
        check(enemy->gameObject(), Anchor(enemy)->gameObject()->name());
    for (ThrowableObject* prop : InStage<ThrowableObject>())
        check(prop->gameObject(), prop->gameObject()->name());
}

// A phone held upright sees the whole stage: every soldier and prop is on
// screen in a 720 x 1280 window, as in landscape.
TEST_P(StageContent, APortraitWindowSeesTheWholeStage)
{
    ScreenSize portrait(720, 1280);
    LoadStage(GetParam());
    Step(2);
    auto onScreen = [this](engine::Component* component) {
        const engine::Vector2 point = Screen(component->transform()->position());
        EXPECT_GT(point.x, 0.02f) << component->gameObject()->name();
        EXPECT_LT(point.x, 0.98f) << component->gameObject()->name();
        EXPECT_GT(point.y, 0.0f) << component->gameObject()->name();
        EXPECT_LT(point.y, 1.0f) << component->gameObject()->name();
    };
    for (Enemy* enemy : InStage<Enemy>())
        onScreen(enemy);
    for (ThrowableObject* prop : InStage<ThrowableObject>())
        onScreen(prop);
}

// A prop aimed at a flying rocket, at any moment of the middle half of its
// flight (launch to the giant), brings it down: every rocket soldier's
// rocket, every stage.
TEST_P(StageContent, APropAimedAtTheRocketInTheMiddleOfItsFlightStrikesIt)
{
    const StageCase& stage = GetParam();
    if (stage.level == 0)
        GTEST_SKIP() << "no rockets in the first level";
    // The rockets are fired by hand here, one at a time.
    FlowData& flow = ConfigParams::Instance()->FlowData;
    struct Restore
    {
        FlowData& flow;
        bool rocketsWithStage;
        ~Restore() { flow.RocketsWithStage = rocketsWithStage; }
    } restore{flow, flow.RocketsWithStage};
    flow.RocketsWithStage = false;
    LoadStage(stage);
    const size_t shooters = InStage<RocketManager>().front()->rocketEnemies().size();
    for (size_t index = 0; index < shooters; ++index)
    {
        // The flight unanswered first, to time it.
        int flightFrames = 0;
        {
            Reload(stage);
            HubCounts hub;
            RocketManager* manager = InStage<RocketManager>().front();
            Launch(manager, manager->rocketEnemies()[index].Get());
            while (flightFrames < 600 && hub.rocketHits == 0)
            {
                Step();
                ++flightFrames;
            }
            ASSERT_EQ(hub.rocketHits, 1) << manager->rocketEnemies()[index]->gameObject()->name();
        }
        for (const float along : {0.25f, 0.4f, 0.5f, 0.6f, 0.75f})
        {
            Reload(stage);
            GameManager::Instance()->StartGame();
            Step();
            HubCounts hub;
            RocketManager* manager = InStage<RocketManager>().front();
            RocketEnemy* shooter = manager->rocketEnemies()[index].Get();
            const std::string name = shooter->gameObject()->name() + " at " + std::to_string(along);
            ThrowableObject* prop = InStage<ThrowableObject>().front();
            TapAt(Pixels(prop->transform()->position()));
            for (int i = 0; i < 180 && hub.ready == 0; ++i)
                Step();
            ASSERT_EQ(hub.ready, 1) << name;

            Launch(manager, shooter);
            Step(static_cast<int>(along * static_cast<float>(flightFrames)));
            TapAt(Pixels(manager->rocket()->transform()->position()));
            for (int i = 0; i < 300 && manager->rocket()->gameObject()->activeSelf(); ++i)
                Step();
            EXPECT_EQ(hub.hitTags, std::vector<std::string>{"Rocket"}) << name;
            EXPECT_EQ(hub.rocketHits, 0) << name;
        }
    }
}

// The drawn rocket path: hidden while no rocket is prepared (the start
// screen shows none), whole once a soldier shoulders his launcher, only the
// part ahead of the rocket while it flies, and hidden again once it is down.
TEST_P(StageContent, TheRocketPathShowsOnlyWhileARocketIsPreparedOrFlyingAndOnlyAheadOfIt)
{
    const StageCase& stage = GetParam();
    if (stage.level == 0)
        GTEST_SKIP() << "no rockets in the first level";
    LoadStage(stage);
    RocketManager* manager = InStage<RocketManager>().front();
    engine::LineRenderer* path = manager->rocketPath();
    engine::Spline* spline = manager->spline();
    EXPECT_FALSE(path->enabled());
    GameManager::Instance()->StartGame();
    Step(30);
    EXPECT_FALSE(path->enabled());

    RocketEnemy* shooter = manager->rocketEnemies().front().Get();
    shooter->PrepareRocket(spline, path->gameObject());
    GameplayEvents::SendStartRPGSequence();
    const float wholeLength = spline->Length();
    // The loop prepares its first shooter after RPGSequenceStartDelay.
    const float delay = ConfigParams::Instance()->GeneralData.RPGSequenceStartDelay;
    Step(static_cast<int>(delay * 60.0f) + 5);
    ASSERT_TRUE(path->enabled());
    EXPECT_LT(engine::Vector3::Distance(path->GetWorldPosition(0), spline->GetPointAtDistance(0.0f)), 0.05f);

    bool flew = false;
    for (int i = 0; i < 900 && !(flew && !manager->rocket()->gameObject()->activeSelf()); ++i)
    {
        Step();
        Grondal::Gameplay::Rocket* rocket = manager->rocket();
        if (!rocket->gameObject()->activeSelf() || rocket->splineController()->position() < 2.0f)
            continue;
        flew = true;
        ASSERT_TRUE(path->enabled());
        // Every drawn point lies at or beyond the rocket along the spline.
        const float at = rocket->splineController()->position();
        for (int p = 0; p < path->positionCount(); ++p)
        {
            const float distance = spline->NearestDistance(path->GetWorldPosition(p));
            EXPECT_GE(distance, at - 0.5f) << "point " << p << " behind the rocket";
            EXPECT_LE(distance, wholeLength + 0.01f);
        }
    }
    ASSERT_TRUE(flew);
    EXPECT_FALSE(path->enabled());

    // The next turn draws the whole path again, from its soldier's launcher.
    for (int i = 0; i < 900 && !path->enabled(); ++i)
        Step();
    ASSERT_TRUE(path->enabled());
    EXPECT_LT(engine::Vector3::Distance(path->GetWorldPosition(0), spline->GetPointAtDistance(0.0f)), 0.05f);
    EXPECT_LT(engine::Vector3::Distance(path->GetWorldPosition(path->positionCount() - 1),
                                        spline->GetPointAtDistance(wholeLength)),
              0.05f);
}

// FlowData.RocketsWithStage, as shipped: the attack starts by itself
// RPGSequenceStartDelay after the start, the loop's own first wait and the
// shot follow, and a restart ends it: the reloaded stage stays quiet behind
// the start screen.
TEST_P(StageContent, TheAttackStartsWithTheStageAndEndsWithIt)
{
    const StageCase& stage = GetParam();
    if (stage.level == 0)
        GTEST_SKIP() << "no rockets in the first level";
    ASSERT_TRUE(ConfigParams::Instance()->FlowData.RocketsWithStage);
    LoadStage(stage);
    GameManager::Instance()->StartGame();
    const GeneralData& general = ConfigParams::Instance()->GeneralData;
    // Start delay, the loop's start delay, the fire delay and the launch's 0.25 s.
    const float expected = 2.0f * general.RPGSequenceStartDelay + general.RPGFireDelay + 0.25f;
    RocketManager* manager = InStage<RocketManager>().front();
    int frames = 0;
    while (frames < 900 && !manager->rocket()->gameObject()->activeSelf())
    {
        Step();
        ++frames;
    }
    EXPECT_NEAR(static_cast<float>(frames) / 60.0f, expected, 0.1f);

    Reload(stage);
    manager = InStage<RocketManager>().front();
    Step(static_cast<int>(expected * 60.0f) + 120);
    EXPECT_FALSE(manager->rocket()->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Shipped, StageContent, ::testing::ValuesIn(STAGES),
                         [](const ::testing::TestParamInfo<StageCase>& info) {
                             std::string name = info.param.name;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

// The difficulty, with the giant surviving two rocket hits and falling to
// the third (GiantHealth 3): a player who throws about every 4 seconds,
// aiming at the chest of a soldier in view and at the rocket soldiers
// first, never shooting a rocket down, clears every stage; one who leaves
// the rocket soldiers standing takes a third hit in every level-3 stage.
constexpr int GIANT_HEALTH = 3;

struct PlayResult
{
    bool cleared = false;
    int rocketHits = 0;
};

class StageDifficulty : public StageContent
{
protected:
    PlayResult Play(const StageCase& stage, bool rocketSoldiersFirst, float seconds)
    {
        // The shipped health; a clear restarts the stage, so it shows as a RestartedGame.
        EXPECT_EQ(ConfigParams::Instance()->FlowData.GiantHealth, GIANT_HEALTH);
        ConfigParams::Instance()->FlowData.ShowResultScreens = false;
        LoadStage(stage);
        GameManager::Instance()->StartGame();
        Step();
        HubCounts hub;
        const size_t restarts = RestartsSoFar();
        PlayResult result;
        // Frames of real time: a throw's own waits count towards the 4 s.
        constexpr int THROW_EVERY = 4 * 60;
        const int start = engine::Time::frameCount();
        int nextThrow = start;
        for (int frame = start; frame < start + static_cast<int>(seconds * 60.0f);
             frame = engine::Time::frameCount())
        {
            if (RestartsSoFar() > restarts)
            {
                result.cleared = true;
                break;
            }
            if (hub.rocketHits >= GIANT_HEALTH)
                break;
            if (frame >= nextThrow)
            {
                if (ThrowAtNext(rocketSoldiersFirst, hub))
                    nextThrow = frame + THROW_EVERY;
                else
                    nextThrow = frame + 30;
                continue;
            }
            Step();
        }
        result.rocketHits = hub.rocketHits;
        return result;
    }

    size_t RestartsSoFar() const
    {
        return static_cast<size_t>(std::count(m_hub.lines().begin(), m_hub.lines().end(), "RestartedGame"));
    }

    // One throw: a prop in view, pressed and held, then a tap on the chosen
    // soldier's chest. False when nothing could be thrown.
    bool ThrowAtNext(bool rocketSoldiersFirst, HubCounts& hub)
    {
        Enemy* target = nullptr;
        for (const bool rockets : {rocketSoldiersFirst, !rocketSoldiersFirst})
        {
            if (rockets != rocketSoldiersFirst && !rocketSoldiersFirst)
                break; // rocket soldiers are left standing
            for (Enemy* enemy : Counted())
            {
                const bool isRocket = dynamic_cast<RocketEnemy*>(enemy) != nullptr;
                const engine::Vector3 chest = enemy->transform()->position() + engine::Vector3(0, 1.3f, 0);
                if (target == nullptr && !enemy->IsDead() && isRocket == rockets &&
                    FirstHit(chest) == enemy->gameObject())
                    target = enemy;
            }
        }
        if (target == nullptr)
            return false;
        ThrowableObject* prop = nullptr;
        for (ThrowableObject* candidate : InStage<ThrowableObject>())
        {
            if (prop == nullptr && !candidate->hasExploded() &&
                FirstHit(candidate->transform()->position()) == candidate->gameObject())
                prop = candidate;
        }
        if (prop == nullptr)
            return false;
        const int before = hub.ready;
        TapAt(Pixels(prop->transform()->position()));
        for (int i = 0; i < 240 && hub.ready == before; ++i)
            Step();
        if (hub.ready == before || target->IsDead())
            return hub.ready != before;
        TapAt(Pixels(target->transform()->position() + engine::Vector3(0, 1.3f, 0)));
        return true;
    }
};

TEST_P(StageDifficulty, APlayerWhoStrikesTheRocketSoldiersFirstClearsTheStage)
{
    const PlayResult result = Play(GetParam(), true, 90.0f);
    EXPECT_TRUE(result.cleared) << GetParam().name;
    EXPECT_LT(result.rocketHits, GIANT_HEALTH) << GetParam().name;
}

TEST_P(StageDifficulty, APlayerWhoLeavesTheRocketSoldiersStandingFallsInTheLastLevel)
{
    const StageCase& stage = GetParam();
    if (stage.level < 2)
        GTEST_SKIP() << "the last level's stages";
    const PlayResult result = Play(stage, false, 90.0f);
    EXPECT_FALSE(result.cleared) << stage.name;
    EXPECT_GE(result.rocketHits, GIANT_HEALTH) << stage.name;
}

INSTANTIATE_TEST_SUITE_P(Shipped, StageDifficulty, ::testing::ValuesIn(STAGES),
                         [](const ::testing::TestParamInfo<StageCase>& info) {
                             std::string name = info.param.name;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

// Each level asks more of the player than the one before: more counted
// soldiers to clear and more rocket soldiers taking turns. One game visits
// every stage: progress moved on and a restart reloads the current stage.
class StageTour : public StageContent
{
};

TEST_F(StageTour, DifficultyRisesFromLevelToLevel)
{
    struct Totals
    {
        size_t counted = 0;
        size_t rockets = 0;
    };
    Totals levels[3];
    LoadStage(STAGES[0]);
    for (const StageCase& stage : STAGES)
    {
        Progress()->OverrideLevel(stage.level);
        Progress()->OverrideStage(stage.stage);
        GameManager::Instance()->Restart();
        Step(5);
        m_root = engine::GameObject::Find(stage.name);
        ASSERT_NE(m_root, nullptr) << stage.name;
        levels[stage.level].counted += Counted().size();
        levels[stage.level].rockets += InStage<RocketEnemy>().size();
    }
    for (int level = 1; level < 3; ++level)
    {
        EXPECT_GT(levels[level].counted, levels[level - 1].counted) << level;
        EXPECT_GE(levels[level].rockets, levels[level - 1].rockets) << level;
    }
    EXPECT_GT(levels[2].rockets, levels[1].rockets);
}

// What the binary's trace cannot show of the first stage's loop: the yaw
// step of the joystick, the prop leaving the hand on the throw's release
// event, and the struck soldier's squad dying with it.
class FirstStageLoop : public StageContent
{
};

TEST_F(FirstStageLoop, DragYawsOneStepThenTheReleasedPropKillsTheSquad)
{
    // Stepped turning, as the template turns without TurnSpeed.
    InputData& tuning = ConfigParams::Instance()->InputData;
    struct Restore
    {
        InputData& tuning;
        float turnSpeed;
        ~Restore() { tuning.TurnSpeed = turnSpeed; }
    } restore{tuning, tuning.TurnSpeed};
    tuning.TurnSpeed = 0.0f;
    LoadStage(STAGES[0]);
    GameManager::Instance()->StartGame();
    Step();
    HubCounts hub;
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());

    engine::InputEvent drag;
    drag.type = engine::InputEvent::Type::POINTER_DOWN;
    drag.position = {0.5f * width, 0.12f * height};
    m_world.input().Inject(drag);
    Step();
    drag.type = engine::InputEvent::Type::POINTER_MOVE;
    for (int i = 1; i <= 10; ++i)
    {
        drag.position.x = (0.5f + 0.03f * static_cast<float>(i)) * width;
        m_world.input().Inject(drag);
        Step();
    }
    drag.type = engine::InputEvent::Type::POINTER_UP;
    m_world.input().Inject(drag);
    Step(30);
    InputManager* input = engine::GameObject::Find("InputManager")->GetComponent<InputManager>();
    ASSERT_NE(input, nullptr);
    const float step = ConfigParams::Instance()->InputData.InputOffset.x;
    EXPECT_NEAR(input->pivot()->localEulerAngles().y, step, 0.01f);
    EXPECT_NEAR(input->handPivot()->localEulerAngles().y, step, 0.01f);

    auto soldier = [](const char* anchor) {
        return engine::GameObject::Find(anchor)
            ->transform()
            ->GetChild(0)
            ->gameObject()
            ->GetComponent<Enemy>();
    };
    ThrowableObject* crate = engine::GameObject::Find("Crate1")->GetComponent<ThrowableObject>();
    ASSERT_TRUE(Throw(crate, engine::GameObject::Find("AlphaA")->transform()->position(), hub));
    engine::Rigidbody* body = crate->GetComponent<engine::Rigidbody>();
    // Held until the release event, 0.15 s into the throw animation.
    Step(6);
    EXPECT_TRUE(body->isKinematic());
    int frames = 0;
    while (body->isKinematic() && frames++ < 30)
        Step();
    EXPECT_FALSE(body->isKinematic());
    EXPECT_EQ(crate->transform()->parent()->gameObject()->name(), "CrossHair");
    Step(40);
    EXPECT_TRUE(crate->hasExploded());
    EXPECT_TRUE(soldier("AlphaA")->IsDead());
    EXPECT_TRUE(soldier("AlphaB")->IsDead());
    EXPECT_TRUE(soldier("AlphaC")->IsDead());
    EXPECT_FALSE(soldier("BravoA")->IsDead());
    EXPECT_FALSE(soldier("Lookout")->IsDead());
}

} // namespace
