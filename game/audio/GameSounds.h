#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Subscriptions.h"
#include "services/audio/AudioClipReference.h"

#include <string>

namespace engine {
class Transform;
} // namespace engine

namespace Grondal::Gameplay {

class ThrowableObject;

// The combat's sounds, one-shots on the effects channel, played from the gameplay hub's
// notifications: a prop grabbed, a throw, a prop exploding, a soldier struck, a rocket fired (its
// object is switched on), a rocket hitting the giant or shot down, the sting of a cleared stage and the
// game-over sting. Sounds are set in content; an unset one plays nothing.
class GameSounds : public engine::Behaviour
{
public:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<GameSounds>& type);

private:
    void OnObjectSelected(ThrowableObject* throwableObject);
    void OnThrowObject(engine::Transform* destination);
    void OnThrowObjectHitTarget(ThrowableObject* throwableObject, std::string tag);
    void OnExplode();
    void OnRocketHitGiant();
    void OnStageComplete();
    void OnGameOver();
    static void Play(const VQAudio::AudioClipReference& sound);

    VQAudio::AudioClipReference m_grab;
    VQAudio::AudioClipReference m_throw;
    VQAudio::AudioClipReference m_explosion;
    VQAudio::AudioClipReference m_soldierDeath;
    VQAudio::AudioClipReference m_rocketLaunch;
    VQAudio::AudioClipReference m_rocketFlight;
    VQAudio::AudioClipReference m_rocketHit;
    VQAudio::AudioClipReference m_rocketShotDown;
    VQAudio::AudioClipReference m_levelComplete;
    VQAudio::AudioClipReference m_gameOver;
    bool m_rocketActive = false;
    engine::Subscriptions m_subs;
};

} // namespace Grondal::Gameplay
