/*
 * Drives a World frame by frame and compares the callbacks that behaviours receive with an exact
 * expected order. Most tests attach a Recorder, which appends "label.Callback" to a CallLog, then
 * clear the log so that only the step under test remains. Awake and OnEnable come at once when a
 * component is added to an active object, while Start waits for the next Step and precedes the
 * updates there. FixedUpdate depends on accumulated time, so a test either sets the fixed step to
 * DT, for one call a frame, or counts the frames.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/LifecycleRecorder.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;
using coretest::CallLog;
using coretest::Count;
using coretest::Only;
using coretest::Recorder;

namespace {

constexpr float DT = 1.0f / 60.0f;

struct UpdateOnly : Behaviour
{
    void Update() override { ++m_updates; }
    int m_updates = 0;
};

struct LateOnly : Behaviour
{
    // An empty body is enough: the callback mask records that a type overrides a callback, not
    // what the override does.
    void LateUpdate() override {}
};

// Overrides nothing itself, inherits LateOnly's LateUpdate.
struct DerivedFromLateOnly : LateOnly
{
};

struct StartAndFixed : Behaviour
{
    void Start() override {}
    void FixedUpdate() override {}
};

// A recorder that switches itself off in Awake: it must still get Awake, and nothing else.
struct DisablesItselfInAwake : Recorder
{
    using Recorder::Recorder;
    void Awake() override
    {
        // The base call comes first so that Awake is logged before the component goes off.
        Recorder::Awake();
        SetEnabled(false);
    }
};

} // namespace

TEST(Behaviour, AddComponentOnAnActiveObjectAwakesAndEnablesAtOnceAndStartsInTheNextFrame)
{
    // Declared before the World and so destroyed after it: a callback made while the World is torn
    // down still has a log to write to.
    CallLog log;
    World world;
    GameObject* go = GameObject::Create("go");
    Recorder* r = go->AddComponent<Recorder>(&log, "r");
    EXPECT_EQ(log, (CallLog{"r.Awake", "r.OnEnable"}));
    EXPECT_TRUE(r->isActiveAndEnabled());

    log.clear();
    world.Step(DT);
    // 1/60 s is less than the default fixed step of 0.02 s, so no FixedUpdate yet.
    EXPECT_EQ(log, (CallLog{"r.Start", "r.Update", "r.LateUpdate"}));
}

TEST(Behaviour, DisabledComponentAwakesButGetsNoEnableStartOrUpdates)
{
    CallLog log;
    World world;
    // With the fixed step equal to the frame time, each frame brings one FixedUpdate, which makes
    // the full order below predictable.
    Time::SetFixedDeltaTime(DT);
    GameObject* go = GameObject::Create("go");
    auto made = std::make_unique<Recorder>(&log, "r");
    // Switched off before it is attached, because AddComponent on an active object would run
    // OnEnable straight away.
    made->SetEnabled(false);
    Recorder* r = static_cast<Recorder*>(go->AttachComponent(std::move(made)));
    EXPECT_EQ(log, (CallLog{"r.Awake"}));

    world.StepFrames(3, DT);
    EXPECT_EQ(log, (CallLog{"r.Awake"}));

    r->SetEnabled(true);
    EXPECT_EQ(log.back(), "r.OnEnable");
    log.clear();
    world.Step(DT);
    EXPECT_EQ(log, (CallLog{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST(Behaviour, DisablingItselfInAwakeStopsEveryLaterCallback)
{
    CallLog log;
    World world;
    GameObject::Create("go")->AddComponent<DisablesItselfInAwake>(&log, "r");
    world.StepFrames(2, DT);
    // No OnDisable either: the component was never enabled, so there is nothing to undo.
    EXPECT_EQ(log, (CallLog{"r.Awake"}));
}

TEST(Behaviour, ComponentOnAnInactiveObjectAwakesAtItsFirstActivationOnly)
{
    CallLog log;
    World world;
    GameObject* go = GameObject::Create("go");
    go->SetActive(false);
    go->AddComponent<Recorder>(&log, "r");
    world.StepFrames(2, DT);
    EXPECT_TRUE(log.empty());

    // Three switches without a frame between them: the first brings Awake and OnEnable, the second
    // OnDisable, the third OnEnable alone. Start is still owed and comes in the next Step.
    go->SetActive(true);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(log, (CallLog{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnEnable"}));

    log.clear();
    world.Step(DT); // the third 1/60 s frame crosses the second 0.02 s fixed step
    EXPECT_EQ(log, (CallLog{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST(Behaviour, StartRunsOnceAndOnlyWhileEnabledAndActive)
{
    CallLog log;
    World world;
    GameObject* go = GameObject::Create("go");
    Recorder* r = go->AddComponent<Recorder>(&log, "r");
    r->SetEnabled(false);
    world.StepFrames(2, DT);
    EXPECT_EQ(Count(log, "r.Start"), 0u);

    r->SetEnabled(true);
    // The component is enabled again and due to start, but its object goes inactive before a frame
    // runs, so Start has to wait.
    go->SetActive(false);
    world.Step(DT);
    EXPECT_EQ(Count(log, "r.Start"), 0u);

    go->SetActive(true);
    world.Step(DT);
    // Start has run by now; neither switching the component nor switching the object may bring a
    // second one.
    r->SetEnabled(false);
    r->SetEnabled(true);
    go->SetActive(false);
    go->SetActive(true);
    world.StepFrames(2, DT);
    EXPECT_EQ(Count(log, "r.Start"), 1u);
    EXPECT_EQ(Count(log, "r.Awake"), 1u);
    // One frame after the object came back plus the two just stepped; the three earlier frames
    // found the component disabled or its object inactive.
    EXPECT_EQ(Count(log, "r.Update"), 3u);
}

TEST(Behaviour, ComponentAddedDuringUpdateStartsInTheNextFrameBeforeItsFirstUpdate)
{
    CallLog log;
    World world;
    GameObject* go = GameObject::Create("go");
    Recorder* spawner = go->AddComponent<Recorder>(&log, "spawner");
    spawner->m_hook = [&](std::string_view callback) {
        // Limited to frame 0, or the spawner would add another recorder in every frame.
        if (callback == "Update" && Time::frameCount() == 0)
        {
            go->AddComponent<Recorder>(&log, "late");
        }
    };
    log.clear();
    world.Step(DT);
    // The new component wakes inside the running Update pass but takes no part in the rest of this
    // frame, not even in its LateUpdate.
    EXPECT_EQ(log, (CallLog{"spawner.Start", "spawner.Update", "late.Awake", "late.OnEnable",
                            "spawner.LateUpdate"}));

    log.clear();
    world.Step(DT);
    // Two frames make 2/60 s, about 0.033 s, which passes the 0.02 s fixed step once. The late
    // component starts before that FixedUpdate, not just before its first Update.
    EXPECT_EQ(log, (CallLog{"late.Start", "spawner.FixedUpdate", "late.FixedUpdate", "spawner.Update",
                            "late.Update", "spawner.LateUpdate", "late.LateUpdate"}));
}

TEST(Behaviour, NoPerFrameCallbacksOnADisabledComponentOrAnInactiveObject)
{
    struct Case
    {
        const char* name;
        bool disableComponent;
        bool deactivateObject;
        bool deactivateParent;
    };
    const Case cases[] = {
        {"disabled component", true, false, false},
        {"inactive object", false, true, false},
        {"inactive parent", false, false, true},
    };
    for (const Case& c : cases)
    {
        CallLog log;
        World world;
        Time::SetFixedDeltaTime(DT);
        GameObject* parent = GameObject::Create("parent");
        GameObject* go = GameObject::Create("go", parent->transform());
        Recorder* r = go->AddComponent<Recorder>(&log, "r");
        world.Step(DT);
        // Shows that the recorder does receive callbacks while active; without this, the empty log
        // below would prove nothing.
        ASSERT_EQ(Count(log, "r.FixedUpdate"), 1u) << c.name;

        if (c.disableComponent)
            r->SetEnabled(false);
        if (c.deactivateObject)
            go->SetActive(false);
        if (c.deactivateParent)
            parent->SetActive(false);
        // Drops the OnDisable that the switch above has just logged.
        log.clear();
        world.StepFrames(3, DT);
        EXPECT_TRUE(log.empty()) << c.name;
    }
}

TEST(Behaviour, DestructionDisablesOnceAndCallsOnDestroyOnlyAfterAwake)
{
    struct Case
    {
        const char* name;
        bool startInactive;
        bool disableFirst;
        bool activateThenDeactivate;
        CallLog expected;
    };
    // OnDisable is expected only where the component is still enabled at the end; the other cases
    // that woke had theirs before the log was cleared. OnDestroy pairs with Awake, so an object
    // that was never active gets neither.
    const Case cases[] = {
        {"live", false, false, false, {"r.OnDisable", "r.OnDestroy"}},
        {"disabled", false, true, false, {"r.OnDestroy"}},
        {"never active", true, false, false, {}},
        {"deactivated after awake", true, false, true, {"r.OnDestroy"}},
    };
    for (const Case& c : cases)
    {
        CallLog log;
        World world;
        GameObject* go = GameObject::Create("go");
        if (c.startInactive)
            go->SetActive(false);
        Recorder* r = go->AddComponent<Recorder>(&log, "r");
        if (c.disableFirst)
            r->SetEnabled(false);
        if (c.activateThenDeactivate)
        {
            go->SetActive(true);
            go->SetActive(false);
        }
        world.Step(DT);
        log.clear();
        // Destroy takes effect at the end of the next Step, which still runs the updates. Since
        // FixedUpdate and LateUpdate also end in "Update", the one suffix filter below removes all
        // three.
        Object::Destroy(go);
        world.Step(DT);
        // The object works until the end of the frame; only the teardown matters here.
        std::erase_if(log, [](const std::string& e) { return e.ends_with("Update"); });
        EXPECT_EQ(log, c.expected) << c.name;
    }
}

TEST(Behaviour, ComponentsRunInCreationOrderWithinAPhase)
{
    CallLog log;
    World world;
    Time::SetFixedDeltaTime(DT);
    GameObject* first = GameObject::Create("first");
    GameObject* second = GameObject::Create("second");
    Recorder* a = first->AddComponent<Recorder>(&log, "a");
    second->AddComponent<Recorder>(&log, "b");
    first->AddComponent<Recorder>(&log, "c");
    // a is enabled last, so it starts last; its updates still come first.
    a->SetEnabled(false);
    // b and c start in this frame, which leaves a as the only one to start in the next.
    world.Step(DT);
    a->SetEnabled(true);
    log.clear();
    world.Step(DT);
    EXPECT_EQ(Only(log, "Start"), (CallLog{"a.Start"}));
    // Only matches the dot as well, so "Update" does not pick up FixedUpdate or LateUpdate.
    EXPECT_EQ(Only(log, "FixedUpdate"), (CallLog{"a.FixedUpdate", "b.FixedUpdate", "c.FixedUpdate"}));
    EXPECT_EQ(Only(log, "Update"), (CallLog{"a.Update", "b.Update", "c.Update"}));
    EXPECT_EQ(Only(log, "LateUpdate"), (CallLog{"a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}));

    // Re-enabling in the middle of an Update pass keeps the order too.
    Recorder* b = second->GetComponent<Recorder>();
    // b runs after a, so the hook switches off and on a component that this pass has already
    // visited. If enabling put a at the end of the list, the next frame would run b, c, a.
    b->m_hook = [&](std::string_view callback) {
        if (callback == "Update")
        {
            a->SetEnabled(false);
            a->SetEnabled(true);
        }
    };
    world.Step(DT);
    log.clear();
    // The hook is still set and fires in this frame too, so this also shows that a is not updated
    // a second time within one pass.
    world.Step(DT);
    EXPECT_EQ(Only(log, "Update"), (CallLog{"a.Update", "b.Update", "c.Update"}));
}

TEST(Behaviour, CallbackMaskListsOnlyTheCallbacksATypeOverrides)
{
    struct Case
    {
        const char* name;
        uint8_t mask;
        uint8_t expected;
    };
    // The mask covers Start and the three update callbacks. Recorder overrides Awake, OnEnable,
    // OnDisable and OnDestroy as well, yet they add no bit.
    const Case cases[] = {
        {"Update only", CallbackMaskOf<UpdateOnly>(), Behaviour::HAS_UPDATE},
        {"LateUpdate only", CallbackMaskOf<LateOnly>(), Behaviour::HAS_LATE_UPDATE},
        {"inherited LateUpdate", CallbackMaskOf<DerivedFromLateOnly>(), Behaviour::HAS_LATE_UPDATE},
        {"Start and FixedUpdate", CallbackMaskOf<StartAndFixed>(),
         Behaviour::HAS_START | Behaviour::HAS_FIXED_UPDATE},
        {"everything", CallbackMaskOf<Recorder>(),
         Behaviour::HAS_START | Behaviour::HAS_UPDATE | Behaviour::HAS_FIXED_UPDATE |
             Behaviour::HAS_LATE_UPDATE},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.mask, c.expected) << c.name;
    }

    World world;
    GameObject* go = GameObject::Create("go");
    UpdateOnly* u = go->AddComponent<UpdateOnly>();
    // AddComponent knows the concrete type, and the component ends up with that type's mask.
    EXPECT_EQ(u->callbackMask(), Behaviour::HAS_UPDATE);
    world.StepFrames(2, DT);
    EXPECT_EQ(u->m_updates, 2);
}

TEST(Behaviour, ClearedUpdateMaskKeepsAComponentOutOfTheUpdatePass)
{
    CallLog log;
    World world;
    auto made = std::make_unique<Recorder>(&log, "r");
    // Set before attaching, and attaching keeps it, although Recorder overrides all four
    // callbacks.
    made->SetCallbackMask(Behaviour::HAS_START | Behaviour::HAS_LATE_UPDATE);
    GameObject::Create("go")->AttachComponent(std::move(made));
    log.clear();
    world.StepFrames(2, DT);
    // A fixed step falls due in the second frame, at 0.033 s, but HAS_FIXED_UPDATE is cleared too,
    // so it leaves no entry.
    EXPECT_EQ(log, (CallLog{"r.Start", "r.LateUpdate", "r.LateUpdate"}));
}
