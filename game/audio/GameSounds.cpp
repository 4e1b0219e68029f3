/*
 * Maps gameplay events to sound effects, with one handler per event that passes a clip to Play.
 * The rocket's launch has no event here, so Update polls the manager's rocket and compares its
 * active state with that of the previous frame. Subscriptions last from OnEnable to OnDisable, so
 * a disabled component plays nothing.
 */
#include "game/audio/GameSounds.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "game/GameplayEvents.h"
#include "game/props/ThrowableObject.h"
#include "game/rockets/Rocket.h"
#include "game/rockets/RocketManager.h"
#include "services/facade/Tarvo.h"

namespace Grondal::Gameplay {

void GameSounds::Reflect(engine::TypeBuilder<GameSounds>& type)
{
    type.Base<engine::Behaviour>();
    // The strings are the names under which content sets the clips, so renaming one means changing
    // the content too.
    type.Field("m_grab", &GameSounds::m_grab);
    type.Field("m_throw", &GameSounds::m_throw);
    type.Field("m_explosion", &GameSounds::m_explosion);
    type.Field("m_soldierDeath", &GameSounds::m_soldierDeath);
    type.Field("m_rocketLaunch", &GameSounds::m_rocketLaunch);
    type.Field("m_rocketFlight", &GameSounds::m_rocketFlight);
    type.Field("m_rocketHit", &GameSounds::m_rocketHit);
    type.Field("m_rocketShotDown", &GameSounds::m_rocketShotDown);
    type.Field("m_levelComplete", &GameSounds::m_levelComplete);
    type.Field("m_gameOver", &GameSounds::m_gameOver);
}

void GameSounds::OnEnable()
{
    m_subs.Add(GameplayEvents::ObjectSelected, this, &GameSounds::OnObjectSelected);
    m_subs.Add(GameplayEvents::ThrowObject, this, &GameSounds::OnThrowObject);
    m_subs.Add(GameplayEvents::ThrowObjectHitTarget, this, &GameSounds::OnThrowObjectHitTarget);
    m_subs.Add(GameplayEvents::Explode, this, &GameSounds::OnExplode);
    m_subs.Add(GameplayEvents::RocketHitGiant, this, &GameSounds::OnRocketHitGiant);
    m_subs.Add(GameplayEvents::StageComplete, this, &GameSounds::OnStageComplete);
    m_subs.Add(GameplayEvents::GameOver, this, &GameSounds::OnGameOver);
}

void GameSounds::Update()
{
    // The rocket manager switches its rocket on when a soldier fires it.
    const Rocket* rocket = RocketManager::Exist() ? RocketManager::Instance()->rocket() : nullptr;
    const bool active = rocket != nullptr && rocket->gameObject()->activeInHierarchy();
    // Only the change from inactive to active plays the pair, so a rocket in flight does not
    // restart them each frame. A rocket switched off and on again between two updates counts as
    // the same flight.
    if (active && !m_rocketActive)
    {
        Play(m_rocketLaunch);
        Play(m_rocketFlight);
    }
    // Stored even when there is no manager or rocket, which counts as inactive and makes the next
    // launch audible.
    m_rocketActive = active;
}

void GameSounds::OnDisable()
{
    // m_rocketActive keeps its value while disabled, so a rocket fired in that time is heard on
    // the first Update after enabling.
    m_subs.Clear();
}

void GameSounds::Play(const VQAudio::AudioClipReference& sound)
{
    // No handle is kept, so nothing here stops the flight sound when the rocket hits or is shot
    // down.
    Tarvo::PlayOneShotSFX(sound);
}

void GameSounds::OnObjectSelected(ThrowableObject* throwableObject)
{
    Play(m_grab);
}

void GameSounds::OnThrowObject(engine::Transform* destination)
{
    Play(m_throw);
}

void GameSounds::OnThrowObjectHitTarget(ThrowableObject* throwableObject, std::string tag)
{
    // Hits with another tag make no sound here; a prop's explosion comes through OnExplode.
    if (tag == ThrowableObject::TAG_ENEMY)
        Play(m_soldierDeath);
    else if (tag == ThrowableObject::TAG_ROCKET)
        Play(m_rocketShotDown);
}

void GameSounds::OnExplode()
{
    Play(m_explosion);
}

void GameSounds::OnRocketHitGiant()
{
    Play(m_rocketHit);
}

void GameSounds::OnStageComplete()
{
    Play(m_levelComplete);
}

void GameSounds::OnGameOver()
{
    Play(m_gameOver);
}

} // namespace Grondal::Gameplay

ENGINE_REGISTER_COMPONENT(Grondal::Gameplay::GameSounds);
