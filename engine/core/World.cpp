/*
 * Drives the frame loop and carries engine objects through awake, enable, start, disable and
 * destruction. A component that becomes live waits in the start queue until a start pass runs its
 * Start, then joins the phase lists matching its callback mask, which Step and the fixed steps
 * walk in creation order. Destruction normally goes the other way through a queue emptied near the
 * end of Step, while DestroyImmediate takes the same teardown path at once. Callbacks can change
 * these structures while they are being walked, so the code swaps buffers, loops by index, leaves
 * holes or checks a Ref again instead of trusting an earlier read. State flags are set before the
 * callback they guard, which keeps re-entrant calls from repeating a step.
 */
#include "engine/core/World.h"

#include "engine/content/ContentDatabase.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>
#include <string>

namespace engine {

namespace {
// A frame may not spend unbounded time catching up on physics.
constexpr int MAX_FIXED_STEPS_PER_FRAME = 64;
// Start may enable more components, which start in the same pass, and OnDestroy may destroy more
// objects, which go in the same frame: up to this many rounds. What is left waits for the next
// pass, with a warning (components that keep enabling or destroying each other).
constexpr int MAX_START_ROUNDS = 16;
constexpr int MAX_DESTROY_ROUNDS = 16;
// Tearing down a scene or the world destroys the objects that OnDestroy callbacks create there
// too, for up to this many rounds.
constexpr int MAX_TEARDOWN_ROUNDS = 16;
} // namespace

// ---------------------------------------------------------------- PhaseList

void World::PhaseList::Add(Behaviour* behaviour)
{
    // m_listSlot holds the behaviour's place in this list: -1 means absent, -2 means waiting in
    // m_incoming, and zero or more is its index in m_entries. Anything but -1 is already listed,
    // so adding twice does nothing.
    if (behaviour->m_listSlot[m_slot] != -1)
        return;
    // During a walk the entries must not move, since an insert would shift the indices ForEach is
    // using. The newcomer waits and gets its first call in a later walk.
    if (m_iterating > 0)
    {
        behaviour->m_listSlot[m_slot] = -2;
        m_incoming.push_back(behaviour);
        return;
    }
    // The order checks below dereference the entries, so null holes have to go first.
    if (m_holes)
        Compact();
    // New behaviours usually have the highest creation order, so this append avoids the search and
    // the renumbering.
    if (m_entries.empty() || m_entries.back()->m_creationOrder < behaviour->m_creationOrder)
    {
        behaviour->m_listSlot[m_slot] = static_cast<int32_t>(m_entries.size());
        m_entries.push_back(behaviour);
        return;
    }
    // Keep creation order: components run in the order they were made.
    auto it = std::upper_bound(m_entries.begin(), m_entries.end(), behaviour, [](Behaviour* a, Behaviour* b) {
        return a->m_creationOrder < b->m_creationOrder;
    });
    // Every entry from the insertion point on has moved and needs its slot rewritten. With orders
    // 1, 4, 9, adding 6 puts it at index 2 and changes the slot of 9 from 2 to 3.
    it = m_entries.insert(it, behaviour);
    for (auto i = it; i != m_entries.end(); ++i)
        (*i)->m_listSlot[m_slot] = static_cast<int32_t>(i - m_entries.begin());
}

// Leaves a null hole instead of erasing, so the other slots stay valid and a running ForEach can
// go on. A behaviour that is not in the list is ignored, which lets callers remove without
// checking.
void World::PhaseList::Remove(Behaviour* behaviour)
{
    const int32_t slot = behaviour->m_listSlot[m_slot];
    if (slot == -1)
        return;
    if (slot == -2)
    {
        m_incoming.erase(std::find(m_incoming.begin(), m_incoming.end(), behaviour));
    }
    else
    {
        m_entries[static_cast<size_t>(slot)] = nullptr;
        m_holes = true;
    }
    behaviour->m_listSlot[m_slot] = -1;
}

// Closes the holes in place and keeps the order. The write index never passes the read index, so
// no unread entry is overwritten: A, null, C, null, E becomes A, C, E with slots 0, 1, 2. Must not
// run during a walk, because it moves entries.
void World::PhaseList::Compact()
{
    if (m_holes)
    {
        size_t out = 0;
        for (Behaviour* b : m_entries)
        {
            if (b != nullptr)
            {
                b->m_listSlot[m_slot] = static_cast<int32_t>(out);
                m_entries[out++] = b;
            }
        }
        m_entries.resize(out);
        m_holes = false;
    }
}

// Calls the behaviours present when the walk begins. m_iterating is a counter, so with nested
// walks of the same list only the outermost one compacts and merges the newcomers.
template <typename F> void World::PhaseList::ForEach(F&& call)
{
    ++m_iterating;
    const size_t count = m_entries.size();
    // Thousands of behaviours live all over the heap: fetch a behaviour a few calls ahead, and its
    // transform, which most callbacks touch, once the behaviour has arrived.
    constexpr size_t AHEAD = 8;
    for (size_t i = 0; i < count; ++i)
    {
        if (i + 2 * AHEAD < count && m_entries[i + 2 * AHEAD] != nullptr)
        {
            // Its first 128 bytes: the component's fields and the first of its own.
            const char* ahead = reinterpret_cast<const char*>(m_entries[i + 2 * AHEAD]);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
            // The last byte of the range: if the object does not start on a cache line boundary,
            // its 128 bytes reach into a third line.
            __builtin_prefetch(ahead + 127);
        }
        // Finding the transform reads the behaviour itself, so this runs 8 entries ahead, for a
        // behaviour whose own fetch was issued 8 calls earlier at distance 16.
        if (i + AHEAD < count && m_entries[i + AHEAD] != nullptr)
            m_entries[i + AHEAD]->transform()->Prefetch();
        // Read again at call time, since an earlier callback may have disabled this behaviour and
        // left null here.
        if (Behaviour* b = m_entries[i])
            call(b);
    }
    --m_iterating;
    if (m_iterating == 0)
    {
        Compact();
        if (!m_incoming.empty())
        {
            std::vector<Behaviour*> incoming;
            incoming.swap(m_incoming);
            for (Behaviour* b : incoming)
            {
                // Add ignores a behaviour still marked as waiting, so the mark is reset first.
                // m_iterating is zero by now, so Add places it straight into m_entries.
                b->m_listSlot[m_slot] = -1;
                Add(b);
            }
        }
    }
}

// ---------------------------------------------------------------- World

World::World()
{
    if (s_current != nullptr)
        throw std::logic_error("only one World may exist at a time");
    // Set before the services are built, so that World::Current() already works inside their
    // constructors.
    s_current = this;
    m_sceneManager = std::make_unique<SceneManager>(*this);
    m_routines = std::make_unique<RoutineScheduler>(*this);
    m_tweens = std::make_unique<TweenManager>();
    m_input = std::make_unique<Input>();
}

World::~World()
{
    m_shuttingDown = true;
    // Walks a copy, so a system may call RemoveSystem from its shutdown hook.
    for (WorldSystem* system : std::vector<WorldSystem*>(m_systems))
        system->OnWorldShutdown();
    m_systems.clear();
    // Objects first: their callbacks may still use routines, tweens, content.
    SceneManager& scenes = *m_sceneManager;
    // Ends only because DestroyScene takes the scene out of m_scenes.
    while (!scenes.m_scenes.empty())
        scenes.DestroyScene(scenes.m_scenes.back().get());
    for (int guard = 0; scenes.m_persistent->rootCount() > 0 && guard < MAX_TEARDOWN_ROUNDS; ++guard)
    {
        std::vector<GameObject*> roots = scenes.m_persistent->GetRootGameObjects();
        for (GameObject* root : roots)
            DestroyImmediate(root);
    }
    m_routines->StopAllNow();
    m_tweens->KillAll();
    m_ownedSystems.clear();
    m_content.reset();
    m_tweens.reset();
    m_routines.reset();
    m_input.reset();
    m_sceneManager.reset();
    // Cleared last, so the destructors of the systems and services above can still reach the
    // current world.
    s_current = nullptr;
}

World& World::Current()
{
    assert(s_current != nullptr && "no World exists");
    return *s_current;
}

void World::SetContent(std::unique_ptr<ContentDatabase> content)
{
    m_content = std::move(content);
}

// Drops only the hook pointer. A system made by System() stays owned by m_ownedSystems and is
// still found by FindSystem.
void World::RemoveSystem(WorldSystem* system)
{
    m_systems.erase(std::remove(m_systems.begin(), m_systems.end(), system), m_systems.end());
}

void World::Step(float unscaledDeltaTime)
{
    TimeState& t = m_time;
    // A negative duration counts as zero and a long one is cut, so no clock runs backwards or
    // leaps after a stall.
    const float dt = std::clamp(unscaledDeltaTime, 0.0f, Time::MAXIMUM_DELTA_TIME);
    t.unscaledDeltaTime = dt;
    t.deltaTime = dt * t.timeScale;
    t.unscaledTime += dt;
    t.time += t.deltaTime;

    m_stepping = true;
    m_input->BeginFrame(t.frameCount);
    if (m_input->quitRequested())
        m_quitRequested = true;

    // Runs before the fixed steps, so components enabled since the last frame can get FixedUpdate
    // in this one. The second pass below does the same for Update, after fixed steps and input
    // dispatch may have enabled more.
    RunPendingStarts();
    RunFixedSteps();
    for (size_t i = 0; i < m_systems.size(); ++i) // a hook may create a system
        m_systems[i]->OnInputDispatch();
    RunPendingStarts();

    m_update.ForEach([](Behaviour* b) { b->Update(); });
    m_routines->Resume(t.deltaTime, t.unscaledDeltaTime, t.frameCount);
    m_tweens->Update(t.deltaTime, t.unscaledDeltaTime);
    for (size_t i = 0; i < m_systems.size(); ++i) // a hook may create a system
        m_systems[i]->OnAnimate(t.deltaTime, t.unscaledDeltaTime);
    m_lateUpdate.ForEach([](Behaviour* b) { b->LateUpdate(); });
    for (size_t i = 0; i < m_systems.size(); ++i) // a hook may create a system
        m_systems[i]->OnCameras();
    for (size_t i = 0; i < m_systems.size(); ++i) // a hook may create a system
        m_systems[i]->OnRender();
    m_routines->ResumeEndOfFrame(t.frameCount);

    // Uses scaled time, so delayed destruction stands still while timeScale is zero; queued
    // requests are carried out regardless.
    ProcessDestroys(t.deltaTime);
    m_sceneManager->FlushPending();
    // Raised at the end, so input, callbacks and routines see the same number throughout the
    // frame.
    ++t.frameCount;
    m_stepping = false;
}

void World::RunPendingStarts()
{
    // Starts may enable more components; they start in this pass too.
    for (int guard = 0; !m_pendingStart.empty() && guard < MAX_START_ROUNDS; ++guard)
    {
        m_startBuffer.clear();
        // Start may append to m_pendingStart, so the round walks a buffer that no longer receives
        // entries. Swapping also reuses the capacity of both vectors.
        m_startBuffer.swap(m_pendingStart);
        for (Ref<Behaviour>& ref : m_startBuffer)
        {
            Behaviour* b = ref.Get();
            if (b == nullptr)
                continue;
            // Cleared before the checks: a component disabled while it waited is skipped here, and
            // must be able to queue again when it is next enabled.
            b->m_startPending = false;
            if (!b->m_live || b->m_started)
                continue;
            // Set before the call, so a Start that disables and re-enables its own component goes
            // straight to the phase lists instead of queueing a second Start. The Add calls below
            // then find it already listed and do nothing.
            b->m_started = true;
            b->Start();
            if (b->m_live)
            {
                const uint8_t mask = b->m_callbackMask;
                if (mask & Behaviour::HAS_UPDATE)
                    m_update.Add(b);
                if (mask & Behaviour::HAS_FIXED_UPDATE)
                    m_fixedUpdate.Add(b);
                if (mask & Behaviour::HAS_LATE_UPDATE)
                    m_lateUpdate.Add(b);
            }
        }
    }
    if (!m_pendingStart.empty())
        Log::Warning("Start kept enabling components for " + std::to_string(MAX_START_ROUNDS) +
                     " rounds: the rest start at the next pass");
}

// Turns the variable frame time into whole fixed steps and carries the rest over. With a step of
// 0.02 and an empty accumulator, a frame of 0.05 runs two steps and leaves about 0.01 for the next
// frame. A timeScale of zero gives no steps.
void World::RunFixedSteps()
{
    TimeState& t = m_time;
    if (t.deltaTime <= 0.0f)
        return;
    t.fixedAccumulator += t.deltaTime;
    int steps = 0;
    while (t.fixedAccumulator >= t.fixedDeltaTime && steps < MAX_FIXED_STEPS_PER_FRAME)
    {
        // Read once per step, so the accumulator, fixedTime and the system hooks agree even if a
        // FixedUpdate changes fixedDeltaTime.
        const float step = t.fixedDeltaTime;
        t.fixedAccumulator -= step;
        t.fixedTime += step;
        t.inFixedTimeStep = true;
        m_fixedUpdate.ForEach([](Behaviour* b) { b->FixedUpdate(); });
        for (size_t i = 0; i < m_systems.size(); ++i) // a hook may create a system
            m_systems[i]->OnFixedStep(step);
        t.inFixedTimeStep = false;
        ++steps;
    }
    // At the limit, the backlog is cut to one step at most. The time beyond it is dropped, or each
    // slow frame would hand the next one more work.
    if (steps == MAX_FIXED_STEPS_PER_FRAME)
        t.fixedAccumulator = std::min(t.fixedAccumulator, t.fixedDeltaTime);
}

// ---------------------------------------------------------------- lifecycle

void World::BringAlive(GameObject* root)
{
    // Clear the dormant flags of the whole sub-tree first, so that callbacks
    // see a consistent hierarchy.
    std::vector<GameObject*> stack{root};
    while (!stack.empty())
    {
        GameObject* go = stack.back();
        stack.pop_back();
        go->m_dormant = false;
        for (Transform* child : go->transform()->children())
            stack.push_back(child->gameObject());
    }
    Transform* parent = root->transform()->parent();
    root->m_activeInHierarchy = false;
    // A root without a parent counts as having an active one, so only its own state decides.
    root->RefreshActiveInHierarchy(parent == nullptr || parent->gameObject()->activeInHierarchy());
}

// Runs Awake once, on the first activation under an active object, even if the component is
// disabled; OnEnable also needs m_enabled. Calling it again on a live component does nothing.
void World::ActivateComponent(Component* component)
{
    GameObject* go = component->m_gameObject;
    if (go == nullptr || go->m_dormant || !go->m_activeInHierarchy)
        return;
    if (!component->m_awoken)
    {
        component->m_awoken = true;
        component->Awake();
        // Awake may have deactivated the object, in which case OnEnable has to wait for the next
        // activation.
        if (!go->m_activeInHierarchy)
            return;
    }
    if (component->m_enabled && !component->m_live)
    {
        component->m_live = true;
        component->OnEnable();
        // OnEnable may have disabled the component again. Listing it now would leave a dead
        // behaviour in the phase lists.
        if (component->m_live)
        {
            if (auto* behaviour = dynamic_cast<Behaviour*>(component))
                OnBehaviourLive(behaviour);
        }
    }
}

// Takes the behaviour off the phase lists before OnDisable, and clears m_live first so that a
// nested call returns at once. An entry in the start queue may stay, because RunPendingStarts
// checks m_live. Routines are left running here; they stop when the object is deactivated or the
// component is destroyed.
void World::DeactivateComponent(Component* component)
{
    if (!component->m_live)
        return;
    component->m_live = false;
    if (auto* behaviour = dynamic_cast<Behaviour*>(component))
        OnBehaviourDead(behaviour);
    component->OnDisable();
}

void World::OnBehaviourLive(Behaviour* b)
{
    if (!b->m_started)
    {
        // Toggling a component several times before its Start must queue it only once.
        if (!b->m_startPending)
        {
            b->m_startPending = true;
            m_pendingStart.emplace_back(b);
        }
        return;
    }
    const uint8_t mask = b->m_callbackMask;
    if (mask & Behaviour::HAS_UPDATE)
        m_update.Add(b);
    if (mask & Behaviour::HAS_FIXED_UPDATE)
        m_fixedUpdate.Add(b);
    if (mask & Behaviour::HAS_LATE_UPDATE)
        m_lateUpdate.Add(b);
}

void World::OnBehaviourDead(Behaviour* b)
{
    m_update.Remove(b);
    m_fixedUpdate.Remove(b);
    m_lateUpdate.Remove(b);
}

void World::OnObjectDeactivated(GameObject* object)
{
    for (Component* component : object->m_components)
    {
        auto* behaviour = dynamic_cast<Behaviour*>(component);
        if (behaviour != nullptr && behaviour->m_routineCount > 0)
            m_routines->StopAll(behaviour);
    }
}

// ---------------------------------------------------------------- destruction

void World::RequestDestroy(Object* object, float delaySeconds)
{
    if (object == nullptr || object->m_destroyRequested)
        return;
    // m_destroyRequested stays clear while the delay runs, so a direct request can still overtake
    // it. Several delays may be pending for one object; the first to run out wins.
    if (delaySeconds > 0.0f)
    {
        m_delayed.push_back({Ref<Object>(object), delaySeconds, m_stepping});
        return;
    }
    object->m_destroyRequested = true;
    m_destroyQueue.emplace_back(object);
}

void World::ProcessDestroys(float scaledDeltaTime)
{
    if (!m_delayed.empty())
    {
        for (DelayedDestroy& delayed : m_delayed)
        {
            Object* target = delayed.target.Get();
            if (target == nullptr)
                continue;
            if (delayed.skipCurrentFrame)
            {
                delayed.skipCurrentFrame = false;
                continue;
            }
            // A delay of 0.05 requested during a frame, with later frames of 0.02, is skipped in
            // that frame, then goes to 0.03, 0.01 and below zero, so the object goes in the third
            // frame after.
            delayed.remaining -= scaledDeltaTime;
            if (delayed.remaining <= 0.0f && !target->m_destroyRequested)
            {
                target->m_destroyRequested = true;
                m_destroyQueue.emplace_back(target);
            }
        }
        // Drops the entries whose target is gone or already queued, including further delays for
        // the same object.
        m_delayed.erase(std::remove_if(m_delayed.begin(), m_delayed.end(),
                                       [](const DelayedDestroy& d) {
                                           Object* target = d.target.Get();
                                           return target == nullptr || target->m_destroyRequested;
                                       }),
                        m_delayed.end());
    }
    // OnDestroy may destroy more; those go in the same frame.
    for (int guard = 0; !m_destroyQueue.empty() && guard < MAX_DESTROY_ROUNDS; ++guard)
    {
        m_destroyBuffer.clear();
        m_destroyBuffer.swap(m_destroyQueue);
        for (Ref<Object>& ref : m_destroyBuffer)
        {
            // The Ref may have emptied within this round, for example when a child was queued
            // along with the parent that took it down.
            if (Object* object = ref.Get())
                DestroyObjectNow(object);
        }
    }
    if (!m_destroyQueue.empty())
        Log::Warning("OnDestroy kept destroying objects for " + std::to_string(MAX_DESTROY_ROUNDS) +
                     " rounds: the rest are destroyed at the end of the next frame");
}

// Tears down within the call, without the queue, so a component or GameObject pointer is normally
// invalid on return.
void World::DestroyImmediate(Object* object)
{
    if (object == nullptr)
        return;
    DestroyObjectNow(object);
}

void World::DestroyObjectNow(Object* object)
{
    // A callback may ask again for an object that is already being torn down; the outer call
    // finishes the job.
    if (object->m_tearingDown)
        return;
    if (auto* go = dynamic_cast<GameObject*>(object))
    {
        DestroyGameObjectTree(go);
        return;
    }
    auto* component = dynamic_cast<Component*>(object);
    if (component == nullptr)
    {
        // Assets are shared and owned by whoever loaded them.
        object->m_destroyRequested = false;
        return;
    }
    GameObject* go = component->m_gameObject;
    if (component == go->m_transform)
    {
        Log::Error("A Transform cannot be destroyed on its own; destroy its GameObject", go);
        component->m_destroyRequested = false;
        return;
    }
    // DestroyGameObjectTree is walking this component list by index, and erasing from it here
    // would shift the walk.
    if (go->m_tearingDown)
        return;
    component->m_destroyRequested = true;
    component->m_tearingDown = true;
    DeactivateComponent(component);
    if (auto* behaviour = dynamic_cast<Behaviour*>(component); behaviour && behaviour->m_routineCount > 0)
        m_routines->StopAll(behaviour);
    // OnDestroy is paired with Awake: a component that never awoke gets neither. It is still in
    // the object's list during the call.
    if (component->m_awoken)
        component->OnDestroy();
    // Looked up only now, because the callbacks above may have added or removed components.
    // Watchers are told after the erase, so they see the list without it.
    auto& list = go->m_components;
    list.erase(std::find(list.begin(), list.end(), component));
    ++go->m_componentVersion;
    if (go->m_transform->m_watchers != 0)
        go->m_transform->NotifyWatchers();
    delete component;
}

// Works in separate passes over the subtree: mark, disable, OnDestroy, collect again, unlink,
// delete. Marking comes first so that destroy calls from the callbacks return early for these
// objects.
void World::DestroyGameObjectTree(GameObject* root)
{
    std::vector<GameObject*> tree;
    tree.push_back(root);
    for (size_t i = 0; i < tree.size(); ++i)
    {
        tree[i]->m_destroyRequested = true;
        tree[i]->m_tearingDown = true;
        for (Transform* child : tree[i]->transform()->children())
            tree.push_back(child->gameObject());
    }
    // Disable everything first, then destroy: OnDestroy never sees an
    // enabled neighbour that is about to go.
    for (GameObject* go : tree)
    {
        // Indexed with the size read each time, since OnDisable may add components and invalidate
        // iterators.
        for (size_t i = 0; i < go->m_components.size(); ++i)
            DeactivateComponent(go->m_components[i]);
        // From here on ActivateComponent refuses this object, so a later callback cannot bring its
        // components back to life.
        go->m_activeInHierarchy = false;
        OnObjectDeactivated(go);
    }
    for (GameObject* go : tree)
    {
        for (size_t i = 0; i < go->m_components.size(); ++i)
        {
            Component* c = go->m_components[i];
            if (c->m_awoken)
            {
                // Cleared first, so OnDestroy cannot run twice for this component.
                c->m_awoken = false;
                c->OnDestroy();
            }
        }
    }
    // Callbacks may have re-parented things; re-collect the current sub-tree.
    tree.clear();
    tree.push_back(root);
    for (size_t i = 0; i < tree.size(); ++i)
    {
        for (Transform* child : tree[i]->transform()->children())
            tree.push_back(child->gameObject());
    }
    Transform* parent = root->transform()->parent();
    // Unlinks the root from whatever lists it, a parent or its scene, so no pointer to it remains
    // there after the delete.
    if (parent != nullptr)
    {
        auto& siblings = parent->m_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), root->transform()));
        root->transform()->m_parent = nullptr;
    }
    else if (Scene* scene = root->m_scene)
    {
        scene->RemoveRoot(root);
    }
    // Parents come before their children in the list, so going backwards deletes children first:
    // root, a, b, a1 goes as a1, b, a, root.
    for (size_t i = tree.size(); i-- > 0;)
        delete tree[i];
}

