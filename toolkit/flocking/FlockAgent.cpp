/*
 * Steers one member of a flock: each frame it blends the lead's velocity, a pull toward the lead
 * and a push away from the others, limits the sum and hands it to the mover. SetFlockLead joins
 * the agent to a lead and OnDestroy takes it out again, so the lead's list and the agent's
 * reference stay in step.
 */
#include "toolkit/flocking/FlockAgent.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "toolkit/flocking/FlockLead.h"
#include "toolkit/math/MathHelper.h"

namespace VQGameplay {

namespace {

// Applied in follow modes other than NORMAL: a repulsion weighting of 2 drops to 0.1.
constexpr float KEPT_REPULSION_WITHOUT_ATTRACTION = 0.05f;

} // namespace

FlockAgent::FlockAgent() = default;
FlockAgent::~FlockAgent() = default;

void FlockAgent::Reflect(engine::TypeBuilder<FlockAgent>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_minPersonalSpaceWeighting", &FlockAgent::m_minPersonalSpaceWeighting);
    type.Field("m_maxPersonalSpaceWeighting", &FlockAgent::m_maxPersonalSpaceWeighting);
    type.Field("m_canMove", &FlockAgent::m_canMove);
    type.Field("m_followMode", &FlockAgent::m_followMode);
}

void FlockAgent::Start()
{
    // Drawn once, so an agent keeps its own spacing: limits 0.8 and 1.2 with a draw of 0.5 give
    // 1.0.
    m_personalSpaceWeighting =
        m_minPersonalSpaceWeighting +
        (m_maxPersonalSpaceWeighting - m_minPersonalSpaceWeighting) * engine::Random::value();
}

void FlockAgent::Update()
{
    engine::Vector3 velocity;
    if (const FlockLead* flock = m_flockLead.Get(); m_canMove && flock != nullptr)
    {
        velocity = MathHelper::LimitMagnitude(FlockVelocity(), flock->MaxVelocity());
        // Recorded only while the flock steers, so it keeps the last flocking velocity when the
        // agent is halted or has no lead.
        m_lastKnownVelocity = velocity;
    }
    // Runs even when the agent may not move, so the mover does not carry on with an earlier
    // velocity.
    if (IFlockableAgent* mover = m_flockableAgent.Get())
        mover->SetVelocity(velocity);
}

void FlockAgent::OnDestroy()
{
    if (FlockLead* flock = m_flockLead.Get())
        flock->RemoveAgent(this);
}

void FlockAgent::SetFlockLead(FlockLead* flockLead)
{
    // The old lead is left before the new one is joined, so the agent is not listed with two; null
    // just leaves.
    if (FlockLead* current = m_flockLead.Get())
        current->RemoveAgent(this);
    m_flockLead = flockLead;
    if (flockLead != nullptr)
        flockLead->RegisterFlockAgent(this);
}

float FlockAgent::AttractionFactor(float distance) const
{
    const FlockLead* flock = m_flockLead.Get();
    if (flock == nullptr)
        return 0.0f;
    return MathHelper::KeyInterpolate(distance, flock->MinAttractionRange(), flock->MaxAttractionRange(),
                                      0.0f, 1.0f);
}

engine::Vector3 FlockAgent::FlockVelocity() const
{
    const FlockLead* flock = m_flockLead.Get();
    const engine::Transform* lead = flock != nullptr ? flock->GetLeadTransform() : nullptr;
    if (lead == nullptr)
        return engine::Vector3::zero();
    const engine::Vector3 leadVelocity = flock->GetLeadVelocity();
    const engine::Vector3 repulsion = flock->CumulativeRepulsiveForce(this);
    engine::Vector3 attraction;
    float repulsionWeight = flock->RepulsionWeighting();
    if (m_followMode == FollowMode::NORMAL)
    {
        engine::Vector3 toLead = lead->position() - transform()->position();
        // Height is dropped, so the pull acts only in the horizontal plane.
        toLead.y = 0.0f;
        const float distance = toLead.magnitude();
        // An agent standing on its lead has no direction to it, and dividing by that distance
        // would give unusable values.
        if (distance > 1e-5f)
            attraction = toLead / distance * AttractionFactor(distance);
    }
    else
    {
        repulsionWeight *= KEPT_REPULSION_WITHOUT_ATTRACTION;
    }
    // The sum may exceed the flock's top speed; Update limits it afterwards.
    return flock->VelocityMatchWeighting() * leadVelocity + flock->AttractionWeighting() * attraction +
           repulsion * repulsionWeight * m_personalSpaceWeighting;
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::FlockAgent);
