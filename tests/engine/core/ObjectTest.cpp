/*
 * Checks how Object::Destroy and Object::DestroyImmediate end GameObjects and components: when the
 * callbacks run, in what order and how often. Recorders append "label.Callback" to a CallLog and
 * pass the callback's name to m_hook, which lets a test destroy something from inside a chosen
 * callback. Refs tell whether a target still lives, since they compare equal to null once it is
 * gone. A World is built before any object is created, and a CallLog is declared ahead of its
 * World so that it outlives the recorders writing to it.
 */
#include "engine/core/Object.h"

#include "engine/core/GameObject.h"
#include "engine/core/LifecycleRecorder.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <set>

using namespace engine;
using coretest::CallLog;
using coretest::Count;
using coretest::Recorder;

namespace {

constexpr float DT = 1.0f / 60.0f;

} // namespace

TEST(Object, DestroyTakesEffectAtTheEndOfTheFrameAndTheObjectWorksUntilThen)
{
    CallLog log;
    World world;
    Recorder* killer = GameObject::Create("killer")->AddComponent<Recorder>(&log, "killer");
    Recorder* victim = GameObject::Create("victim")->AddComponent<Recorder>(&log, "victim");
    // Held as a Ref because it is compared after the frame that destroys its target.
    Ref<GameObject> victimObject = victim->gameObject();
    bool aliveInLateUpdate = false;
    killer->m_hook = [&](std::string_view callback) {
        if (callback == "Update")
            Object::Destroy(victimObject);
    };
    victim->m_hook = [&](std::string_view callback) {
        if (callback == "LateUpdate")
            aliveInLateUpdate = victimObject != nullptr;
    };
    // Drops what creation logged, so the expected list begins with the Start calls of the frame.
    log.clear();
    world.Step(DT);
    EXPECT_TRUE(aliveInLateUpdate);
    EXPECT_EQ(log,
              (CallLog{"killer.Start", "victim.Start", "killer.Update", "victim.Update", "killer.LateUpdate",
                       "victim.LateUpdate", "victim.OnDisable", "victim.OnDestroy"}));
    EXPECT_EQ(victimObject, nullptr);
    // Only the killer's object is left as a root.
    EXPECT_EQ(world.sceneManager().GetActiveScene()->rootCount(), 1);
}

TEST(Object, DelayedDestroyCountsScaledTimeFromTheFrameAfterTheRequest)
{
    // Frames of 0.1 s and a delay of 0.22 s, away from any frame boundary.
    struct Case
    {
        const char* name;
        float timeScale;
        bool requestInUpdate;
        int stepsUntilGone; // counting the step the request was made in, if any
    };
    const Case cases[] = {
        {"between frames", 1.0f, false, 3},  // 0.1 + 0.1 + 0.1 >= 0.22
        {"half speed", 0.5f, false, 5},      // 5 × 0.05 >= 0.22
        {"from Update", 1.0f, true, 4},      // the request's own frame does not count
        {"stopped time", 0.0f, false, 1000}, // never
    };
    for (const Case& c : cases)
    {
        CallLog log;
        World world;
        Time::SetTimeScale(c.timeScale);
        Recorder* r = GameObject::Create("go")->AddComponent<Recorder>(&log, "r");
        Ref<GameObject> go = r->gameObject();
        if (c.requestInUpdate)
        {
            r->m_hook = [&](std::string_view callback) {
                // The test for frame 0 keeps this to a single request, made during step 1. The
                // 0.22 s are then used up by steps 2, 3 and 4, which gives the 4 in the table.
                if (callback == "Update" && Time::frameCount() == 0)
                    Object::Destroy(go, 0.22f);
            };
        }
        else
        {
            Object::Destroy(go, 0.22f);
        }
        int steps = 0;
        // The cap ends the loop when time is stopped and the delay cannot run out; the 1000
        // expected for that case is the cap itself.
        while (go != nullptr && steps < 1000)
        {
            world.Step(0.1f);
            ++steps;
        }
        EXPECT_EQ(steps, c.stepsUntilGone) << c.name;
    }
}

