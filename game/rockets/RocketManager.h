#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscriptions.h"
#include "engine/math/Vector3.h"
#include "services/MonoSingleton.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ConfigParams;

namespace engine {
class GameObject;
class LineRenderer;
class ParticleSystem;
class Routine;
class Spline;
} // namespace engine

namespace Grondal::Gameplay {

class Rocket;
class RocketEnemy;
class ThrowableObject;

// Runs the rocket attack: rocket soldiers take turns, in list order, to
// prepare and fire the stage's one rocket along the one spline, and the game
// slows down while it flies. Lives in the stage scene on a child object, so
// each stage load brings its own manager.
//
// The loop starts on StartRPGSequence (each raise starts one more loop) or
// when a rocket soldier dies from a direct hit (the soldier leaves the
// rotation and the loop starts over). With FlowData.RocketsWithStage it also
// starts GeneralData.RPGSequenceStartDelay after GameStarted and stops when
// the stage restarts or is lost. All its waits are scaled time.
class RocketManager : public MonoSingleton<RocketManager>
{
public:
    RocketManager();
    ~RocketManager() override;

    void OnEnable() override;
    // Trims the drawn path to the part ahead of the flying rocket.
    void LateUpdate() override;
    void OnDisable() override;

    // Starts one more attack loop; loops already running go on.
    void StartRpgSequence();
    void OnBlockRocket();
    // Drops the soldier from the rotation, stops every loop and starts one anew.
    void OnRocketEnemyDead(RocketEnemy* enemy);
    // Explosion where the rocket is, rocket put away, camera shake.
    void OnRocketHitGiant();
    // A prop struck something; only the tag "Rocket" puts the rocket away.
    void OnThrowObjectHitTarget(ThrowableObject* throwableObject, std::string objectType);
    void OnObjectSelected(ThrowableObject* throwableObject) {}
    // The stage's own start of the attack (FlowData.RocketsWithStage).
    void OnGameStarted();
    // The stage ends: its attack too (FlowData.RocketsWithStage).
    void OnStageEnded();

    // Puts the rocket away: back to the spline start, inactive.
    void ResetSpline();
    // Launches the rocket along the spline at the tuned speed.
    void MoveRocket();

    Rocket* rocket() const;
    engine::Spline* spline() const;
    engine::LineRenderer* rocketPath() const;
    engine::ParticleSystem* rocketExplodeVFX() const;
    const std::vector<engine::Ref<RocketEnemy>>& rocketEnemies() const { return m_rocketEnemies; }
    void SetRocketEnemies(std::vector<engine::Ref<RocketEnemy>> enemies)
    {
        m_rocketEnemies = std::move(enemies);
    }
    RocketEnemy* currentRocketEnemy() const;
    int32_t rocketEnemyIndex() const { return m_rocketEnemyIndex; }

    static void Reflect(engine::TypeBuilder<RocketManager>& type);

protected:
    void Init() override;

private:
    engine::Routine AttackLoop();
    engine::Routine StartAfter(float seconds);
    bool RocketsWithStage() const;
    // The path is drawn only while a rocket is prepared or flying.
    void ShowPath(bool show);
    // Draws the path from this distance along the spline to its end.
    void DrawPathFrom(float distance);
    bool IsFlying() const;

    engine::Ref<Rocket> m_rocket;
    engine::Ref<engine::Spline> m_spline;
    engine::Ref<engine::LineRenderer> m_rocketPath;
    std::vector<engine::Ref<RocketEnemy>> m_rocketEnemies;
    engine::Ref<engine::ParticleSystem> m_rocketExplodeVFX;

    engine::Ref<RocketEnemy> m_currentRocketEnemy;
    int32_t m_rocketEnemyIndex = 0;
    std::shared_ptr<ConfigParams> m_configParams;
    // The path's points while a rocket flies, kept to spare a per-frame allocation.
    std::vector<engine::Vector3> m_pathAhead;
    // Between a loop's SlowMoStart and its SlowMoStop.
    bool m_isSlowingTime = false;
    engine::Subscriptions m_subs;
};

} // namespace Grondal::Gameplay