// ---------------------------------------------------------------- application

namespace {

void CollectComponents(GameObject* go, std::vector<Ref<Component>>& out)
{
    for (Component* c : go->components())
        out.emplace_back(c);
    for (Transform* child : go->transform()->children())
        CollectComponents(child->gameObject(), out);
}

} // namespace

// Gathers Refs to the components first and calls afterwards, since a callback may create or
// destroy objects. Components destroyed meanwhile give null and are skipped, those created
// meanwhile are not called, and those that never awoke are left out.
void World::ForEachComponent(void (*call)(Component*, bool), bool value)
{
    std::vector<Ref<Component>> targets;
    for (const auto& scene : m_sceneManager->scenes())
    {
        for (GameObject* root : scene->GetRootGameObjects())
            CollectComponents(root, targets);
    }
    for (GameObject* root : m_sceneManager->persistentScene()->GetRootGameObjects())
        CollectComponents(root, targets);
    for (Ref<Component>& ref : targets)
    {
        Component* c = ref.Get();
        if (c != nullptr && c->m_awoken)
            call(c, value);
    }
}

void World::SendApplicationPause(bool paused)
{
    ForEachComponent([](Component* c, bool v) { c->OnApplicationPause(v); }, paused);
}

void World::SendApplicationFocus(bool focused)
{
    ForEachComponent([](Component* c, bool v) { c->OnApplicationFocus(v); }, focused);
}

// Sends OnApplicationQuit while the objects still exist, then tears them down. The Scene objects
// themselves stay until the world is destroyed.
void World::Quit()
{
    ForEachComponent([](Component* c, bool) { c->OnApplicationQuit(); }, false);
    SceneManager& scenes = *m_sceneManager;
    std::vector<Scene*> all;
    for (const auto& scene : scenes.m_scenes)
        all.push_back(scene.get());
    for (Scene* scene : all)
    {
        // Destroying a root removes it from the scene's own list, so the loop needs a copy.
        std::vector<GameObject*> roots = scene->GetRootGameObjects();
        for (GameObject* root : roots)
            DestroyImmediate(root);
    }
    // The persistent scene is not part of m_scenes and needs its own pass, after the others.
    std::vector<GameObject*> roots = scenes.m_persistent->GetRootGameObjects();
    for (GameObject* root : roots)
        DestroyImmediate(root);
    m_quitRequested = true;
}

} // namespace engine
