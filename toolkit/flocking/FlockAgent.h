#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "toolkit/ListenerRef.h"
#include "toolkit/flocking/IFlockableAgent.h"

#include <cstdint>

namespace VQGameplay {

class FlockLead;

// A member of a flock. Each frame it steers by three terms (match the
// leader's velocity, be drawn towards the leader, keep away from flock
// mates), limits the result to the flock's top speed and hands it to its
// mover. Stopped, flockless or leaderless agents are handed zero.
class FlockAgent : public engine::Behaviour
{
public:
    enum class FollowMode : int32_t
    {
        NORMAL = 0,
        // Only match the leader's velocity, with 5 % of the repulsion.
        DONT_MOVE_TOWARDS_LEADER = 1,
    };

    FlockAgent();
    ~FlockAgent() override;

    static void Reflect(engine::TypeBuilder<FlockAgent>& type);

    // Draws the personal space factor.
    void Start() override;
    void Update() override;
    // Leaves its flock.
    void OnDestroy() override;

    void RegisterFlockableAgent(IFlockableAgent* agent) { m_flockableAgent.Set(agent); }
    void SetFlockLead(FlockLead* flockLead);
    void RemoveFlockLead() { SetFlockLead(nullptr); }
    void SetCanMove(bool canMove) { m_canMove = canMove; }
    void SetFollowMode(FollowMode followMode) { m_followMode = followMode; }

    // The steering velocity before the speed limit; zero without a flock or
    // leader.
    engine::Vector3 FlockVelocity() const;
    // Factor 0 up to the minimum range, 1 from the maximum range.
    float AttractionFactor(float distance) const;

    FlockLead* flockLead() const { return m_flockLead.Get(); }
    const engine::Vector3& lastKnownVelocity() const { return m_lastKnownVelocity; }
    float personalSpaceWeighting() const { return m_personalSpaceWeighting; }
    void SetPersonalSpaceWeighting(float value) { m_personalSpaceWeighting = value; }

private:
    float m_minPersonalSpaceWeighting = 0.8f;
    float m_maxPersonalSpaceWeighting = 1.25f;
    bool m_canMove = true;
    float m_personalSpaceWeighting = 1.0f;
    engine::Ref<FlockLead> m_flockLead;
    engine::Vector3 m_lastKnownVelocity;
    ListenerRef<IFlockableAgent> m_flockableAgent;
    FollowMode m_followMode = FollowMode::NORMAL;
};

} // namespace VQGameplay
