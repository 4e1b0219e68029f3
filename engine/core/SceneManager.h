#pragma once

#include "engine/core/Delegate.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;
class World;

enum class LoadSceneMode
{
    SINGLE,
    ADDITIVE,
};

// Progress of an asynchronous load or unload. `completed` runs once, on the
// main thread, in the frame the operation finishes.
class AsyncOperation
{
public:
    bool isDone() const { return m_done; }
    Delegate<AsyncOperation*> completed;

private:
    friend class SceneManager;
    bool m_done = false;
};

// Builds a scene's objects from content. Throws ContentError on a broken file.
using SceneBuilder = std::function<void(Scene& scene, const std::string& name)>;

class SceneManager
{
public:
    explicit SceneManager(World& world);
    ~SceneManager();

    // Scene names the game can load, without folder or extension.
    void SetBuildList(std::vector<std::string> names) { m_buildList = std::move(names); }
    const std::vector<std::string>& buildList() const { return m_buildList; }
    bool CanLoad(std::string_view name) const;
    void SetBuilder(SceneBuilder builder) { m_builder = std::move(builder); }

    // Loads complete at the end of the frame they were asked in, in request
    // order, so the objects are there for the next frame. A single load
    // unloads every other non-persistent scene first. An unknown name logs
    // an error and returns null.
    std::shared_ptr<AsyncOperation> LoadScene(std::string_view name,
                                              LoadSceneMode mode = LoadSceneMode::SINGLE);
    // Unloads the newest loaded instance of that name (or the given scene)
    // at the end of the frame, destroying its roots; null when none is loaded.
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
    // Completes queued loads and unloads now (boot, tests).
    void FlushPending();

    Scene* GetActiveScene() const;
    bool SetActiveScene(Scene* scene);
    Scene* GetSceneByName(std::string_view name) const;
    bool IsLoaded(std::string_view name) const { return GetSceneByName(name) != nullptr; }
    int sceneCount() const;
    Scene* GetSceneAt(int index) const;
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return m_scenes; }
    Scene* persistentScene() const { return m_persistent.get(); }
    // Scenes created from code (tests, tools); loaded at once, no builder.
    Scene* CreateScene(std::string name);

    // Raised after a scene's objects were created and brought alive.
    Delegate<Scene*, LoadSceneMode> sceneLoaded;
    Delegate<Scene*> sceneUnloaded;

    // Unscaled time at which the last scene load completed.
    float timeSinceLevelLoad() const;

private:
    friend class World;
    struct Pending
    {
        bool load = true;
        std::string name;
        LoadSceneMode mode = LoadSceneMode::SINGLE;
        // By handle: the scene may be gone, and a new one may sit at its address.
        int sceneHandle = 0;
        std::shared_ptr<AsyncOperation> operation;
    };

    void CompleteLoad(Pending& pending);
    void CompleteUnload(Pending& pending);
    void DestroyScene(Scene* scene);
    int BuildIndexOf(std::string_view name) const;

    World& m_world;
    std::vector<std::string> m_buildList;
    SceneBuilder m_builder;
    std::vector<std::unique_ptr<Scene>> m_scenes;
    std::unique_ptr<Scene> m_persistent;
    std::vector<Pending> m_pending;
    Scene* m_active = nullptr;
    int m_nextHandle = 1;
    float m_levelLoadTime = 0.0f;
};

} // namespace engine
