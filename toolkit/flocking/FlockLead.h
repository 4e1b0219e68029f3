#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "toolkit/ListenerRef.h"
#include "toolkit/flocking/IFlockLead.h"

#include <functional>
#include <vector>

namespace VQGameplay {

class FlockAgent;

// A flock: its members, its tuning and its leader's movement source. Every
// distance is horizontal (x and z; y is ignored).
class FlockLead : public engine::Behaviour
{
public:
    using CanAgentDoSomething = std::function<bool(FlockAgent*)>;

    FlockLead();
    ~FlockLead() override;

    static void Reflect(engine::TypeBuilder<FlockLead>& type);

    void RegisterFlockable(IFlockLead* flockable) { m_flockLead.Set(flockable); }
    IFlockLead* leader() const { return m_flockLead.Get(); }
    // Appends (twice when registered twice); returns the member count.
    int RegisterFlockAgent(FlockAgent* agent);
    void RemoveAgent(FlockAgent* agentToRemove);
    void ClearAgentList() { m_flockAgentPawns.clear(); }
    int SizeOfFlock() const { return static_cast<int>(m_flockAgentPawns.size()); }

    // Zero, and null, without a leader.
    engine::Vector3 GetLeadVelocity() const;
    engine::Transform* GetLeadTransform() const;

    float RepulsiveForce(float distance) const { return m_repulsiveRange / distance; }
    // The push from every other member closer than 10 x m_repulsiveRange,
    // growing as the inverse of the distance.
    engine::Vector3 CumulativeRepulsiveForce(const FlockAgent* fromAgent) const;
    // The nearest other member (earlier wins a tie), or null.
    FlockAgent* GetClosestAgent(const FlockAgent* fromTarget) const;
    // The same among members the predicate accepts whose squared distance is
    // below `radius` (compared as it is, not squared).
    FlockAgent* GetClosestAgentThatCanDoSomething(const FlockAgent* fromAgent,
                                                  const CanAgentDoSomething& canDoDelegate,
                                                  float radius) const;
    // The mean of the members' positions and this component's position.
    engine::Vector3 GetCentrePosition() const;

    float MinAttractionRange() const { return m_minAttractionRange; }
    float MaxAttractionRange() const { return m_maxAttractionRange; }
    float RepulsionWeighting() const { return m_repulsionWeighting; }
    float VelocityMatchWeighting() const { return m_velocityMatchWeighting; }
    float AttractionWeighting() const { return m_attractionWeighting; }
    float MaxVelocity() const { return m_maxVelocity; }
    void SetRepulsiveRange(float value) { m_repulsiveRange = value; }
    void SetMaxVelocity(float value) { m_maxVelocity = value; }

private:
    // Repulsion scale; mates closer than 10 x this repel.
    float m_repulsiveRange = 1.5f;
    float m_minAttractionRange = 2.0f;
    float m_maxAttractionRange = 8.0f;
    float m_repulsionWeighting = 2.0f;
    float m_velocityMatchWeighting = 0.5f;
    float m_attractionWeighting = 46.8f;
    // World units per second.
    float m_maxVelocity = 10.0f;
    std::vector<engine::Ref<FlockAgent>> m_flockAgentPawns;
    ListenerRef<IFlockLead> m_flockLead;
};

} // namespace VQGameplay
