/*
 * Keeps the list of a flock's agents and answers what their steering asks: how fast the leader
 * moves, how hard flock mates push, who is nearest and where the middle lies. The queries read the
 * agent list and the leader reference on each call and store no results, so a change of membership
 * or tuning counts from the next call. Agents whose reference has become null are skipped by the
 * queries but stay in the list, and so in its size, until they are removed.
 */
#include "toolkit/flocking/FlockLead.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "toolkit/flocking/FlockAgent.h"

#include <algorithm>
#include <limits>

namespace VQGameplay {

namespace {

engine::Vector3 Flat(const engine::Vector3& v)
{
    return {v.x, 0.0f, v.z};
}

} // namespace

FlockLead::FlockLead() = default;
FlockLead::~FlockLead() = default;

void FlockLead::Reflect(engine::TypeBuilder<FlockLead>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_repulsiveRange", &FlockLead::m_repulsiveRange);
    type.Field("m_minAttractionRange", &FlockLead::m_minAttractionRange);
    type.Field("m_maxAttractionRange", &FlockLead::m_maxAttractionRange);
    type.Field("m_repulsionWeighting", &FlockLead::m_repulsionWeighting);
    type.Field("m_velocityMatchWeighting", &FlockLead::m_velocityMatchWeighting);
    type.Field("m_attractionWeighting", &FlockLead::m_attractionWeighting);
    type.Field("m_maxVelocity", &FlockLead::m_maxVelocity);
}

int FlockLead::RegisterFlockAgent(FlockAgent* agent)
{
    m_flockAgentPawns.emplace_back(agent);
    return SizeOfFlock();
}

// Erases the first match only, so an agent registered twice stays in once. An agent that is not
// listed changes nothing.
void FlockLead::RemoveAgent(FlockAgent* agentToRemove)
{
    auto found = std::find_if(
        m_flockAgentPawns.begin(), m_flockAgentPawns.end(),
        [agentToRemove](const engine::Ref<FlockAgent>& a) { return a.Unchecked() == agentToRemove; });
    if (found != m_flockAgentPawns.end())
        m_flockAgentPawns.erase(found);
}

engine::Vector3 FlockLead::GetLeadVelocity() const
{
    IFlockLead* lead = m_flockLead.Get();
    return lead != nullptr ? lead->GetVelocity() : engine::Vector3::zero();
}

engine::Transform* FlockLead::GetLeadTransform() const
{
    IFlockLead* lead = m_flockLead.Get();
    return lead != nullptr ? lead->GetTransform() : nullptr;
}

engine::Vector3 FlockLead::CumulativeRepulsiveForce(const FlockAgent* fromAgent) const
{
    engine::Vector3 force;
    const engine::Vector3 from = fromAgent->transform()->position();
    // Squared form of 10 x m_repulsiveRange, to compare without a square root: a range of 1.5
    // gives 225, so mates nearer than 15 units push.
    const float limit = 100.0f * m_repulsiveRange * m_repulsiveRange;
    for (const engine::Ref<FlockAgent>& member : m_flockAgentPawns)
    {
        const FlockAgent* other = member.Get();
        if (other == nullptr || other == fromAgent)
            continue;
        const engine::Vector3 d = Flat(other->transform()->position() - from);
        const float squared = d.sqrMagnitude();
        if (!(squared < limit))
            continue;
        const float distance = d.magnitude();
        // Mates at the same spot give no direction to push in, and dividing by their distance
        // would yield infinite or undefined numbers.
        if (distance <= 1e-5f)
            continue;
        // Subtracted because d points at the mate. With a range of 1.5, a mate 3 units away adds a
        // push of 0.5 in the opposite direction.
        force -= d / distance * RepulsiveForce(distance);
    }
    return force;
}

FlockAgent* FlockLead::GetClosestAgent(const FlockAgent* fromTarget) const
{
    return GetClosestAgentThatCanDoSomething(
        fromTarget, [](FlockAgent*) { return true; }, std::numeric_limits<float>::max());
}

FlockAgent* FlockLead::GetClosestAgentThatCanDoSomething(const FlockAgent* fromAgent,
                                                         const CanAgentDoSomething& canDoDelegate,
                                                         float radius) const
{
    FlockAgent* best = nullptr;
    // Holds a squared distance from the first hit on. A radius of 25 therefore accepts a mate 4
    // units away (16) but not one 5 units away (25).
    float bestDistance = radius;
    const engine::Vector3 from = fromAgent->transform()->position();
    for (const engine::Ref<FlockAgent>& member : m_flockAgentPawns)
    {
        FlockAgent* other = member.Get();
        // An empty predicate accepts everyone; calling it would throw.
        if (other == nullptr || other == fromAgent || (canDoDelegate && !canDoDelegate(other)))
            continue;
        const float squared = Flat(other->transform()->position() - from).sqrMagnitude();
        if (squared < bestDistance)
        {
            bestDistance = squared;
            best = other;
        }
    }
    return best;
}

engine::Vector3 FlockLead::GetCentrePosition() const
{
    engine::Vector3 sum = transform()->position();
    // Starts at one for this component's own position, so an empty flock yields that position and
    // the division never meets zero.
    int count = 1;
    for (const engine::Ref<FlockAgent>& member : m_flockAgentPawns)
    {
        if (const FlockAgent* agent = member.Get())
        {
            sum += agent->transform()->position();
            ++count;
        }
    }
    return sum / static_cast<float>(count);
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::FlockLead);
