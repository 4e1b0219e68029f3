#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscriptions.h"
#include "template/competition/GhostManager.h"

#include <memory>

namespace VQGameplay {

class IGhostPlayer;

// Replays one recording through the game's IGhostPlayer controller: linear interpolation between
// samples, a blend from where the ghost stood over the first LerpTime seconds, rubber-banded
// speed when the GhostManager asks for it, and the recorded events. Advances in the physics step
// (m_physicsStepUpdate) or once per frame after the updates.
//
// Playback ends (Finish, recording dropped) at the last frame, and also when the recording's rate
// is not positive and finite or the frame index would leave the int range.
class GhostPlayer : public engine::Behaviour
{
public:
    static inline engine::Delegate<> GhostReset;
    static void SendGhostResetEvent() { GhostReset.Invoke(); }

    static void Reflect(engine::TypeBuilder<GhostPlayer>& type);

    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDisable() override;

    // Sets the recording only; the clock is reset at start and on GhostReset.
    void StartPlayback(GhostManager::GhostData ghostData);
    // A controller that is a component is held by reference and dropped when it is destroyed;
    // any other controller must outlive the player.
    void RegisterAIController(IGhostPlayer* ai);
    // Back by seconds, not below 0; events already delivered are not delivered again.
    void Rewind(float timeToRewind);

    float LerpTime() const { return m_lerpTime; }
    void SetLerpTime(float seconds) { m_lerpTime = seconds; }
    void SetPhysicsStepUpdate(bool value) { m_physicsStepUpdate = value; }
    bool IsPlaying() const { return m_ghostData != nullptr; }
    float playbackTime() const { return m_time; }

private:
    void ResetPlayback();
    void Step(float dt);
    IGhostPlayer* Controller() const;

    IGhostPlayer* m_aiController = nullptr;
    engine::Ref<engine::Component> m_aiComponent; // set when the controller is a component
    // Shared, so a controller that starts another recording from a callback cannot pull the
    // frames from under the step that called it.
    std::shared_ptr<const GhostManager::GhostData> m_ghostData;
    engine::Vector3 m_initialPos;
    float m_time = 0.0f;
    int m_lastFrame = 0;
    float m_rubberBandSpeedControl = 1.0f;
    bool m_doRubberBanding = false;

    float m_lerpTime = 3.0f;
    bool m_physicsStepUpdate = true;
    engine::Subscriptions m_subs;
};

} // namespace VQGameplay
