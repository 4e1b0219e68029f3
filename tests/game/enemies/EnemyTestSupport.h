/*
 * Builds soldiers from code inside a private engine world and exposes what the tests assert on:
 * animator state, body material, the manager's list and the hub's events. A test makes its
 * soldiers, steps the world in frames of FRAME seconds, then reads the outcome through the
 * helpers. The tuning is shared: the fixture keeps the same pointer that it hands to ConfigParams,
 * so a change through m_config reaches the game code. TearDown clears that instance before the
 * world and the probe are destroyed.
 */
#pragma once

// Small worlds of soldiers built in code: the fixture's soldier controller,
// a box collider, the animator helper, and recorders for the hub traffic the
// soldiers cause (restarts, slow motion).

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/ContentDatabase.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/ConfigParams.h"
#include "game/GameplayEvents.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyManager.h"
#include "template/common/AnimatorHelper.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace enemytest {

constexpr float FRAME = 1.0f / 60.0f;

inline std::string FixtureDir()
{
    return std::string(GRONDAL_FIXTURES_DIR) + "/enemies";
}

// RestartedGame (each GameManager::Restart raises it once) and slow motion.
class HubProbe
{
public:
    // The hub's events are static and outlive a test, so the subscriptions must last exactly as
    // long as this object.
    HubProbe()
    {
        GameplayEvents::RestartedGame.Subscribe(this, &HubProbe::OnRestarted);
        GameplayEvents::SlowMoStart.Add(this, &HubProbe::OnSlowMoStart);
        GameplayEvents::SlowMoStop.Add(this, &HubProbe::OnSlowMoStop);
    }
    ~HubProbe()
    {
        GameplayEvents::RestartedGame.Unsubscribe(this, &HubProbe::OnRestarted);
        GameplayEvents::SlowMoStart.Remove(this, &HubProbe::OnSlowMoStart);
        GameplayEvents::SlowMoStop.Remove(this, &HubProbe::OnSlowMoStop);
    }
    // Handlers are registered with this object's address, so a copy would carry the counts but
    // receive no events.
    HubProbe(const HubProbe&) = delete;
    HubProbe& operator=(const HubProbe&) = delete;

    int restarts = 0;
    std::vector<float> slowMoStarts;
    int slowMoStops = 0;
    // Runs inside each restart, to look at the world at that moment.
    std::function<void()> onRestart;

private:
    void OnRestarted()
    {
        ++restarts;
        // Empty unless a test sets it. The count has already gone up, so the callback sees the
        // present restart included.
        if (onRestart)
            onRestart();
    }
    void OnSlowMoStart(float timeScale) { slowMoStarts.push_back(timeScale); }
    void OnSlowMoStop() { ++slowMoStops; }
};

class EnemyWorldTest : public ::testing::Test
{
protected:
    // Mounted before a test body runs, because MakeSoldier loads its animator controller by path
    // from this content.
    EnemyWorldTest() { engine::ContentDatabase::Mount(m_world, FixtureDir()); }

    void SetUp() override
    {
        m_config = std::make_shared<ConfigParams>();
        // With no cross-fade a test can read the new state's name right after the call that plays
        // it.
        m_config->EnemyData.AnimCrossFadeDuration = 0.0f;
        // In 60 Hz frames the start delay is 6 frames and the stop delay 30; the slow-motion tests
        // count on both.
        m_config->SlowMoData.ExplosionStartDelay = 0.1f;
        m_config->SlowMoData.ExplosionStopDelay = 0.5f;
        m_config->SlowMoData.ExplosionSlowTimeScale = 0.25f;
        m_config->EnvironmentData.ExplosionForce = 5.0f;
        m_config->EnvironmentData.ExplosionRadius = 4.0f;
        m_config->EnvironmentData.DestroyDelay = 1.0f;
        m_config->EnvironmentData.UpwardModifier = 1.0f;
        ConfigParams::SetInstance(m_config);
    }
    void TearDown() override { ConfigParams::SetInstance(nullptr); }

    // A soldier with the fixture controller (or `controller`), a collider and
    // a visible body whose renderer the death recolours.
    template <typename T = Grondal::Gameplay::Enemy>
    T* MakeSoldier(const std::string& name, const engine::Vector3& position = {},
                   const std::string& controller = "Animators/Soldier",
                   std::function<void(T*)> configure = {})
    {
        // The animator, helper, collider and renderer are in place before the enemy component is
        // added, so code that runs on its creation can find them. `configure` runs after that but
        // before the next world step, in time for settings that the first frame uses.
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetTag("Enemy");
        go->transform()->SetPosition(position);
        auto* animator = go->AddComponent<engine::Animator>();
        animator->SetController(engine::Resources::Load<engine::AnimatorController>(controller));
        go->AddComponent<VQGameplay::AnimatorHelper>();
        auto* box = go->AddComponent<engine::BoxCollider>();
        // Centre 1 and height 2 make the box span y 0 to 2, so the object's origin is at the
        // soldier's feet.
        box->SetCenter({0.0f, 1.0f, 0.0f});
        box->SetSize({0.6f, 2.0f, 0.4f});
        engine::GameObject* body = engine::GameObject::Create("Body", go->transform());
        body->AddComponent<engine::MeshFilter>()->SetPrimitive(engine::PrimitiveType::CUBE);
        auto* renderer = body->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(m_uniform);
        T* enemy = go->AddComponent<T>();
        enemy->SetRenderer(renderer);
        enemy->SetDeathMaterial(m_dead);
        // Calling an empty std::function would throw, and most soldiers are made without one.
        if (configure)
            configure(enemy);
        return enemy;
    }

    // Needs an Animator on the soldier; there is no null check, and MakeSoldier provides one.
    static std::string StateOf(const Grondal::Gameplay::Enemy* enemy)
    {
        return enemy->GetComponent<engine::Animator>()->currentStateName();
    }
    // Gives the address of the shared material, so comparing it with m_dead.get() tests for the
    // same object and not for equal contents.
    static const engine::Material* MaterialOf(const Grondal::Gameplay::Enemy* enemy)
    {
        return enemy->renderer()->sharedMaterial().get();
    }

    Grondal::Gameplay::EnemyManager* Registry() { return Grondal::Gameplay::EnemyManager::Instance(); }
    // Soldiers register on their first frame, so this is 0 until the world has been stepped after
    // MakeSoldier.
    size_t Counted() { return Registry()->Enemies().size(); }

    // Seconds of game time, at the current time scale.
    void Play(float seconds) { m_world.StepFrames(static_cast<int>(seconds / FRAME + 0.5f), FRAME); }

    // Declared first and so destroyed last: the probe has already unsubscribed when the world
    // takes its objects down.
    engine::World m_world;
    std::shared_ptr<ConfigParams> m_config;
    std::shared_ptr<engine::Material> m_uniform = std::make_shared<engine::Material>("Uniform");
    std::shared_ptr<engine::Material> m_dead = std::make_shared<engine::Material>("Dead");
    HubProbe m_hub;
};

} // namespace enemytest
