// The stress stage: 500 soldiers and 200 props from the game's own templates
// and 3,000 live crate fragments thrown onto the ground, on top of the booted
// main scene; ms per headless frame. The same bodies (shapes, masses,
// damping, poses, start velocities) are then stepped by Bullet directly, for
// the engine's overhead over raw stepping. One physics step per frame on both
// sides, so the figures line up.

#include "GameBoot.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Quaternion;
using engine::Vector3;

constexpr int SOLDIERS_X = 25;
constexpr int SOLDIERS_Z = 20;
constexpr float SOLDIER_SPACING = 2.0f;
const Vector3 SOLDIERS_CENTRE(0.0f, 0.0f, 40.0f);
constexpr int PROPS_X = 20;
constexpr int PROPS_Z = 10;
constexpr float PROP_SPACING = 2.5f;
const Vector3 PROPS_CENTRE(0.0f, 0.0f, -25.0f);
// 3,000 fragments: 15 per prop, as if every prop had just broken.
constexpr int FRAGMENTS_PER_PROP = 15;
constexpr float CLUSTER_SPACING = 0.5f;
constexpr float CLUSTER_HEIGHT = 1.6f;
constexpr int HEAP_X = 15;
constexpr int HEAP_Y = 20;
constexpr int HEAP_Z = 10;
constexpr float HEAP_SPACING = 0.6f;
// The engine's default sleep threshold (m/s and rad/s): fragments before they were debris.
constexpr float DEFAULT_SLEEP_THRESHOLD = 0.2f;
// Bullet multiplies the two sides' friction: every raw object gets the root of the fragments'
// contact friction with the ground (the average of 0.7 and 0.6), which they mostly touch.
constexpr float RAW_FRICTION = 0.806f;
// Collision groups of the raw side: debris is kept out of pairs with debris.
constexpr int DEBRIS_GROUP = 64;
constexpr int FRAMES = 300;

// One body as the raw side rebuilds it.
struct BodySpec
{
    enum class Kind
    {
        STATIC_BOX,
        STATIC_CAPSULE,
        KINEMATIC_BOX,
        DYNAMIC_BOX,
    };
    Kind kind = Kind::STATIC_BOX;
    Vector3 halfExtents; // boxes
    float radius = 0.0f; // capsules (y axis)
    float cylinder = 0.0f;
    Vector3 position;
    Quaternion rotation;
    float mass = 0.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.0f;
    Vector3 velocity;
    Vector3 angularVelocity;
    float sleepThreshold = DEFAULT_SLEEP_THRESHOLD;
    bool debris = false; // collides with everything but debris
};

// Start velocities of the fragments: a burst, the same every run.
class Lcg
{
public:
    explicit Lcg(uint32_t seed) : m_state(seed) {}
    float Range(float lo, float hi)
    {
        m_state = m_state * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(m_state >> 8) * (1.0f / 16777216.0f);
    }

private:
    uint32_t m_state;
};

btVector3 Bt(const Vector3& v)
{
    return {v.x, v.y, v.z};
}

BodySpec BoxSpec(BodySpec::Kind kind, const engine::BoxCollider* box)
{
    const engine::Transform* t = box->transform();
    BodySpec spec;
    spec.kind = kind;
    spec.halfExtents = Vector3::Scale(box->size(), t->lossyScale()) * 0.5f;
    spec.position = t->TransformPoint(box->center());
    spec.rotation = t->rotation();
    return spec;
}