TEST(Object, DestroyingSomethingAlreadyGoneOrDoomedIsANoOp)
{
    CallLog log;
    World world;
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    Recorder* r = child->AddComponent<Recorder>(&log, "child");
    Ref<GameObject> childRef = child;
    // The child is doomed five times over: directly, once more, through its component, through its
    // parent and with a delay. Its OnDisable and OnDestroy still run once each.
    Object::Destroy(child);
    Object::Destroy(child);
    Object::Destroy(r);
    Object::Destroy(parent);
    Object::Destroy(child, 1.0f);
    world.Step(DT);
    EXPECT_EQ(childRef, nullptr);
    EXPECT_EQ(Count(log, "child.OnDestroy"), 1u);
    EXPECT_EQ(Count(log, "child.OnDisable"), 1u);

    // childRef reads as null by now, so these two calls get a null object just like the plain
    // nullptr after them.
    Object::Destroy(childRef);
    Object::DestroyImmediate(childRef);
    Object::Destroy(nullptr);
    // 70 frames of 1/60 s make about 1.17 s, so the 1 s delay asked for above runs out in here and
    // must find nothing left to destroy.
    world.StepFrames(70, DT);
    EXPECT_EQ(Count(log, "child.OnDestroy"), 1u);
}

TEST(Object, DestroyingFromInsideCallbacksIsSafe)
{
    // The actor destroys the victim from one of its callbacks; afterwards the actor is destroyed too
    // (the OnDestroy cases act then). Every callback still runs exactly once.
    struct Case
    {
        const char* name;
        const char* callback;
        bool immediate;
        bool victimIsSelf;
        bool deactivateActor; // fires OnDisable before any destruction
    };
    const Case cases[] = {
        {"Update destroys itself", "Update", false, true, false},
        {"Update destroys a later object at once", "Update", true, false, false},
        {"OnDisable on deactivation destroys itself", "OnDisable", false, true, true},
        {"OnDisable while going destroys itself at once", "OnDisable", true, true, false},
        {"OnDestroy destroys another", "OnDestroy", false, false, false},
        {"OnDestroy destroys another at once", "OnDestroy", true, false, false},
        {"OnDestroy destroys itself again", "OnDestroy", false, true, false},
        {"OnDestroy destroys itself again at once", "OnDestroy", true, true, false},
    };
    for (const Case& c : cases)
    {
        CallLog log;
        World world;
        Recorder* actor = GameObject::Create("actor")->AddComponent<Recorder>(&log, "actor");
        Recorder* other = GameObject::Create("other")->AddComponent<Recorder>(&log, "other");
        Ref<GameObject> actorObject = actor->gameObject();
        Ref<GameObject> victim = c.victimIsSelf ? actor->gameObject() : other->gameObject();
        world.Step(DT);
        actor->m_hook = [&](std::string_view callback) {
            // Other callbacks pass through untouched; only the one named in the row triggers the
            // destruction.
            if (callback != c.callback)
                return;
            if (c.immediate)
                Object::DestroyImmediate(victim);
            else
                Object::Destroy(victim);
        };
        log.clear();
        // Deactivation runs OnDisable right here. The count of one further down therefore also
        // shows that the later destruction does not run it a second time.
        if (c.deactivateActor)
            actorObject->SetActive(false);
        world.Step(DT);
        // The actor is still alive here in the OnDestroy rows, in the row where Update destroys
        // the other object, and in the row where OnDisable waits for a destruction. This request
        // sets off the hooks that have not fired yet.
        if (actorObject != nullptr)
            Object::Destroy(actorObject);
        // A Destroy asked for inside the actor's OnDestroy has to be finished within this same
        // step, because the victim is checked right after it with no further frame.
        world.Step(DT);
        EXPECT_EQ(victim, nullptr) << c.name;
        EXPECT_EQ(actorObject, nullptr) << c.name;
        EXPECT_EQ(Count(log, "actor.OnDisable"), 1u) << c.name;
        EXPECT_EQ(Count(log, "actor.OnDestroy"), 1u) << c.name;
        if (!c.victimIsSelf)
        {
            EXPECT_EQ(Count(log, "other.OnDisable"), 1u) << c.name;
            EXPECT_EQ(Count(log, "other.OnDestroy"), 1u) << c.name;
        }
    }
}

