/*
 * Checks what one World::Step does and in which order, that a World is the only one of its time,
 * and how it ends. Probes append to a shared log from their callbacks, so a single comparison
 * fixes the order of a whole frame. Two chain components make new work from inside Start and
 * OnDestroy, which shows that a pass stops after 16 rounds and leaves the rest for later.
 */
#include "engine/core/World.h"

#include "engine/core/GameObject.h"
#include "engine/core/LifecycleRecorder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/routines/RoutineScheduler.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace engine;
using coretest::CallLog;

namespace {

constexpr float DT = 1.0f / 60.0f;

// Logs each phase the World passes to its systems and ignores the time arguments. It doesn't own
// the log, which has to outlive it.
struct SystemProbe : WorldSystem
{
    explicit SystemProbe(CallLog* log) : m_log(log) {}
    void OnFixedStep(float step) override { m_log->push_back("system.FixedStep"); }
    void OnInputDispatch() override { m_log->push_back("system.InputDispatch"); }
    void OnAnimate(float deltaTime, float unscaledDeltaTime) override { m_log->push_back("system.Animate"); }
    void OnCameras() override { m_log->push_back("system.Cameras"); }
    void OnRender() override { m_log->push_back("system.Render"); }
    CallLog* m_log = nullptr;
};

// Logs only its per-frame callbacks and its destruction.
struct FrameProbe : Behaviour
{
    FrameProbe(CallLog* log, std::string label) : m_log(log), m_label(std::move(label)) {}
    void FixedUpdate() override { m_log->push_back(m_label + ".FixedUpdate"); }
    void Update() override { m_log->push_back(m_label + ".Update"); }
    void LateUpdate() override { m_log->push_back(m_label + ".LateUpdate"); }
    void OnDestroy() override { m_log->push_back(m_label + ".OnDestroy"); }
    CallLog* m_log = nullptr;
    std::string m_label;
};

// Shows at which point of the frame the contents of a loaded scene come alive.
struct AwakeProbe : Behaviour
{
    explicit AwakeProbe(CallLog* log) : m_log(log) {}
    void Awake() override { m_log->push_back("loaded.Awake"); }
    CallLog* m_log = nullptr;
};

// Its Start adds the next link of the chain, which starts in the next round.
struct StartChain : Behaviour
{
    // A chain made with n remaining starts n + 1 components, the first one included: 15 gives 16
    // starts.
    StartChain(int* started, int remaining) : m_started(started), m_remaining(remaining) {}
    void Start() override
    {
        ++*m_started;
        if (m_remaining > 0)
            gameObject()->AddComponent<StartChain>(m_started, m_remaining - 1);
    }
    int* m_started = nullptr;
    int m_remaining = 0;
};

// Its OnDestroy destroys the next object of the chain.
struct DestroyChain : Behaviour
{
    // Destroy only queues the object, so the next link goes in a later round and not inside this
    // callback.
    void OnDestroy() override { Object::Destroy(m_next.Get()); }
    // A Ref reads as null once its object is destroyed, where a plain pointer would dangle. The
    // test below depends on this.
    Ref<GameObject> m_next;
};

Routine LogAfterEveryUpdate(CallLog* log)
{
    for (;;)
    {
        // The wait comes before the log entry, so starting the routine logs nothing by itself.
        co_await Wait::NextFrame();
        log->push_back("routine");
    }
}

Routine LogAtEveryEndOfFrame(CallLog* log)
{
    for (;;)
    {
        co_await Wait::EndOfFrame();
        log->push_back("endOfFrame");
    }
}

} // namespace

TEST(World, OneFrameRunsItsPhasesInOrder)
{
    CallLog log;
    World world;
    // With the fixed step as long as the frame, a Step of DT runs exactly one fixed step.
    Time::SetFixedDeltaTime(DT);
    SystemProbe system(&log);
    world.AddSystem(&system);
    world.sceneManager().SetBuildList({"Next"});
    world.sceneManager().SetBuilder([&](Scene& scene, const std::string&) {
        // Created dormant, so Awake doesn't run inside the builder but when the World brings the
        // scene's objects alive.
        GameObject::CreateDormant("loaded", &scene, nullptr)->AddComponent<AwakeProbe>(&log);
    });
    FrameProbe* probe = GameObject::Create("probe")->AddComponent<FrameProbe>(&log, "probe");
    GameObject* victim = GameObject::Create("victim");
    victim->AddComponent<FrameProbe>(&log, "victim");
    probe->StartRoutine(LogAfterEveryUpdate(&log));
    probe->StartRoutine(LogAtEveryEndOfFrame(&log));
    // A first frame gets the starts out of the way and brings both routines to their waits. Its
    // entries are cleared below.
    world.Step(DT);

    // Both requests are made before the frame but carried out at its end: victim still gets all
    // its callbacks, and the new scene wakes after victim is gone.
    Object::Destroy(victim);
    world.sceneManager().LoadScene("Next", LoadSceneMode::ADDITIVE);
    log.clear();
    world.Step(DT);
    EXPECT_EQ(log, (CallLog{"probe.FixedUpdate", "victim.FixedUpdate", "system.FixedStep",
                            "system.InputDispatch", "probe.Update", "victim.Update", "routine",
                            "system.Animate", "probe.LateUpdate", "victim.LateUpdate", "system.Cameras",
                            "system.Render", "endOfFrame", "victim.OnDestroy", "loaded.Awake"}));
    // The system is declared after the World and so destroyed before it; without this the World
    // would be left with a pointer to a dead object.
    world.RemoveSystem(&system);
}