// Builds the stage in the booted world and describes its bodies.
// `debris`: fragments as the content ships them (their own layer, which does not collide with
// itself, and their sleep threshold); otherwise on the default layer at the default threshold.
bool BuildStressStage(engine::World& world, bool heap, bool debris, std::vector<BodySpec>& specs,
                      std::vector<engine::Ref<engine::Rigidbody>>& fragments)
{
    // Only the main scene stays: the stress scene stands in for a stage.
    std::vector<engine::Scene*> stages;
    for (const auto& scene : world.sceneManager().scenes())
    {
        if (scene->name().rfind("Level", 0) == 0)
            stages.push_back(scene.get());
    }
    for (engine::Scene* stage : stages)
        world.sceneManager().UnloadSceneAsync(stage);
    world.sceneManager().FlushPending();
    world.sceneManager().SetActiveScene(world.sceneManager().CreateScene("Stress"));

    engine::GameObject* soldier = engine::Resources::Load<engine::GameObject>("Prefabs/Enemies/Soldier");
    engine::GameObject* crate = engine::Resources::Load<engine::GameObject>("Prefabs/Props/Crate");
    engine::GameObject* barrel = engine::Resources::Load<engine::GameObject>("Prefabs/Props/Barrel");
    if (soldier == nullptr || crate == nullptr || barrel == nullptr)
        return false;
    engine::Transform* fragmentTemplate = crate->transform()->Find("Fragments/Fragment 1");
    if (fragmentTemplate == nullptr)
        return false;

    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->transform()->SetPosition(Vector3(0.0f, -0.5f, 0.0f));
    auto* groundBox = ground->AddComponent<engine::BoxCollider>();
    groundBox->SetSize(Vector3(200.0f, 1.0f, 200.0f));
    specs.push_back(BoxSpec(BodySpec::Kind::STATIC_BOX, groundBox));

    const Quaternion facingPlayer = Quaternion::Euler(0.0f, 180.0f, 0.0f);
    for (int i = 0; i < SOLDIERS_X * SOLDIERS_Z; ++i)
    {
        const Vector3 at =
            SOLDIERS_CENTRE +
            Vector3((static_cast<float>(i % SOLDIERS_X) - 0.5f * (SOLDIERS_X - 1)) * SOLDIER_SPACING, 0.0f,
                    (static_cast<float>(i / SOLDIERS_X) - 0.5f * (SOLDIERS_Z - 1)) * SOLDIER_SPACING);
        engine::GameObject* copy = engine::Instantiate(soldier, at, facingPlayer);
        const auto* capsule = copy->GetComponent<engine::CapsuleCollider>();
        if (capsule == nullptr)
            return false;
        const engine::Transform* t = copy->transform();
        BodySpec spec;
        spec.kind = BodySpec::Kind::STATIC_CAPSULE;
        const float scale = t->lossyScale().x;
        spec.radius = capsule->radius() * scale;
        spec.cylinder = std::max(0.0f, capsule->height() * scale - 2.0f * spec.radius);
        spec.position = t->TransformPoint(capsule->center());
        spec.rotation = t->rotation();
        specs.push_back(spec);
    }

    std::vector<Vector3> propPlaces;
    for (int i = 0; i < PROPS_X * PROPS_Z; ++i)
    {
        engine::GameObject* original = i % 2 == 0 ? crate : barrel;
        const auto* templateBox = original->GetComponent<engine::BoxCollider>();
        const float rest = 0.5f * templateBox->size().y * original->transform()->localScale().y;
        const Vector3 at =
            PROPS_CENTRE + Vector3((static_cast<float>(i % PROPS_X) - 0.5f * (PROPS_X - 1)) * PROP_SPACING,
                                   rest,
                                   (static_cast<float>(i / PROPS_X) - 0.5f * (PROPS_Z - 1)) * PROP_SPACING);
        propPlaces.push_back(at);
        engine::GameObject* copy = engine::Instantiate(original, at, Quaternion::identity());
        const auto* box = copy->GetComponent<engine::BoxCollider>();
        const auto* body = copy->GetComponent<engine::Rigidbody>();
        if (box == nullptr || body == nullptr || !body->isKinematic())
            return false;
        specs.push_back(BoxSpec(BodySpec::Kind::KINEMATIC_BOX, box));
    }

    // Each prop's debris in a 5 x 3 cluster above it, or the whole lot as one
    // heap: 15 x 20 x 10 fragments 0.6 apart, the lowest layer at y = 1.
    std::vector<Vector3> places;
    if (heap)
    {
        for (int iy = 0; iy < HEAP_Y; ++iy)
            for (int iz = 0; iz < HEAP_Z; ++iz)
                for (int ix = 0; ix < HEAP_X; ++ix)
                    places.emplace_back((static_cast<float>(ix) - 0.5f * (HEAP_X - 1)) * HEAP_SPACING,
                                        1.0f + static_cast<float>(iy) * HEAP_SPACING,
                                        (static_cast<float>(iz) - 0.5f * (HEAP_Z - 1)) * HEAP_SPACING);
    }
    else
    {
        for (const Vector3& prop : propPlaces)
            for (int j = 0; j < FRAGMENTS_PER_PROP; ++j)
                places.push_back(prop + Vector3((static_cast<float>(j % 5) - 2.0f) * CLUSTER_SPACING,
                                                CLUSTER_HEIGHT,
                                                (static_cast<float>(j / 5) - 1.0f) * CLUSTER_SPACING));
    }
    Lcg random(12345u);
    for (const Vector3& at : places)
    {
        engine::GameObject* copy =
            engine::Instantiate(fragmentTemplate->gameObject(), at, Quaternion::identity());
        auto* body = copy->GetComponent<engine::Rigidbody>();
        const auto* box = copy->GetComponent<engine::BoxCollider>();
        if (body == nullptr || box == nullptr || body->isKinematic())
            return false;
        if (!debris)
        {
            copy->SetLayer(0);
            body->SetSleepThreshold(DEFAULT_SLEEP_THRESHOLD);
        }
        const Vector3 velocity(random.Range(-3.0f, 3.0f), random.Range(0.0f, 3.0f),
                               random.Range(-3.0f, 3.0f));
        const Vector3 spin(random.Range(-3.0f, 3.0f), random.Range(-3.0f, 3.0f), random.Range(-3.0f, 3.0f));
        body->SetVelocity(velocity);
        body->SetAngularVelocity(spin);
        BodySpec spec = BoxSpec(BodySpec::Kind::DYNAMIC_BOX, box);
        spec.mass = body->mass();
        spec.linearDamping = body->drag();
        spec.angularDamping = body->angularDrag();
        spec.velocity = velocity;
        spec.angularVelocity = spin;
        spec.sleepThreshold = body->sleepThreshold();
        spec.debris = engine::Physics::GetIgnoreLayerCollision(copy->layer(), copy->layer());
        specs.push_back(spec);
        fragments.emplace_back(body);
    }
    return true;
}

