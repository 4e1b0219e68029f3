/*
 * Queues scene loads and unloads and completes them in request order when FlushPending runs, so
 * callers get an AsyncOperation first and the result later. m_scenes owns the ordinary scenes; the
 * persistent one is held apart and so escapes single loads and name lookups. A load builds its
 * objects, marks the scene loaded, brings the roots alive and then raises the events. An unload
 * tears the roots down before the scene leaves the list. m_active is a plain pointer, cleared or
 * moved on before its scene dies.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/core/WorldLifecycle.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {

// Loads completed at the end of a frame may ask for more (from Awake); those complete in the same
// frame, for up to this many rounds. What is left waits for the end of the next frame.
constexpr int MAX_LOAD_ROUNDS = 64;
// Destroying a scene also destroys the objects that OnDestroy callbacks create in it, for up to
// this many rounds.
constexpr int MAX_TEARDOWN_ROUNDS = 16;

} // namespace

SceneManager::SceneManager(World& world) : m_world(world)
{
    m_persistent = std::make_unique<Scene>("DontDestroyOnLoad", m_nextHandle++, -1);
    m_persistent->m_loaded = true;
    m_persistent->m_persistent = true;
    // Like any engine, there is always a scene to create objects in.
    m_active = CreateScene("Untitled");
}

// Defined here because destroying the unique_ptr<Scene> members needs the complete Scene type,
// which the header only forward-declares.
SceneManager::~SceneManager() = default;

bool SceneManager::CanLoad(std::string_view name) const
{
    return BuildIndexOf(name) >= 0;
}

int SceneManager::BuildIndexOf(std::string_view name) const
{
    // The first match wins; an absent name gives -1, which CanLoad reads as not loadable.
    auto it = std::find(m_buildList.begin(), m_buildList.end(), name);
    return it == m_buildList.end() ? -1 : static_cast<int>(it - m_buildList.begin());
}

Scene* SceneManager::CreateScene(std::string name)
{
    auto scene = std::make_unique<Scene>(std::move(name), m_nextHandle++, -1);
    scene->m_loaded = true;
    Scene* raw = scene.get();
    m_scenes.push_back(std::move(scene));
    if (m_active == nullptr)
        m_active = raw;
    return raw;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadScene(std::string_view name, LoadSceneMode mode)
{
    if (!CanLoad(name))
    {
        Log::Error("Scene '" + std::string(name) + "' cannot be loaded: it is not in the build list");
        return nullptr;
    }
    Pending pending;
    pending.load = true;
    pending.name = std::string(name);
    pending.mode = mode;
    pending.operation = std::make_shared<AsyncOperation>();
    m_pending.push_back(pending);
    return pending.operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name)
{
    return UnloadSceneAsync(GetSceneByName(name));
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene)
{
    if (scene == nullptr || !scene->isLoaded() || scene->isPersistent())
        return nullptr;
    // Takes effect at once: isLoaded turns false, so a second request for this scene returns null
    // and lookups skip it, although the teardown waits for the flush.
    scene->m_unloading = true;
    if (m_active == scene)
    {
        m_active = nullptr;
        for (const auto& other : m_scenes)
        {
            if (other->isLoaded())
            {
                m_active = other.get();
                break;
            }
        }
    }
    Pending pending;
    pending.load = false;
    pending.sceneHandle = scene->handle();
    pending.operation = std::make_shared<AsyncOperation>();
    m_pending.push_back(pending);
    return pending.operation;
}

void SceneManager::FlushPending()
{
    // Loads may queue more loads from Awake; those complete in this pass too.
    for (int guard = 0; !m_pending.empty() && guard < MAX_LOAD_ROUNDS; ++guard)
    {
        // Swapped out so that requests made by callbacks land in m_pending for the next round
        // instead of growing the vector being walked.
        std::vector<Pending> batch;
        batch.swap(m_pending);
        for (Pending& pending : batch)
        {
            if (pending.load)
                CompleteLoad(pending);
            else
                CompleteUnload(pending);
        }
    }
    if (!m_pending.empty())
        Log::Warning("Scene loads kept asking for more loads and unloads for " +
                     std::to_string(MAX_LOAD_ROUNDS) +
                     " rounds: the rest complete at the end of the next frame");
}

void SceneManager::CompleteLoad(Pending& pending)
{
    if (pending.mode == LoadSceneMode::SINGLE)
    {
        // A copy, because DestroyScene erases from m_scenes. It includes scenes already marked as
        // unloading.
        std::vector<Scene*> old;
        for (const auto& scene : m_scenes)
            old.push_back(scene.get());
        for (Scene* scene : old)
            DestroyScene(scene);
        m_active = nullptr;
    }

    auto owned = std::make_unique<Scene>(pending.name, m_nextHandle++, BuildIndexOf(pending.name));
    Scene* scene = owned.get();
    // Listed before it is built, but with m_loaded still false, so GetSceneByName, sceneCount and
    // GetSceneAt skip it until the builder is done.
    m_scenes.push_back(std::move(owned));
    if (m_builder)
    {
        try
        {
            m_builder(*scene, pending.name);
        } catch (...)
        {
            // Nothing half-loads: the dormant objects go without callbacks.
            std::vector<GameObject*> roots = scene->GetRootGameObjects();
            for (GameObject* root : roots)
                WorldLifecycle::DestroyImmediate(m_world, root);
            auto it =
                std::find_if(m_scenes.begin(), m_scenes.end(), [&](auto& s) { return s.get() == scene; });
            m_scenes.erase(it);
            throw;
        }
    }
    // Loaded, and for a single load active, before the roots wake, so that code run by BringAlive
    // already finds this scene.
    scene->m_loaded = true;
    if (m_active == nullptr || pending.mode == LoadSceneMode::SINGLE)
        m_active = scene;
    // Read from the same clock that timeSinceLevelLoad subtracts it from, and set before the roots
    // wake so that they measure from this load.
    m_levelLoadTime = m_world.time().time;

    // A copy, since waking a root may add or remove roots.
    std::vector<GameObject*> roots = scene->GetRootGameObjects();
    for (GameObject* root : roots)
        WorldLifecycle::BringAlive(m_world, root);

    pending.operation->m_done = true;
    sceneLoaded.Invoke(scene, pending.mode);
    pending.operation->completed.Invoke(pending.operation.get());
}

void SceneManager::CompleteUnload(Pending& pending)
{
    auto it = std::find_if(m_scenes.begin(), m_scenes.end(),
                           [&](auto& s) { return s->handle() == pending.sceneHandle; });
    // A single load earlier in the queue may already have destroyed the scene. The operation still
    // completes, so its listeners are not left waiting.
    if (it != m_scenes.end())
        DestroyScene(it->get());
    pending.operation->m_done = true;
    pending.operation->completed.Invoke(pending.operation.get());
}

void SceneManager::DestroyScene(Scene* scene)
{
    // Objects created during the callbacks land in other scenes; loop until
    // the scene is empty.
    for (int guard = 0; scene->rootCount() > 0 && guard < MAX_TEARDOWN_ROUNDS; ++guard)
    {
        std::vector<GameObject*> roots = scene->GetRootGameObjects();
        for (GameObject* root : roots)
            WorldLifecycle::DestroyImmediate(m_world, root);
    }
    scene->m_loaded = false;
    if (m_active == scene)
        m_active = nullptr;
    auto it = std::find_if(m_scenes.begin(), m_scenes.end(), [&](auto& s) { return s.get() == scene; });
    // Ownership moves to a local first, so sceneUnloaded listeners get a live Scene that is
    // already out of m_scenes. It is freed on return.
    std::unique_ptr<Scene> owned = std::move(*it);
    m_scenes.erase(it);
    sceneUnloaded.Invoke(owned.get());
}

Scene* SceneManager::GetActiveScene() const
{
    return m_active;
}

bool SceneManager::SetActiveScene(Scene* scene)
{
    if (scene == nullptr || !scene->isLoaded() || scene->isPersistent())
        return false;
    m_active = scene;
    return true;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const
{
    // Scenes are appended as they are made, so walking backwards meets the newest first.
    for (auto it = m_scenes.rbegin(); it != m_scenes.rend(); ++it)
    {
        if ((*it)->isLoaded() && (*it)->name() == name)
            return it->get();
    }
    return nullptr;
}

int SceneManager::sceneCount() const
{
    int count = 0;
    for (const auto& scene : m_scenes)
        count += scene->isLoaded() ? 1 : 0;
    return count;
}

Scene* SceneManager::GetSceneAt(int index) const
{
    for (const auto& scene : m_scenes)
    {
        // The index counts loaded scenes only, because index-- runs just for those. With [A
        // unloading, B, C] and index 1, B lowers it to 0 and C is returned.
        if (scene->isLoaded() && index-- == 0)
            return scene.get();
    }
    return nullptr;
}

float SceneManager::timeSinceLevelLoad() const
{
    return m_world.time().time - m_levelLoadTime;
}

} // namespace engine