TEST(World, OnlyOneWorldExistsAtATime)
{
    EXPECT_EQ(World::TryCurrent(), nullptr);
    {
        World world;
        EXPECT_EQ(&World::Current(), &world);
        // The constructor itself throws, and the check after it shows that the failed attempt
        // leaves the first World current.
        EXPECT_THROW(World second, std::logic_error);
        EXPECT_EQ(World::TryCurrent(), &world);
    }
    EXPECT_EQ(World::TryCurrent(), nullptr);
}

TEST(World, TearingDownDisablesAndDestroysEveryObjectIncludingPersistentOnes)
{
    // Lives outside the inner scope, so it can be read after the World has been torn down.
    CallLog log;
    {
        World world;
        GameObject* keeper = GameObject::Create("keeper");
        keeper->AddComponent<coretest::Recorder>(&log, "keeper");
        Object::DontDestroyOnLoad(keeper);
        GameObject::Create("plain")->AddComponent<coretest::Recorder>(&log, "plain");
        world.Step(DT);
        // From here on only the teardown can write to the log.
        log.clear();
    }
    // DontDestroyOnLoad protects an object from scene loads, not from the end of its World.
    EXPECT_EQ(coretest::Count(log, "keeper.OnDestroy"), 1u);
    EXPECT_EQ(coretest::Count(log, "plain.OnDisable"), 1u);
    EXPECT_EQ(coretest::Count(log, "plain.OnDestroy"), 1u);
}

TEST(World, AStartCascadeWithinItsRoundsFinishesInOnePassWithoutAWarning)
{
    World world;
    LogCapture capture;
    int started = 0;
    // 16 starts, one per round, use up the limit exactly and leave nothing over to warn about.
    GameObject::Create("chain")->AddComponent<StartChain>(&started, 15);
    world.Step(DT);
    EXPECT_EQ(16, started);
    EXPECT_FALSE(capture.Contains("Start kept enabling components"));
}

TEST(World, AStartCascadeBeyondItsRoundsWarnsAndGoesOnAtTheNextPass)
{
    World world;
    LogCapture capture;
    int started = 0;
    GameObject::Create("chain")->AddComponent<StartChain>(&started, 40);
    // Each of the frame's two start passes runs 16 rounds: 32 starts, two warnings.
    world.Step(DT);
    EXPECT_EQ(32, started);
    EXPECT_EQ(2u,
              capture.Count("Start kept enabling components for 16 rounds: the rest start at the next pass"));
    world.Step(DT);
    // 41 - 32 = 9 starts were left. They fit into one pass, so the number of warnings stays at
    // two.
    EXPECT_EQ(41, started);
    EXPECT_EQ(2u, capture.Count("Start kept enabling components"));
}

TEST(World, ADestroyCascadeBeyondItsRoundsWarnsAndEndsInTheNextFrame)
{
    World world;
    LogCapture capture;
    std::vector<Ref<GameObject>> chain;
    for (int i = 0; i < 20; ++i)
        chain.emplace_back(GameObject::Create("link"));
    // Stops one short, as the last link has no next one to destroy.
    for (int i = 0; i + 1 < 20; ++i)
        chain[i]->AddComponent<DestroyChain>()->m_next = chain[i + 1];
    Object::Destroy(chain[0].Get());
    world.Step(DT);
    // 16 rounds of one destruction each.
    EXPECT_EQ(nullptr, chain[15].Get());
    // Link 16 was queued by link 15's OnDestroy in the last round, so it is still there after the
    // step. The four links left go in the next frame.
    EXPECT_NE(nullptr, chain[16].Get());
    EXPECT_TRUE(capture.Contains("OnDestroy kept destroying objects for 16 rounds: the rest are destroyed at "
                                 "the end of the next frame"));
    world.Step(DT);
    EXPECT_EQ(nullptr, chain[19].Get());
}
