/*
 * Pins down how a flock steers its members: attraction to the leader, repulsion between mates,
 * their weighted sum, and the speed cap applied before a mover receives the result. The fixture
 * puts a stub leader and the FlockLead on one object at the origin, and agents join through
 * SetFlockLead. The formulas are read straight from agent or flock, while delivery to a mover and
 * the random draw in Start need the world to be stepped first. Distances between mates are
 * horizontal, so some positions carry a y value that must not matter.
 */
#include "toolkit/flocking/FlockAgent.h"
#include "toolkit/flocking/FlockLead.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <vector>

using engine::GameObject;
using engine::Vector3;
using VQGameplay::FlockAgent;
using VQGameplay::FlockLead;

namespace {

// EXPECT_NEAR does not stop the test, so one call can report up to three failures, and they point
// here and not at the caller.
void ExpectNear(const Vector3& expected, const Vector3& actual, float tolerance = 1e-4f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// Plays the flock's leader with a velocity the test sets by hand. As a Behaviour on the lead
// object it hands out that object's transform.
class Leader : public engine::Behaviour, public IFlockLead
{
public:
    Vector3 GetVelocity() override { return velocity; }
    engine::Transform* GetTransform() override { return transform(); }
    Vector3 velocity;
};

// Keeps each velocity it is handed, so a test can check both the last value and how many frames
// delivered one.
class Mover : public IFlockableAgent
{
public:
    void SetVelocity(const Vector3& v) override { received.push_back(v); }
    Vector3 GetCurrentVelocity() override { return received.empty() ? Vector3::zero() : received.back(); }
    std::vector<Vector3> received;
};

class FlockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GameObject* leadObject = GameObject::Create("Lead");
        leader = leadObject->AddComponent<Leader>();
        flock = leadObject->AddComponent<FlockLead>();
        flock->RegisterFlockable(leader);
    }

    // SetFlockLead alone makes the agent a member. The fixed weighting keeps the expected numbers
    // exact; the tests that use this helper do not step the world, so the draw in Start cannot
    // come between.
    FlockAgent* Agent(const Vector3& position)
    {
        GameObject* go = GameObject::Create("Agent");
        go->transform()->SetPosition(position);
        auto* agent = go->AddComponent<FlockAgent>();
        agent->SetFlockLead(flock);
        agent->SetPersonalSpaceWeighting(1.0f);
        return agent;
    }

    // Constructed with the fixture, so it exists before SetUp creates the first object.
    engine::World world;
    Leader* leader = nullptr;
    FlockLead* flock = nullptr;
};

} // namespace

TEST_F(FlockTest, AttractionRisesLinearlyBetweenTheRanges)
{
    FlockAgent* agent = Agent({0, 0, 0});
    struct Case
    {
        float distance, factor;
    };
    // The factor is (distance - 2) / (8 - 2) held between 0 and 1: at 5 that is 3 / 6 = 0.5, while
    // 1 and 20 check the clamped ends.
    for (const Case c : {Case{1, 0}, Case{2, 0}, Case{5, 0.5f}, Case{8, 1}, Case{20, 1}})
        EXPECT_FLOAT_EQ(c.factor, agent->AttractionFactor(c.distance)) << c.distance;
}

TEST_F(FlockTest, MatesRepelWithinTenTimesTheRangeByTheInverseDistance)
{
    FlockAgent* a = Agent({0, 0, 0});
    FlockAgent* far = Agent({20, 0, 0});
    // At 20 units the mate is beyond the cut-off and adds nothing.
    ExpectNear({0, 0, 0}, flock->CumulativeRepulsiveForce(a));
    far->transform()->SetPosition({0, 7, 3});
    // 3 units apart horizontally (y is ignored): 1.5 / 3 each way.
    ExpectNear({0, 0, -0.5f}, flock->CumulativeRepulsiveForce(a));
    ExpectNear({0, 0, 0.5f}, flock->CumulativeRepulsiveForce(far));
}

TEST_F(FlockTest, TheVelocityWeighsLeaderVelocityAttractionAndRepulsion)
{
    leader->velocity = {2, 0, 0};
    FlockAgent* agent = Agent({5, 0, 0});
    // This mate exists only to repel. It sits 3 units along z while the leader lies along x, so
    // the two forces can be read off separate components.
    Agent({5, 0, 3});
    // 0.5 (2, 0, 0) + 46.8 x 0.5 (-1, 0, 0) + 2 x (0, 0, -0.5).
    ExpectNear({-22.4f, 0, -1}, agent->FlockVelocity());
    // The weighting scales the repulsion alone: 1.25 x 2 x -0.5 = -1.25, and x stays at 1 - 23.4 =
    // -22.4.
    agent->SetPersonalSpaceWeighting(1.25f);
    ExpectNear({-22.4f, 0, -1.25f}, agent->FlockVelocity());
    agent->SetFollowMode(FlockAgent::FollowMode::DONT_MOVE_TOWARDS_LEADER);
    // Only the leader's velocity and 5 % of the repulsion.
    ExpectNear({1, 0, -0.0625f}, agent->FlockVelocity());
}