// Bullet alone, set up the way a program using it directly would: shared
// shapes, static objects kept out of static pairs by the collision groups.
class RawWorld
{
public:
    RawWorld(const std::vector<BodySpec>& specs, const Vector3& gravity)
        : m_dispatcher(&m_configuration), m_world(&m_dispatcher, &m_broadphase, &m_solver, &m_configuration)
    {
        m_world.setGravity(Bt(gravity));
        m_world.setForceUpdateAllAabbs(false);
        for (const BodySpec& spec : specs)
            Add(spec);
    }

    ~RawWorld()
    {
        for (int i = m_world.getNumCollisionObjects() - 1; i >= 0; --i)
        {
            btCollisionObject* object = m_world.getCollisionObjectArray()[i];
            m_world.removeCollisionObject(object);
            delete object;
        }
    }

    void Step(float dt) { m_world.stepSimulation(dt, 0, dt); }

    int AwakeDynamicBodies() const
    {
        int awake = 0;
        for (int i = 0; i < m_world.getNumCollisionObjects(); ++i)
        {
            const btCollisionObject* object = m_world.getCollisionObjectArray()[i];
            if (!object->isStaticOrKinematicObject() && object->isActive())
                ++awake;
        }
        return awake;
    }

private:
    btCollisionShape* Shape(const BodySpec& spec)
    {
        // Shared by every body of the same geometry.
        for (const auto& [key, shape] : m_shapes)
        {
            if (key.kind == spec.kind && key.halfExtents == spec.halfExtents && key.radius == spec.radius &&
                key.cylinder == spec.cylinder)
                return shape.get();
        }
        std::unique_ptr<btCollisionShape> shape;
        if (spec.kind == BodySpec::Kind::STATIC_CAPSULE)
            shape = std::make_unique<btCapsuleShape>(spec.radius, spec.cylinder);
        else
            shape = std::make_unique<btBoxShape>(Bt(spec.halfExtents));
        m_shapes.emplace_back(spec, std::move(shape));
        return m_shapes.back().second.get();
    }

