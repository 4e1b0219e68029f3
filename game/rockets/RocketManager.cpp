/*
 * Runs the rocket attack as a routine that repeats while soldiers remain: pick the next one,
 * prepare, fire, slow the game down, restore it, pause. The launch comes back in through
 * MoveRocket, which the soldier calls after its own delay. A flight ends in ResetSpline, whether
 * through the spline's end, a block, a thrown prop, the giant or the stage ending. Loop, event
 * handlers and LateUpdate share one rocket, spline and drawn path, so IsFlying is asked before a
 * soldier's turn or death redraws or hides the path.
 */
#include "game/rockets/RocketManager.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/splines/Spline.h"
#include "engine/splines/SplineController.h"
#include "game/ConfigParams.h"
#include "game/GameplayEvents.h"
#include "game/rockets/Rocket.h"
#include "game/rockets/RocketEnemy.h"

#include <algorithm>

namespace Grondal::Gameplay {

namespace {
constexpr const char* ROCKET_TAG = "Rocket";
} // namespace

RocketManager::RocketManager() = default;

RocketManager::~RocketManager() = default;

void RocketManager::Init()
{
    m_configParams = ConfigParams::Instance();
    m_rocketEnemyIndex = 0;
    // An empty rotation has no first soldier.
    m_currentRocketEnemy = m_rocketEnemies.empty() ? nullptr : m_rocketEnemies.front().Get();
    ShowPath(false);
}

void RocketManager::OnEnable()
{
    m_subs.Add(GameplayEvents::ObjectSelected, this, &RocketManager::OnObjectSelected);
    m_subs.Add(GameplayEvents::StartRPGSequence, this, &RocketManager::StartRpgSequence);
    m_subs.Add(GameplayEvents::BlockRocket, this, &RocketManager::OnBlockRocket);
    m_subs.Add(GameplayEvents::RocketEnemyDead, this, &RocketManager::OnRocketEnemyDead);
    m_subs.Add(GameplayEvents::RocketHitGiant, this, &RocketManager::OnRocketHitGiant);
    m_subs.Add(GameplayEvents::ThrowObjectHitTarget, this, &RocketManager::OnThrowObjectHitTarget);
    m_subs.Add(GameplayEvents::GameStarted, this, &RocketManager::OnGameStarted);
    m_subs.Add(GameplayEvents::RestartedGame, this, &RocketManager::OnStageEnded);
    m_subs.Add(GameplayEvents::GameOver, this, &RocketManager::OnStageEnded);
}

void RocketManager::OnDisable()
{
    m_subs.Clear();
}

void RocketManager::StartRpgSequence()
{
    // AttackLoop reads m_configParams without checking it, so a loop must be started through here.
    if (!m_configParams)
    {
        engine::Log::Error("RocketManager: no ConfigParams asset, the rocket attack cannot run", this);
        return;
    }
    StartRoutine(AttackLoop());
}

bool RocketManager::RocketsWithStage() const
{
    // A missing ConfigParams counts as false, which lets OnGameStarted read the config after this
    // check.
    return m_configParams && m_configParams->FlowData.RocketsWithStage;
}

void RocketManager::OnGameStarted()
{
    if (!RocketsWithStage() || m_rocketEnemies.empty())
        return;
    // AttackLoop waits the same delay again before its first soldier prepares: a delay of 2 puts
    // that 4 scaled seconds after GameStarted.
    StartRoutine(StartAfter(m_configParams->GeneralData.RPGSequenceStartDelay));
}

engine::Routine RocketManager::StartAfter(float seconds)
{
    co_await engine::Wait::Seconds(seconds);
    StartRpgSequence();
}

void RocketManager::OnStageEnded()
{
    if (!RocketsWithStage())
        return;
    // This also cancels a StartAfter that is still waiting, so no loop begins after the stage has
    // ended.
    StopAllRoutines();
    ResetSpline();
    // A loop stopped inside its slow motion must not leave the game slowed.
    if (m_isSlowingTime)
    {
        m_isSlowingTime = false;
        GameplayEvents::SendSlowMoStop();
    }
}

engine::Routine RocketManager::AttackLoop()
{
    for (;;)
    {
        // The size is read anew each turn because the list can change during the waits; an empty
        // list ends the loop.
        const int32_t count = static_cast<int32_t>(m_rocketEnemies.size());
        if (count == 0)
            co_return;
        // The index moves on before the turn is played, so after Init three soldiers go in the
        // order 1, 2, 0. An index left at or past the end by a removal fails the comparison and
        // wraps to 0.
        if (m_rocketEnemyIndex < count - 1)
            ++m_rocketEnemyIndex;
        else
            m_rocketEnemyIndex = 0;
        m_currentRocketEnemy = m_rocketEnemies[static_cast<size_t>(m_rocketEnemyIndex)].Get();

        co_await engine::Wait::Seconds(m_configParams->GeneralData.RPGSequenceStartDelay);
        // A soldier destroyed with its stage counts as dead.
        if (RocketEnemy* enemy = m_currentRocketEnemy.Get(); enemy != nullptr && !enemy->IsDead())
        {
            engine::LineRenderer* path = m_rocketPath.Get();
            enemy->PrepareRocket(m_spline.Get(), path != nullptr ? path->gameObject() : nullptr);
            // The whole path again, from this soldier's launcher.
            if (!IsFlying())
                DrawPathFrom(0.0f);
            ShowPath(true);
        }

        co_await engine::Wait::Seconds(m_configParams->GeneralData.RPGFireDelay);
        // The soldier may have died or been destroyed during the wait, so it is looked up and
        // checked again. A rocket still in the air keeps its path.
        if (RocketEnemy* enemy = m_currentRocketEnemy.Get(); enemy != nullptr && !enemy->IsDead())
            enemy->FireRPG();
        else if (!IsFlying())
            ShowPath(false); // its soldier fell before the shot

        co_await engine::Wait::Seconds(m_configParams->SlowMoData.StartDelay);
        GameplayEvents::SendSlowMoStart(m_configParams->SlowMoData.SlowTimeScale);
        m_isSlowingTime = true;
        // This wait is in scaled time too: with the game at 0.5, a StopDelay of 1 lasts 2 real
        // seconds.
        co_await engine::Wait::Seconds(m_configParams->SlowMoData.StopDelay);
        m_isSlowingTime = false;
        GameplayEvents::SendSlowMoStop();
        co_await engine::Wait::Seconds(m_configParams->GeneralData.RocketEventInterval);
    }
}

void RocketManager::LateUpdate()
{
    Rocket* flying = m_rocket.Get();
    engine::LineRenderer* path = m_rocketPath.Get();
    if (flying == nullptr || path == nullptr || !path->enabled() ||
        !flying->gameObject()->activeInHierarchy())
        return;
    const engine::SplineController* controller = flying->splineController();
    // The controller receives the spline in Rocket::Move. Until it holds this one, its position
    // says nothing about the path, and the drawn points stay as they are.
    if (controller != nullptr && controller->spline() == m_spline.Get())
        DrawPathFrom(controller->position());
}

void RocketManager::DrawPathFrom(float distance)
{
    engine::LineRenderer* path = m_rocketPath.Get();
    engine::Spline* spline = m_spline.Get();
    if (path == nullptr || spline == nullptr)
        return;
    // Evenly spaced points from `distance` to the end, in the path's own space.
    constexpr int POINTS = 24;
    const float length = spline->Length();
    // A distance past the end is held at the length, which collapses all the points onto the
    // spline's end.
    const float from = std::clamp(distance, 0.0f, length);
    engine::Transform* space = path->transform();
    m_pathAhead.resize(POINTS);
    for (int i = 0; i < POINTS; ++i)
    {
        // Dividing by POINTS - 1 puts the last point exactly on the end. For a length of 46,
        // starting at 0 spaces the points 2 apart; starting at 23 spaces them 1 apart.
        const float along = from + (length - from) * static_cast<float>(i) / static_cast<float>(POINTS - 1);
        const engine::Vector3 world = spline->GetPointAtDistance(along);
        m_pathAhead[static_cast<size_t>(i)] =
            path->useWorldSpace() ? world : space->InverseTransformPoint(world);
    }
    path->SetPositions(m_pathAhead);
}

bool RocketManager::IsFlying() const
{
    const Rocket* flying = m_rocket.Get();
    // Being active is what marks a flight: SetData activates the rocket and ResetSpline
    // deactivates it.
    return flying != nullptr && flying->gameObject()->activeSelf();
}

void RocketManager::ShowPath(bool show)
{
    if (engine::LineRenderer* path = m_rocketPath.Get())
        path->SetEnabled(show);
}

void RocketManager::OnBlockRocket()
{
    ResetSpline();
}

void RocketManager::OnRocketEnemyDead(RocketEnemy* enemy)
{
    // The index stays: the next turn goes on from it, wrapping when it is at
    // or past the new end.
    auto it = std::find_if(m_rocketEnemies.begin(), m_rocketEnemies.end(),
                           [enemy](const engine::Ref<RocketEnemy>& ref) { return ref.Unchecked() == enemy; });
    // With A, B, C and the index at 1, losing B leaves A, C; 1 is now the last index, so the next
    // turn wraps to A.
    if (it != m_rocketEnemies.end())
        m_rocketEnemies.erase(it);
    // Old loops must stop before the new one starts, or two would run side by side. A rocket
    // already flying goes on without them and keeps its path.
    StopAllRoutines();
    if (!IsFlying())
        ShowPath(false);
    // If that was the last soldier, the new loop finds the list empty and ends at once.
    StartRpgSequence();
}

void RocketManager::OnRocketHitGiant()
{
    Rocket* flying = m_rocket.Get();
    if (engine::ParticleSystem* vfx = m_rocketExplodeVFX.Get(); vfx != nullptr && flying != nullptr)
    {
        // World position: the effect and the rocket need not share a parent.
        vfx->transform()->SetPosition(flying->transform()->position());
        vfx->Play();
    }
    // This has to follow the effect's placement, since it sends the rocket back to the spline's
    // start.
    ResetSpline();
    GameplayEvents::SendExplode();
}

void RocketManager::OnThrowObjectHitTarget(ThrowableObject* throwableObject, std::string objectType)
{
    if (objectType == ROCKET_TAG)
        ResetSpline();
}

void RocketManager::ResetSpline()
{
    Rocket* target = m_rocket.Get();
    if (target == nullptr)
        return;
    // Also runs when nothing is flying, for example at a stage end; the path of a soldier still
    // preparing is then hidden until MoveRocket shows it again.
    target->ResetProgress();
    target->gameObject()->SetActive(false);
    ShowPath(false);
}

void RocketManager::MoveRocket()
{
    Rocket* target = m_rocket.Get();
    if (target == nullptr)
        return;
    // Without a config the speed is 0: the rocket appears but stays at the start of the spline.
    const float speed = m_configParams ? m_configParams->RocketData.Speed : 0.0f;
    const float slowMoSpeed = m_configParams ? m_configParams->RocketData.SlowMoSpeed : 0.0f;
    target->SetData(m_spline.Get(), this, speed, slowMoSpeed);
    target->gameObject()->SetActive(true);
    target->Move();
    ShowPath(true);
}

Rocket* RocketManager::rocket() const
{
    return m_rocket.Get();
}

engine::Spline* RocketManager::spline() const
{
    return m_spline.Get();
}

engine::LineRenderer* RocketManager::rocketPath() const
{
    return m_rocketPath.Get();
}

engine::ParticleSystem* RocketManager::rocketExplodeVFX() const
{
    return m_rocketExplodeVFX.Get();
}

RocketEnemy* RocketManager::currentRocketEnemy() const
{
    return m_currentRocketEnemy.Get();
}

void RocketManager::Reflect(engine::TypeBuilder<RocketManager>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_rocket", &RocketManager::m_rocket);
    type.Field("m_spline", &RocketManager::m_spline);
    type.Field("m_rocketPath", &RocketManager::m_rocketPath);
    // The order of this list is the order of the soldiers' turns.
    type.Field("m_rocketEnemies", &RocketManager::m_rocketEnemies);
    type.Field("m_rocketExplodeVFX", &RocketManager::m_rocketExplodeVFX);
}

} // namespace Grondal::Gameplay

ENGINE_REGISTER_COMPONENT(Grondal::Gameplay::RocketManager);
