// peer_scenarios: the same work as a peer engine's benchmark, built from
// scene objects and components, stepped headless as fast as it goes.
//
//   peer_scenarios fall N       N boxes fall and settle; ms per physics step
//   peer_scenarios scripts N    N objects with a small Update each; ms per frame
//   peer_scenarios mixed        walkers, boxes and a burst of fragments; ms per frame
//
// Common set-up: gravity 9.8, 50 Hz physics with exactly one step per frame
// (fixed dt 0.02 and frames of 0.02 s), 600 frames, a static ground box of
// half extents (100, 0.5, 100) with its top at y = 0, friction 1 on every
// collider combined as the minimum (the peer's rule). Prints one JSON line.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr float STEP = 0.02f;
constexpr int FRAMES = 600;
constexpr float GRAVITY = 9.8f;
constexpr float DAMPING = 0.1f;
constexpr int GRID = 10;
constexpr float GRID_SPACING = 1.5f;
constexpr float FIRST_LAYER_HEIGHT = 1.5f;

constexpr int WALKERS_X = 25;
constexpr int WALKERS_Z = 20;
constexpr float WALKER_SPACING = 2.0f;
constexpr float WALKER_SPEED = 3.0f;
constexpr float WALK_AREA_HALF = 40.0f;
constexpr int MIXED_BOXES = 200;
constexpr int BURST_FRAME = 60;
constexpr int FRAGMENTS = 3000;
constexpr int LATTICE_X = 15;
constexpr int LATTICE_Y = 15;
constexpr int LATTICE_Z = 14;
constexpr float LATTICE_SPACING = 0.3f;
constexpr float FRAGMENT_HALF_EXTENT = 0.1f;
constexpr float FRAGMENT_MASS = 0.1f;
constexpr float BURST_SPEED = 12.0f;
constexpr float BURST_RADIUS = 10.0f;
const Vector3 BURST_CENTRE(0.0f, 6.0f, 0.0f);

double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// Brackets the physics system in the frame loop: the start hook is added
// before it, the end hook after, so their difference is one physics step.
class StepClock : public WorldSystem
{
public:
    explicit StepClock(bool start, Clock::time_point& begin, std::vector<double>* out)
        : m_start(start), m_begin(begin), m_out(out)
    {}
    void OnFixedStep(float) override
    {
        if (m_start)
            m_begin = Clock::now();
        else
            m_out->push_back(Milliseconds(Clock::now() - m_begin));
    }

private:
    bool m_start;
    Clock::time_point& m_begin;
    std::vector<double>* m_out;
};

// Friction 1 on every collider, combined as the minimum: the peer's default surface.
const std::shared_ptr<PhysicsMaterial>& PeerMaterial()
{
    static const std::shared_ptr<PhysicsMaterial> s_material = [] {
        auto material = ScriptableObject::CreateInstance<PhysicsMaterial>();
        material->SetDynamicFriction(1.0f);
        material->SetStaticFriction(1.0f);
        material->SetFrictionCombine(PhysicsMaterialCombine::MINIMUM);
        return material;
    }();
    return s_material;
}

void MakeGround()
{
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition(Vector3(0.0f, -0.5f, 0.0f));
    auto* collider = ground->AddComponent<BoxCollider>();
    collider->SetSize(Vector3(200.0f, 1.0f, 200.0f));
    collider->SetMaterial(PeerMaterial());
}

Rigidbody* MakeBox(const char* name, const Vector3& position, float halfExtent, float mass)
{
    GameObject* box = GameObject::Create(name);
    box->transform()->SetPosition(position);
    auto* collider = box->AddComponent<BoxCollider>();
    collider->SetSize(Vector3::one() * (2.0f * halfExtent));
    collider->SetMaterial(PeerMaterial());
    auto* body = box->AddComponent<Rigidbody>();
    body->SetMass(mass);
    body->SetDrag(DAMPING);
    body->SetAngularDrag(DAMPING);
    return body;
}

// Layers of a 10 x 10 grid 1.5 apart, centred on the origin; layer k at 1.5 + 1.5k.
void MakeBoxStack(int count, std::vector<Ref<Rigidbody>>& bodies)
{
    for (int i = 0; i < count; ++i)
    {
        const int layer = i / (GRID * GRID);
        const int cell = i % (GRID * GRID);
        const float x = (static_cast<float>(cell % GRID) - 0.5f * (GRID - 1)) * GRID_SPACING;
        const float z = (static_cast<float>(cell / GRID) - 0.5f * (GRID - 1)) * GRID_SPACING;
        bodies.emplace_back(MakeBox(
            "Box", Vector3(x, FIRST_LAYER_HEIGHT + GRID_SPACING * static_cast<float>(layer), z), 0.5f, 1.0f));
    }
}

// Turns 0.5 x dt degrees about y and counts time.
class Spinner : public Behaviour
{
public:
    void Update() override
    {
        const float dt = Time::deltaTime();
        transform()->Rotate(Vector3(0.0f, 0.5f * dt, 0.0f));
        m_elapsed += dt;
    }
    float m_elapsed = 0.0f;
};