TEST_F(FlockTest, TheMoverGetsTheVelocityLimitedToTheFlocksTopSpeed)
{
    leader->velocity = {8, 0, 6};
    GameObject* go = GameObject::Create("Agent");
    auto* agent = go->AddComponent<FlockAgent>();
    Mover mover;
    agent->RegisterFlockableAgent(&mover);
    agent->SetFlockLead(flock);
    // Attraction 0 within 2 units: only 0.5 x (8, 0, 6), length 5.
    world.Step(1.0f / 60.0f);
    ASSERT_EQ(1u, mover.received.size());
    ExpectNear({4, 0, 3}, mover.received.back());
    leader->velocity = {40, 0, 30};
    world.Step(1.0f / 60.0f);
    // Length 25 becomes 10, same direction.
    ExpectNear({8, 0, 6}, mover.received.back());
    // The agent remembers the limited velocity, not the sum before the cap.
    ExpectNear({8, 0, 6}, agent->lastKnownVelocity());
}

TEST_F(FlockTest, StoppedFlocklessOrLeaderlessAgentsGetZeroAndNoMoverIsSkipped)
{
    leader->velocity = {4, 0, 0};
    GameObject* go = GameObject::Create("Agent");
    auto* agent = go->AddComponent<FlockAgent>();
    Mover mover;
    agent->RegisterFlockableAgent(&mover);
    agent->SetFlockLead(flock);
    // Each of the three cases must send an explicit zero; the count of 3 further down proves that
    // no frame went without a delivery.
    agent->SetCanMove(false);
    world.Step(1.0f / 60.0f);
    ExpectNear({0, 0, 0}, mover.received.back());
    agent->SetCanMove(true);
    agent->RemoveFlockLead();
    world.Step(1.0f / 60.0f);
    ExpectNear({0, 0, 0}, mover.received.back());
    agent->SetFlockLead(flock);
    // Registering null takes the leader away while the agent keeps its flock.
    flock->RegisterFlockable(nullptr);
    world.Step(1.0f / 60.0f);
    ExpectNear({0, 0, 0}, mover.received.back());
    EXPECT_EQ(3u, mover.received.size());

    // With no mover registered the step only has to pass, so nothing is asserted.
    GameObject::Create("Unmoved")->AddComponent<FlockAgent>()->SetFlockLead(flock);
    world.Step(1.0f / 60.0f);
}

TEST_F(FlockTest, MembershipCountsAndTheCentre)
{
    flock->transform()->SetPosition({3, 0, 0});
    // The lead counts itself in the centre, so an empty flock yields its own position.
    EXPECT_EQ(Vector3(3, 0, 0), flock->GetCentrePosition());
    GameObject* go = GameObject::Create("Agent");
    auto* agent = go->AddComponent<FlockAgent>();
    // Duplicates are not filtered: the same agent counts twice here and weighs twice in the centre
    // below.
    EXPECT_EQ(1, flock->RegisterFlockAgent(agent));
    EXPECT_EQ(2, flock->RegisterFlockAgent(agent));
    go->transform()->SetPosition({0, 3, 6});
    // (3 + 0 + 0, 0 + 3 + 3, 0 + 6 + 6) / 3.
    ExpectNear({1, 2, 4}, flock->GetCentrePosition());
    // Removal takes out one entry and leaves the duplicate.
    flock->RemoveAgent(agent);
    EXPECT_EQ(1, flock->SizeOfFlock());
    flock->ClearAgentList();
    EXPECT_EQ(0, flock->SizeOfFlock());
}

TEST_F(FlockTest, ClosestAgents)
{
    FlockAgent* a = Agent({0, 0, 0});
    FlockAgent* b = Agent({2, 0, 0});
    // Only 2 units away horizontally but about 9.2 in space, so if height counted, d at 5 would
    // win once b is ruled out.
    FlockAgent* c = Agent({0, 9, -2});
    FlockAgent* d = Agent({5, 0, 0});
    // b and c tie at 2 horizontally: the earlier wins.
    EXPECT_EQ(b, flock->GetClosestAgent(a));
    auto notB = [b](FlockAgent* agent) { return agent != b; };
    EXPECT_EQ(c, flock->GetClosestAgentThatCanDoSomething(a, notB, 100));
    // The radius is compared with squared distances as it is: 4 is not below 4.
    EXPECT_EQ(nullptr, flock->GetClosestAgentThatCanDoSomething(a, notB, 4));
    // d is 5 units away, 25 squared, so a limit of 26 just admits it.
    EXPECT_EQ(d, flock->GetClosestAgentThatCanDoSomething(
                     a, [d](FlockAgent* x) { return x == d; }, 26));
    flock->ClearAgentList();
    flock->RegisterFlockAgent(a);
    // An agent alone in the list is not its own neighbour.
    EXPECT_EQ(nullptr, flock->GetClosestAgent(a));
}

TEST_F(FlockTest, StartDrawsThePersonalSpaceWithinItsBounds)
{
    // The draw is random, hence twenty samples. The step is what runs Start before the weighting
    // is read.
    for (int i = 0; i < 20; ++i)
    {
        auto* agent = GameObject::Create("Agent")->AddComponent<FlockAgent>();
        world.Step(1.0f / 60.0f);
        EXPECT_GE(agent->personalSpaceWeighting(), 0.8f);
        EXPECT_LE(agent->personalSpaceWeighting(), 1.25f);
    }
}
