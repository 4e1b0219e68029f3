// A settled scene: a few thousand boxes resting apart on the ground, every one asleep, nothing
// moved by code. A physics step of such a scene should cost next to nothing, however many
// bodies it holds; ms per physics step.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using namespace engine;

constexpr float FRAME = 1.0f / 60.0f;
// Long enough for boxes set down at rest to fall asleep (half a second under the threshold).
constexpr int SETTLE_FRAMES = 120;
constexpr float SPACING = 1.5f;

void BM_SettledSceneStep(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    World world;
    world.time().fixedDeltaTime = FRAME;
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition(Vector3(0.0f, -0.5f, 0.0f));
    ground->AddComponent<BoxCollider>()->SetSize(Vector3(1000.0f, 1.0f, 1000.0f));
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < count; ++i)
    {
        GameObject* box = GameObject::Create("Box");
        // Unit boxes standing on the ground's top (y = 0), their centres at 0.5.
        box->transform()->SetPosition(Vector3(SPACING * static_cast<float>(i % side - side / 2), 0.5f,
                                              SPACING * static_cast<float>(i / side - side / 2)));
        box->AddComponent<BoxCollider>();
        bodies.push_back(box->AddComponent<Rigidbody>());
    }
    world.StepFrames(SETTLE_FRAMES, FRAME);
    int asleep = 0;
    for (const Rigidbody* body : bodies)
        asleep += body->IsSleeping() ? 1 : 0;
    if (asleep != count)
    {
        state.SkipWithError("the boxes did not settle");
        return;
    }
    PhysicsWorld& physics = world.System<PhysicsWorld>();
    for (auto _ : state)
        physics.OnFixedStep(FRAME);
    state.counters["bodies"] = count;
    state.counters["asleep"] = asleep;
}
BENCHMARK(BM_SettledSceneStep)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

} // namespace
