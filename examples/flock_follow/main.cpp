// A flock following its leader: the leader drives round a loop and twelve
// agents steer by the flock's three terms (match its velocity, close in on
// it, keep apart), each moved by a mover that integrates its velocity.
//
//   example-flock_follow [--frames N] [--screenshot FILE.png]
//
// Flags and exit codes: examples/common/ExampleRunner.h.

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "examples/common/ExampleRunner.h"
#include "examples/common/ExampleScene.h"
#include "toolkit/flocking/FlockAgent.h"
#include "toolkit/flocking/FlockLead.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using engine::Color;
using engine::GameObject;
using engine::Vector3;

using example::Paint;
using example::Shape;

namespace {

// Runs a flocking scene in which one object circles the origin and twelve others steer after it.
// Build creates the objects and leaves raw pointers in a Scene, and Check reads the same Scene
// afterwards to judge the result. Each frame the leader's Update sets its position and velocity,
// the flock components turn that into a velocity for each agent, and the movers apply it in
// LateUpdate. The two small interfaces, IFlockLead and IFlockableAgent, are the sole link between
// the motion code here and the flock components.
constexpr int WIDTH = 640;
constexpr int HEIGHT = 360;
constexpr int AGENTS = 12;

// Drives round a circle of 8 units at 4 units per second.
class LoopingLeader : public engine::Behaviour, public IFlockLead
{
public:
    void Update() override
    {
        // SPEED / RADIUS turns linear speed into angular speed: 4 / 8 gives 0.5 radians per
        // second, so a full loop takes about 12.6 seconds.
        m_angle += SPEED / RADIUS * engine::Time::deltaTime();
        const Vector3 next(RADIUS * std::cos(m_angle), 0.5f, RADIUS * std::sin(m_angle));
        const float dt = engine::Time::deltaTime();
        // The velocity is measured from the distance really covered, so it has to be computed
        // before SetPosition overwrites the old position. A zero time step gives a zero velocity
        // instead of a division by zero.
        m_velocity = dt > 0.0f ? (next - transform()->position()) / dt : Vector3::zero();
        transform()->SetPosition(next);
        transform()->SetForward(m_velocity);
    }
    Vector3 GetVelocity() override { return m_velocity; }
    engine::Transform* GetTransform() override { return transform(); }

private:
    static constexpr float RADIUS = 8.0f;
    static constexpr float SPEED = 4.0f;
    float m_angle = 0.0f;
    Vector3 m_velocity;
};

// Moves its object by the velocity the flock hands it, in the late update so
// every agent has steered from the same positions.
class VelocityMover : public engine::Behaviour, public IFlockableAgent
{
public:
    // Only stores the value; the object moves later, in LateUpdate. The velocity stays in force
    // until the next call replaces it.
    void SetVelocity(const Vector3& velocity) override { m_velocity = velocity; }
    Vector3 GetCurrentVelocity() override { return m_velocity; }
    void LateUpdate() override
    {
        transform()->SetPosition(transform()->position() + m_velocity * engine::Time::deltaTime());
        // The squared length is compared, so 1e-4 stands for a speed of 0.01 units per second.
        // Below that the agent keeps its last heading, as a near-zero vector gives no usable
        // direction.
        if (m_velocity.sqrMagnitude() > 1e-4f)
            transform()->SetForward(m_velocity);
    }

private:
    Vector3 m_velocity;
};

struct Scene
{
    LoopingLeader* leader = nullptr;
    VQGameplay::FlockLead* flock = nullptr;
    std::vector<VQGameplay::FlockAgent*> agents;
};

// Fills the caller's Scene with pointers that it doesn't own. The flock has to exist before the
// agent loop, since each agent is handed a pointer to it.
void Build(Scene& scene)
{
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0, 17, -13});
    cameraObject->transform()->LookAt(Vector3(0, 0, 0));
    cameraObject->AddComponent<engine::Camera>()->SetBackgroundColor({0.12f, 0.14f, 0.18f, 1});
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<engine::Light>();
    GameObject* ground = Shape("Ground", engine::PrimitiveType::CUBE, {0.25f, 0.35f, 0.25f, 1}, {40, 1, 40});
    ground->transform()->SetPosition({0, -0.5f, 0});

    GameObject* leader = Shape("Leader", engine::PrimitiveType::CUBE, {0.9f, 0.3f, 0.2f, 1}, {1, 1, 1.6f});
    scene.leader = leader->AddComponent<LoopingLeader>();
    scene.flock = leader->AddComponent<VQGameplay::FlockLead>();
    // The leader component is passed as an IFlockLead, through which the flock can ask for its
    // velocity and transform.
    scene.flock->RegisterFlockable(scene.leader);

    // The agents start in a clump off to one side.
    for (int i = 0; i < AGENTS; ++i)
    {
        GameObject* go = Shape("Agent " + std::to_string(i), engine::PrimitiveType::CAPSULE,
                               {0.9f, 0.8f, 0.3f, 1}, {0.5f, 0.4f, 0.5f});
        // Lays the agents out in rows of four, 1.2 units apart. The division i / 4 is done on
        // integers before the cast, so it yields the row: agent 6 has column 2 and row 1 and
        // starts at x = -9.6, z = -8.8.
        go->transform()->SetPosition(
            {-12.0f + static_cast<float>(i % 4) * 1.2f, 0.5f, -10.0f + static_cast<float>(i / 4) * 1.2f});
        auto* mover = go->AddComponent<VelocityMover>();
        auto* agent = go->AddComponent<VQGameplay::FlockAgent>();
        // Agent and mover sit on the same object; the agent decides the velocity and the mover
        // carries it out, so the agent needs this link to have any effect on the position.
        agent->RegisterFlockableAgent(mover);
        agent->SetFlockLead(scene.flock);
        scene.agents.push_back(agent);
    }
}

