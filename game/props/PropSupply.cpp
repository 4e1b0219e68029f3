/*
 * Watches explosions during play and starts a delayed loss when no props remain but enemies do.
 * OnExplode makes the first check and LoseAfter repeats it after the wait; m_inPlay, shared by
 * both, is cleared when the stage ends.
 */
#include "game/props/PropSupply.h"

#include "engine/content/TypeRegistry.h"
#include "engine/routines/RoutineScheduler.h"
#include "game/ConfigParams.h"
#include "game/GameplayEvents.h"
#include "game/enemies/EnemyManager.h"
#include "game/flow/GameManager.h"
#include "game/props/ThrowableObject.h"

namespace Grondal::Gameplay {

void PropSupply::Awake()
{
    m_configParams = ConfigParams::Instance();
}

void PropSupply::OnEnable()
{
    m_subs.Add(GameplayEvents::GameStarted, this, &PropSupply::OnGameStarted);
    m_subs.Add(GameplayEvents::Explode, this, &PropSupply::OnExplode);
    m_subs.Add(GameplayEvents::RestartedGame, this, &PropSupply::OnStageEnded);
    m_subs.Add(GameplayEvents::GameOver, this, &PropSupply::OnStageEnded);
}

void PropSupply::OnDisable()
{
    m_subs.Clear();
}

void PropSupply::OnGameStarted()
{
    m_inPlay = true;
}

void PropSupply::OnExplode()
{
    // A prop leaves the count before it sends Explode, so the last one is already missing here.
    if (m_inPlay && m_configParams && m_configParams->FlowData.LoseWhenOutOfProps && OutOfProps())
        StartRoutine(LoseAfter(GAME_OVER_DELAY));
}

void PropSupply::OnStageEnded()
{
    m_inPlay = false;
    // A loss still waiting must not carry over into the next stage.
    StopAllRoutines();
}

engine::Routine PropSupply::LoseAfter(float seconds)
{
    co_await engine::Wait::Seconds(seconds);
    // The last strike may have cleared the stage meanwhile.
    if (!m_inPlay || !OutOfProps() || !GameManager::Exist())
        co_return;
    // Cleared before the call, so another waiting routine gives up instead of ending the game
    // twice.
    m_inPlay = false;
    GameManager::Instance()->GameOver();
}

bool PropSupply::OutOfProps() const
{
    // Without an enemy manager the answer is no.
    return ThrowableObject::InPlayCount() == 0 && EnemyManager::Exist() &&
           !EnemyManager::Instance()->Enemies().empty();
}

void PropSupply::Reflect(engine::TypeBuilder<PropSupply>& type)
{
    type.Base<engine::Behaviour>();
}

} // namespace Grondal::Gameplay

ENGINE_REGISTER_COMPONENT(Grondal::Gameplay::PropSupply);
