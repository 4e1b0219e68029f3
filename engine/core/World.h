#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Time.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Behaviour;
class Component;
class ContentDatabase;
class GameObject;
class Input;
class RoutineScheduler;
class SceneManager;
class TweenManager;

// An engine module that takes part in the frame loop (physics, UI events,
// animators, cameras, rendering). Hooks run in the order the systems were
// added.
class WorldSystem
{
public:
    virtual ~WorldSystem() = default;
    // After the FixedUpdate callbacks of one fixed step: simulate, report contacts.
    virtual void OnFixedStep(float step) {}
    // After input polling, before Update: UI pointer events, collider presses.
    virtual void OnInputDispatch() {}
    // After tweens: animators.
    virtual void OnAnimate(float deltaTime, float unscaledDeltaTime) {}
    // After LateUpdate: virtual-camera brain.
    virtual void OnCameras() {}
    virtual void OnRender() {}
    // Before the world tears down its objects.
    virtual void OnWorldShutdown() {}
};

// One game world: scenes, objects, time, input, routines and tweens, and the
// frame loop that drives them. There is one current world per thread of
// play; statics such as Time and Input read it.
//
// One frame (Step):
//   input poll -> pending Start -> fixed steps (FixedUpdate, systems) ->
//   input dispatch -> Start of components enabled since -> Update ->
//   routines -> tweens -> animators -> LateUpdate -> cameras -> render ->
//   end-of-frame routine waits -> delayed and deferred destruction ->
//   scene unloads and loads requested in the frame.
class World
{
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* TryCurrent() { return s_current; }

    // Runs one frame of the given real duration (cut to MAXIMUM_DELTA_TIME).
    void Step(float unscaledDeltaTime);
    void StepFrames(int frames, float unscaledDeltaTime)
    {
        for (int i = 0; i < frames; ++i)
            Step(unscaledDeltaTime);
    }

    TimeState& time() { return m_time; }
    SceneManager& sceneManager() { return *m_sceneManager; }
    RoutineScheduler& routines() { return *m_routines; }
    TweenManager& tweens() { return *m_tweens; }
    Input& input() { return *m_input; }
    ContentDatabase* content() const { return m_content.get(); }
    void SetContent(std::unique_ptr<ContentDatabase> content);

    void AddSystem(WorldSystem* system) { m_systems.push_back(system); }
    void RemoveSystem(WorldSystem* system);
    // The world's own instance of an engine system (physics, animators, UI
    // events), made on first use and added to the frame loop. T derives from
    // WorldSystem and is constructible from World&.
    template <typename T> T& System()
    {
        for (const auto& owned : m_ownedSystems)
        {
            if (auto* system = dynamic_cast<T*>(owned.get()))
                return *system;
        }
        auto created = std::make_unique<T>(*this);
        T& system = *created;
        m_ownedSystems.push_back(std::move(created));
        AddSystem(&system);
        return system;
    }
    template <typename T> T* FindSystem() const
    {
        for (const auto& owned : m_ownedSystems)
        {
            if (auto* system = dynamic_cast<T*>(owned.get()))
                return system;
        }
        return nullptr;
    }

    // Application notifications to every component of every loaded scene.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    // Quit path: OnApplicationQuit to every component, then every object is
    // disabled and destroyed. The world is empty afterwards.
    void Quit();
    bool quitRequested() const { return m_quitRequested; }
    void RequestQuit() { m_quitRequested = true; }

private:
    // Lifecycle plumbing, reached by the engine's core and content through WorldLifecycle.
    friend class WorldLifecycle;
    void BringAlive(GameObject* root);
    void ActivateComponent(Component* component);
    void DeactivateComponent(Component* component);
    void RequestDestroy(Object* object, float delaySeconds);
    void DestroyImmediate(Object* object);
    uint64_t NextCreationOrder() { return ++m_creationCounter; }
    void OnObjectDeactivated(GameObject* object);

    class PhaseList
    {
    public:
        explicit PhaseList(int slot) : m_slot(slot) {}
        void Add(Behaviour* behaviour);
        void Remove(Behaviour* behaviour);
        template <typename F> void ForEach(F&& call);
        size_t size() const { return m_entries.size(); }

    private:
        void Compact();
        int m_slot;
        std::vector<Behaviour*> m_entries;
        std::vector<Behaviour*> m_incoming;
        int m_iterating = 0;
        bool m_holes = false;
    };

    void RunPendingStarts();
    void RunFixedSteps();
    void ProcessDestroys(float scaledDeltaTime);
    void DestroyObjectNow(Object* object);
    void DestroyGameObjectTree(GameObject* root);
    void ForEachComponent(void (*call)(Component*, bool), bool value);
    void OnBehaviourLive(Behaviour* behaviour);
    void OnBehaviourDead(Behaviour* behaviour);

    static inline World* s_current = nullptr;

    TimeState m_time;
    std::unique_ptr<SceneManager> m_sceneManager;
    std::unique_ptr<RoutineScheduler> m_routines;
    std::unique_ptr<TweenManager> m_tweens;
    std::unique_ptr<Input> m_input;
    std::unique_ptr<ContentDatabase> m_content;
    std::vector<WorldSystem*> m_systems;
    std::vector<std::unique_ptr<WorldSystem>> m_ownedSystems;

    PhaseList m_update{0};
    PhaseList m_fixedUpdate{1};
    PhaseList m_lateUpdate{2};
    std::vector<Ref<Behaviour>> m_pendingStart;
    std::vector<Ref<Behaviour>> m_startBuffer;

    struct DelayedDestroy
    {
        Ref<Object> target;
        float remaining = 0.0f;
        // Asked for during a frame: that frame's time does not count.
        bool skipCurrentFrame = false;
    };
    std::vector<DelayedDestroy> m_delayed;
    std::vector<Ref<Object>> m_destroyQueue;
    std::vector<Ref<Object>> m_destroyBuffer;

    uint64_t m_creationCounter = 0;
    bool m_quitRequested = false;
    bool m_stepping = false;
    bool m_shuttingDown = false;
};

} // namespace engine
