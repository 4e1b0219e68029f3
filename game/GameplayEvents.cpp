/*
 * Turns each Send call into one raise of a static slot, passing the arguments on unchanged. No
 * function here checks, queues or remembers anything, so the order of the combat steps is kept by
 * the senders and receivers. Slots declared as events go out through Raise and slots declared as
 * delegates through Invoke, so changing a slot's type in the class means changing its call here.
 */
#include "game/GameplayEvents.h"

void GameplayEvents::SendCameraIdle()
{
    CameraIdle.Raise();
}
void GameplayEvents::SendCameraMove()
{
    CameraMove.Raise();
}
void GameplayEvents::SendObjectSelected(Grondal::Gameplay::ThrowableObject* throwableObject)
{
    ObjectSelected.Invoke(throwableObject);
}
void GameplayEvents::SendReadyToThrow()
{
    ReadyToThrow.Raise();
}
void GameplayEvents::SendThrowObject(engine::Transform* obj)
{
    // CrossHair sends this from inside its TargetObtained callback, so the whole ThrowObject raise
    // finishes before the remaining TargetObtained callbacks run.
    ThrowObject.Invoke(obj);
}
void GameplayEvents::SendThrowObjectHitTarget(Grondal::Gameplay::ThrowableObject* throwableObject,
                                              const std::string& objectType)
{
    ThrowObjectHitTarget.Invoke(throwableObject, objectType);
}
void GameplayEvents::SendRocketHitGiant()
{
    RocketHitGiant.Invoke();
}
void GameplayEvents::SendStartRPGSequence()
{
    StartRPGSequence.Invoke();
}
void GameplayEvents::SendPrepareRPG()
{
    PrepareRPG.Invoke();
}
void GameplayEvents::SendFireRocket(engine::Spline* spline, engine::GameObject* rocketPath)
{
    FireRocket.Invoke(spline, rocketPath);
}
void GameplayEvents::SendRocketFired(Grondal::Gameplay::Blocker* blocker)
{
    RocketFired.Invoke(blocker);
}
void GameplayEvents::SendBlockRocket()
{
    BlockRocket.Invoke();
}
void GameplayEvents::SendRocketBlocked()
{
    RocketBlocked.Invoke();
}
void GameplayEvents::SendSlowMoStart(float timeScale)
{
    // While slow motion is on, GrondalGameController ignores a further start: 0.5 followed by 0.2
    // keeps easing towards 0.5.
    SlowMoStart.Invoke(timeScale);
}
void GameplayEvents::SendSlowMoStop()
{
    SlowMoStop.Invoke();
}
void GameplayEvents::SendExplode()
{
    Explode.Invoke();
}
void GameplayEvents::SendTargetObtained(const engine::Vector3& target)
{
    TargetObtained.Invoke(target);
}
void GameplayEvents::SendRocketEnemyDead(Grondal::Gameplay::RocketEnemy* enemy)
{
    RocketEnemyDead.Invoke(enemy);
}
void GameplayEvents::SendLevelCompleteEvent()
{
    LevelComplete.Raise();
}
void GameplayEvents::SendStageCompleteEvent()
{
    StageComplete.Raise();
}
void GameplayEvents::SendGameOverEvent()
{
    GameOver.Raise();
}
void GameplayEvents::SendRestartGameEvent()
{
    RestartedGame.Raise();
}
void GameplayEvents::SendGameStartedEvent()
{
    GameStarted.Raise();
}
void GameplayEvents::SendLevelGeneratedEvent()
{
    LevelGeneratedEvent.Raise();
}
void GameplayEvents::SendNewProgressRewardable(IProgressRewardable* progressRewardable)
{
    NewProgressRewardable.Raise(progressRewardable);
}