TEST(Object, DestroyImmediateOfAChildFromItsParentsOnDestroyDestroysItOnce)
{
    CallLog log;
    World world;
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    Recorder* p = parent->AddComponent<Recorder>(&log, "parent");
    child->AddComponent<Recorder>(&log, "child");
    Ref<GameObject> childRef = child;
    // Tries twice to destroy the child while its parent is going: in the parent's OnDisable,
    // before the child is disabled, and in the parent's OnDestroy, when the child is disabled but
    // not yet destroyed. The expected order is the same as without a hook, so neither call may
    // disturb the destruction already under way.
    p->m_hook = [&](std::string_view callback) {
        if (callback == "OnDestroy" || callback == "OnDisable")
            Object::DestroyImmediate(childRef);
    };
    log.clear();
    Object::DestroyImmediate(parent);
    EXPECT_EQ(childRef, nullptr);
    EXPECT_EQ(log, (CallLog{"parent.OnDisable", "child.OnDisable", "parent.OnDestroy", "child.OnDestroy"}));
}

TEST(Object, DestroyImmediateRunsTheCallbacksAtOnce)
{
    CallLog log;
    World world;
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    parent->AddComponent<Recorder>(&log, "parent");
    child->AddComponent<Recorder>(&log, "child");
    Ref<GameObject> childRef = child;
    log.clear();
    Object::DestroyImmediate(parent);
    // Everything is disabled before anything is destroyed.
    EXPECT_EQ(log, (CallLog{"parent.OnDisable", "child.OnDisable", "parent.OnDestroy", "child.OnDestroy"}));
    EXPECT_EQ(childRef, nullptr);
    EXPECT_EQ(world.sceneManager().GetActiveScene()->rootCount(), 0);
    // No expectation follows: it is enough that a frame over the emptied scene completes.
    world.Step(DT);
}

TEST(Object, DestroyingAChildDetachesItFromItsParent)
{
    World world;
    GameObject* parent = GameObject::Create("parent");
    GameObject* first = GameObject::Create("first", parent->transform());
    GameObject* second = GameObject::Create("second", parent->transform());
    Object::Destroy(first);
    world.Step(DT);
    // Stops the test on a wrong count, so that GetChild(0) is asked only when a child exists. The
    // second child has moved up from index 1 to 0.
    ASSERT_EQ(parent->transform()->childCount(), 1);
    EXPECT_EQ(parent->transform()->GetChild(0), second->transform());
}

TEST(Object, DestroyingAComponentKeepsItsObjectAndTheOtherComponents)
{
    CallLog log;
    World world;
    GameObject* go = GameObject::Create("go");
    Recorder* doomed = go->AddComponent<Recorder>(&log, "doomed");
    go->AddComponent<Recorder>(&log, "kept");
    Ref<Recorder> doomedRef = doomed;
    Object::Destroy(doomed);
    log.clear();
    world.Step(DT);
    EXPECT_EQ(doomedRef, nullptr);
    EXPECT_EQ(Count(log, "doomed.OnDestroy"), 1u);
    // The two left are the Transform and the kept Recorder.
    EXPECT_EQ(go->components().size(), 2u);
    ASSERT_NE(go->GetComponent<Recorder>(), nullptr);
    log.clear();
    // One frame of 1/60 s stays below the default fixed step of 0.02 s, but two make 0.033 s. That
    // is why this second frame contains a FixedUpdate.
    world.Step(DT);
    EXPECT_EQ(log, (CallLog{"kept.FixedUpdate", "kept.Update", "kept.LateUpdate"}));
}

TEST(Object, TransformCannotBeDestroyedOnItsOwn)
{
    World world;
    LogCapture capture;
    GameObject* go = GameObject::Create("go");
    Ref<GameObject> goRef = go;
    // The request is refused with a log line, and it does not spread to the object that owns the
    // transform.
    Object::Destroy(go->transform());
    world.Step(DT);
    EXPECT_NE(goRef, nullptr);
    EXPECT_EQ(go->transform(), go->components()[0]);
    EXPECT_EQ(capture.Count("Transform cannot be destroyed"), 1u);
}

TEST(Object, InstanceIdsAreUniqueAndNeverReused)
{
    World world;
    std::set<int32_t> ids;
    for (int i = 0; i < 10; ++i)
    {
        GameObject* go = GameObject::Create("go");
        // Creating and destroying in turn lets storage be used again. If ids followed the storage,
        // the set would end up smaller than 10 objects × 2 ids = 20.
        ids.insert(go->GetInstanceID());
        ids.insert(go->transform()->GetInstanceID());
        Object::DestroyImmediate(go);
    }
    EXPECT_EQ(ids.size(), 20u);
}