bool Check(const Scene& scene)
{
    bool ok = true;
    // Reports a failed condition and carries on, so one run lists each broken expectation. The
    // text states what should have held.
    auto expect = [&ok](bool condition, const std::string& what) {
        if (!condition)
        {
            std::fprintf(stderr, "example_flock_follow: %s\n", what.c_str());
            ok = false;
        }
    };
    const Vector3 lead = scene.leader->transform()->position();
    float nearest = 1e9f;
    for (size_t i = 0; i < scene.agents.size(); ++i)
    {
        const Vector3 p = scene.agents[i]->transform()->position();
        // Height is dropped from both points, so the limits apply to distance on the ground plane.
        const float toLead = Vector3::Distance(Vector3(p.x, 0, p.z), Vector3(lead.x, 0, lead.z));
        expect(toLead < 12.0f, "agent " + std::to_string(i) + " keeps up with the leader");
        // Starting at i + 1 visits each pair once and never compares an agent with itself: 12
        // agents make 66 pairs.
        for (size_t j = i + 1; j < scene.agents.size(); ++j)
        {
            const Vector3 q = scene.agents[j]->transform()->position();
            nearest = std::min(nearest, Vector3::Distance(Vector3(p.x, 0, p.z), Vector3(q.x, 0, q.z)));
        }
    }
    expect(nearest > 0.3f, "the agents keep apart");
    // The leader was registered with the flock too, but the expected size is the agent count
    // alone.
    expect(scene.flock->SizeOfFlock() == AGENTS, "every agent is in the flock");
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    // Declared ahead of program because the lambdas below hold it by reference: the build step
    // fills it and the check step reads it, both while Run is on the stack.
    Scene scene;
    example::Program program;
    program.name = "example-flock_follow";
    program.title = "Flock follow";
    program.frames = 300;
    program.width = WIDTH;
    program.height = HEIGHT;
    program.build = [&](int, int) { Build(scene); };
    program.check = [&](int) { return Check(scene); };
    return example::Run(argc, argv, program);
}