// Walks at a steady speed towards a random point of the square, facing it;
// a new point after 1 to 4 seconds or on arrival. Each walker has its own
// linear congruential generator, so runs repeat exactly.
class Walker : public Behaviour
{
public:
    void Seed(uint32_t seed) { m_state = seed; }

    void Start() override { Retarget(); }

    void Update() override
    {
        const float dt = Time::deltaTime();
        m_timeLeft -= dt;
        Transform* t = transform();
        const Vector3 position = t->position();
        Vector3 toTarget = m_target - position;
        toTarget.y = 0.0f;
        const float distance = toTarget.magnitude();
        const float stride = WALKER_SPEED * dt;
        if (distance <= stride)
        {
            t->SetPosition(Vector3(m_target.x, position.y, m_target.z));
            Retarget();
            return;
        }
        const Vector3 direction = toTarget / distance;
        t->SetPositionAndRotation(position + direction * stride, Quaternion::LookRotation(direction));
        if (m_timeLeft <= 0.0f)
            Retarget();
    }

private:
    // Numerical Recipes constants; the top 24 bits make a float in [0, 1).
    float Next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return static_cast<float>(m_state >> 8) * (1.0f / 16777216.0f);
    }

    void Retarget()
    {
        m_target =
            Vector3((Next() * 2.0f - 1.0f) * WALK_AREA_HALF, 0.0f, (Next() * 2.0f - 1.0f) * WALK_AREA_HALF);
        m_timeLeft = 1.0f + 3.0f * Next();
    }

    uint32_t m_state = 1;
    Vector3 m_target;
    float m_timeLeft = 0.0f;
};

// At its frame: the fragment lattice, then the burst that throws every body
// near its centre outwards.
class Burst : public Behaviour
{
public:
    void Update() override
    {
        if (m_done || Time::frameCount() != BURST_FRAME)
            return;
        m_done = true;
        // 3,000 of the lattice's 3,150 points, filled from the bottom up: the
        // top layer is the partial one.
        int made = 0;
        for (int iy = 0; iy < LATTICE_Y && made < FRAGMENTS; ++iy)
        {
            for (int iz = 0; iz < LATTICE_Z && made < FRAGMENTS; ++iz)
            {
                for (int ix = 0; ix < LATTICE_X && made < FRAGMENTS; ++ix, ++made)
                {
                    const Vector3 offset((static_cast<float>(ix) - 0.5f * (LATTICE_X - 1)) * LATTICE_SPACING,
                                         (static_cast<float>(iy) - 0.5f * (LATTICE_Y - 1)) * LATTICE_SPACING,
                                         (static_cast<float>(iz) - 0.5f * (LATTICE_Z - 1)) * LATTICE_SPACING);
                    m_bodies.push_back(
                        MakeBox("Fragment", BURST_CENTRE + offset, FRAGMENT_HALF_EXTENT, FRAGMENT_MASS));
                }
            }
        }
        // Impulse mass x 12 x (1 - d / 10) away from the centre: the
        // explosion falloff with the body's own mass as its force.
        for (const Ref<Rigidbody>& ref : m_bodies)
        {
            if (Rigidbody* body = ref.Get())
                body->AddExplosionForce(body->mass() * BURST_SPEED, BURST_CENTRE, BURST_RADIUS, 0.0f,
                                        ForceMode::IMPULSE);
        }
    }

    std::vector<Ref<Rigidbody>> m_bodies; // the boxes, then the fragments
    bool m_done = false;
};

struct Stats
{
    double mean = 0.0;
    double median = 0.0;
    double p95 = 0.0;
    double max = 0.0;
    double total = 0.0;
};

Stats Summarise(std::vector<double> values)
{
    Stats stats;
    if (values.empty())
        return stats;
    stats.total = std::accumulate(values.begin(), values.end(), 0.0);
    stats.mean = stats.total / static_cast<double>(values.size());
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    stats.median = n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
    stats.p95 = values[static_cast<size_t>(0.95 * static_cast<double>(n - 1))];
    stats.max = values.back();
    return stats;
}

std::string Json(const char* key, const Stats& s)
{
    char text[256];
    std::snprintf(text, sizeof(text),
                  "\"%s_mean_ms\":%.4f,\"%s_median_ms\":%.4f,\"%s_p95_ms\":%.4f,\"%s_max_ms\":%.4f,"
                  "\"%s_total_ms\":%.3f",
                  key, s.mean, key, s.median, key, s.p95, key, s.max, key, s.total);
    return text;
}

int Usage()
{
    std::fputs("usage: peer_scenarios fall N | scripts N | mixed\n", stderr);
    return 2;
}