    void Add(const BodySpec& spec)
    {
        btCollisionShape* shape = Shape(spec);
        const btTransform pose(
            btQuaternion(spec.rotation.x, spec.rotation.y, spec.rotation.z, spec.rotation.w),
            Bt(spec.position));
        if (spec.kind == BodySpec::Kind::STATIC_BOX || spec.kind == BodySpec::Kind::STATIC_CAPSULE)
        {
            auto* object = new btCollisionObject();
            object->setCollisionShape(shape);
            object->setWorldTransform(pose);
            object->setFriction(RAW_FRICTION);
            m_world.addCollisionObject(object, btBroadphaseProxy::StaticFilter,
                                       btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            return;
        }
        const bool kinematic = spec.kind == BodySpec::Kind::KINEMATIC_BOX;
        const float mass = kinematic ? 0.0f : spec.mass;
        btVector3 inertia(0, 0, 0);
        if (!kinematic)
            shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = pose;
        info.m_linearDamping = spec.linearDamping;
        info.m_angularDamping = spec.angularDamping;
        info.m_linearSleepingThreshold = spec.sleepThreshold;
        info.m_angularSleepingThreshold = spec.sleepThreshold;
        info.m_friction = RAW_FRICTION;
        auto* body = new btRigidBody(info);
        if (kinematic)
        {
            // Asleep once still, as the engine's kinematic bodies.
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        }
        else
        {
            body->setLinearVelocity(Bt(spec.velocity));
            body->setAngularVelocity(Bt(spec.angularVelocity));
        }
        if (spec.debris)
            m_world.addRigidBody(body, DEBRIS_GROUP, btBroadphaseProxy::AllFilter ^ DEBRIS_GROUP);
        else
            m_world.addRigidBody(body);
    }

    btDefaultCollisionConfiguration m_configuration;
    btCollisionDispatcher m_dispatcher;
    btDbvtBroadphase m_broadphase;
    btSequentialImpulseConstraintSolver m_solver;
    btDiscreteDynamicsWorld m_world;
    std::vector<std::pair<BodySpec, std::unique_ptr<btCollisionShape>>> m_shapes;
};

void BM_StressStageFrame(benchmark::State& state)
{
    const bool heap = state.range(0) != 0;
    const bool debris = state.range(1) != 0;
    gamebench::GameSession session;
    gamebench::PhysicsStepClock clock;
    std::vector<BodySpec> specs;
    std::vector<engine::Ref<engine::Rigidbody>> fragments;
    std::vector<double> frames;
    std::vector<double> raw;
    Vector3 gravity;
    {
        engine::World world;
        if (!gamebench::Boot(world, [] { return gamebench::StartScreenOnTop(); }))
        {
            state.SkipWithError("the game did not boot to its start screen");
            return;
        }
        if (!BuildStressStage(world, heap, debris, specs, fragments))
        {
            state.SkipWithError("the soldier, crate or barrel template is not as expected");
            return;
        }
        gravity = engine::Physics::gravity();
        // One physics step per frame, as the raw side steps.
        world.time().fixedDeltaTime = gamebench::FRAME;
        clock.Install(world);
        for (auto _ : state)
        {
            const auto begin = gamebench::Clock::now();
            world.Step(gamebench::FRAME);
            frames.push_back(gamebench::Milliseconds(gamebench::Clock::now() - begin));
        }
        clock.Uninstall(world);
        int awake = 0;
        for (const auto& body : fragments)
            awake += body.Get() != nullptr && !body->IsSleeping() ? 1 : 0;
        state.counters["awake_fragments_end"] = awake;
    }
    {
        RawWorld rawWorld(specs, gravity);
        for (size_t i = 0; i < frames.size(); ++i)
        {
            const auto begin = gamebench::Clock::now();
            rawWorld.Step(gamebench::FRAME);
            raw.push_back(gamebench::Milliseconds(gamebench::Clock::now() - begin));
        }
        state.counters["raw_awake_fragments_end"] = rawWorld.AwakeDynamicBodies();
    }
    const double frameMedian = gamebench::Median(frames);
    const double stepMedian = gamebench::Median(clock.steps());
    const double rawMedian = gamebench::Median(raw);
    state.counters["bodies"] = static_cast<double>(specs.size());
    state.SetLabel(std::string(heap ? "one heap" : "debris around the props") +
                   (debris ? ", fragments as debris" : ", fragments colliding with each other"));
    state.counters["frame_median_ms"] = frameMedian;
    state.counters["physics_step_median_ms"] = stepMedian;
    state.counters["raw_step_median_ms"] = rawMedian;
    state.counters["frame_mean_ms"] = gamebench::Mean(frames);
    state.counters["physics_step_mean_ms"] = gamebench::Mean(clock.steps());
    state.counters["raw_step_mean_ms"] = gamebench::Mean(raw);
    state.counters["overhead_step"] = rawMedian > 0.0 ? stepMedian / rawMedian : 0.0;
    state.counters["overhead_frame"] = rawMedian > 0.0 ? frameMedian / rawMedian : 0.0;
}
// A fixed run from the throw, so every run measures the same 5 seconds of play.
// First argument 0: the stage's debris; 1: every fragment in one falling heap (worst case).
// Second argument 1: fragments as debris (the shipped settings); 0: as plain bodies (the old ones).
BENCHMARK(BM_StressStageFrame)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Iterations(FRAMES)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
