#pragma once

// The shipped stages loaded behind the main scene through the game flow, one
// per test, with what the stage tests share: the stage table, what the hub
// said, and the helpers that find, press and aim at the stage's objects.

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

namespace stagetest {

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
inline void PrintTo(const StageCase& stage, std::ostream* out)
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

// Test names carry the stage's name without its dash.
inline std::string StageTestName(const ::testing::TestParamInfo<StageCase>& info)
{
    std::string name = info.param.name;
    name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
    return name;
}

} // namespace stagetest