int Run(std::string_view scenario, int count)
{
    std::vector<double> frames;
    std::vector<double> steps;
    frames.reserve(FRAMES);
    steps.reserve(FRAMES);
    Clock::time_point stepBegin;
    // Outlive the world, which tells its systems when it shuts down.
    StepClock stepStart(true, stepBegin, nullptr);
    StepClock stepEnd(false, stepBegin, &steps);

    int bodies = 0;
    int awakeAtEnd = 0;
    const auto setupBegin = Clock::now();
    World world;
    world.time().fixedDeltaTime = STEP;
    world.AddSystem(&stepStart);
    world.System<PhysicsWorld>();
    world.AddSystem(&stepEnd);
    Physics::SetGravity(Vector3(0.0f, -GRAVITY, 0.0f));
    MakeGround();

    Burst* burst = nullptr;
    std::vector<Ref<Rigidbody>> boxes;
    if (scenario == "fall")
    {
        MakeBoxStack(count, boxes);
    }
    else if (scenario == "scripts")
    {
        for (int i = 0; i < count; ++i)
            GameObject::Create("Script")->AddComponent<Spinner>();
    }
    else
    {
        for (int i = 0; i < WALKERS_X * WALKERS_Z; ++i)
        {
            GameObject* walker = GameObject::Create("Walker");
            const float x = (static_cast<float>(i % WALKERS_X) - 0.5f * (WALKERS_X - 1)) * WALKER_SPACING;
            const float z = (static_cast<float>(i / WALKERS_X) - 0.5f * (WALKERS_Z - 1)) * WALKER_SPACING;
            walker->transform()->SetPosition(Vector3(x, 0.0f, z));
            walker->AddComponent<Walker>()->Seed(static_cast<uint32_t>(i) * 2654435761u + 1u);
        }
        burst = GameObject::Create("Burst")->AddComponent<Burst>();
        for (int i = 0; i < MIXED_BOXES; ++i)
        {
            const int layer = i / (GRID * GRID);
            const int cell = i % (GRID * GRID);
            const float x = (static_cast<float>(cell % GRID) - 0.5f * (GRID - 1)) * GRID_SPACING;
            const float z = (static_cast<float>(cell / GRID) - 0.5f * (GRID - 1)) * GRID_SPACING;
            burst->m_bodies.push_back(
                MakeBox("Box", Vector3(x, FIRST_LAYER_HEIGHT + GRID_SPACING * static_cast<float>(layer), z),
                        0.5f, 1.0f));
        }
        count = WALKERS_X * WALKERS_Z;
    }
    const double setupMs = Milliseconds(Clock::now() - setupBegin);

    for (int frame = 0; frame < FRAMES; ++frame)
    {
        const auto begin = Clock::now();
        world.Step(STEP);
        frames.push_back(Milliseconds(Clock::now() - begin));
    }
    const std::vector<Ref<Rigidbody>>& tracked = burst != nullptr ? burst->m_bodies : boxes;
    bodies = static_cast<int>(tracked.size());
    for (const Ref<Rigidbody>& body : tracked)
        awakeAtEnd += body.Get() != nullptr && !body->IsSleeping() ? 1 : 0;

    const Stats frameStats = Summarise(frames);
    const Stats stepStats = Summarise(steps);
    std::string line = "{\"engine\":\"grondal\",\"scenario\":\"" + std::string(scenario) +
                       "\",\"N\":" + std::to_string(count) + ",\"frames\":" + std::to_string(frames.size()) +
                       ",\"physics_steps\":" + std::to_string(steps.size()) +
                       ",\"bodies\":" + std::to_string(bodies);
    // What the peer comparison reads: ms per physics step for fall, per frame otherwise.
    const Stats& primary = scenario == "fall" ? stepStats : frameStats;
    char head[160];
    std::snprintf(head, sizeof(head), ",\"unit\":\"%s\",\"mean_ms\":%.4f,\"median_ms\":%.4f",
                  scenario == "fall" ? "ms per physics step" : "ms per frame", primary.mean, primary.median);
    line += head;
    line += "," + Json("frame", frameStats) + "," + Json("step", stepStats);
    if (scenario == "mixed")
    {
        const Stats before = Summarise(std::vector<double>(frames.begin(), frames.begin() + BURST_FRAME));
        const Stats after = Summarise(std::vector<double>(frames.begin() + BURST_FRAME + 1, frames.end()));
        char extra[256];
        std::snprintf(extra, sizeof(extra),
                      ",\"before_burst_median_ms\":%.4f,\"burst_frame_ms\":%.4f,\"after_burst_mean_ms\":%.4f,"
                      "\"after_burst_median_ms\":%.4f",
                      before.median, frames[BURST_FRAME], after.mean, after.median);
        line += extra;
    }
    char asleep[96];
    std::snprintf(asleep, sizeof(asleep), ",\"awake_bodies_at_end\":%d,\"asleep_bodies_at_end\":%d",
                  awakeAtEnd, bodies - awakeAtEnd);
    line += asleep;
    char tail[64];
    std::snprintf(tail, sizeof(tail), ",\"setup_ms\":%.3f}", setupMs);
    line += tail;
    std::puts(line.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    const std::string_view scenario = argv[1];
    if (scenario == "mixed")
        return argc == 2 ? Run(scenario, 0) : Usage();
    if ((scenario != "fall" && scenario != "scripts") || argc != 3)
        return Usage();
    char* end = nullptr;
    const long count = std::strtol(argv[2], &end, 10);
    if (end == argv[2] || *end != '\0' || count < 0 || count > 1000000)
        return Usage();
    return Run(scenario, static_cast<int>(count));
}
