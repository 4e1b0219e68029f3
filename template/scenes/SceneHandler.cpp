/*
 * Lays scenarios out end to end by passing a position and a forward direction from one root to the
 * next. LoadScenario sets the starting position and requests the scenes; each root then reads the
 * position, places itself and calls RegisterRoot, which moves the position on to that root's end.
 * The name and root maps share the scenario key, and unloading reads both before erasing them.
 */
#include "template/scenes/SceneHandler.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/routines/RoutineScheduler.h"
#include "template/scenes/SceneRoot.h"

namespace VQGameplay {

void SceneHandler::LoadScenario(const std::string& key, const std::string& scene, Callback sceneLoaded,
                                bool resetPosition, bool keepSamePos)
{
    // Naming the vector type selects the vector overload, which does all the work; a bare braced
    // list would bring the initializer_list overload into play.
    LoadScenario(key, std::vector<std::string>{scene}, std::move(sceneLoaded), resetPosition, keepSamePos);
}

void SceneHandler::LoadScenario(const std::string& key, const std::vector<std::string>& scenes,
                                Callback scenarioLoaded, bool resetPosition, bool keepSamePos)
{
    // Roots register only when the scenes come in, so RegisterRoot files them under whatever key
    // is stored here at that time.
    m_currentLoadingStage = key;
    if (keepSamePos)
    {
        m_nextRootPosition = m_lastScenarioStartPosition;
    }
    else if (resetPosition)
    {
        m_nextRootPosition = engine::Vector3::zero();
        m_lastScenarioStartPosition = engine::Vector3::zero();
    }
    else
    {
        // The start is saved before the offset is added. With an offset of z=5 and the last root
        // ending at z=20, 20 is saved and the scenario starts at 25; a later keepSamePos load goes
        // back to 20 and again gets 25.
        m_lastScenarioStartPosition = m_nextRootPosition;
    }
    m_nextRootPosition += m_sceneStartOffset;

    engine::SceneManager& sceneManager = engine::World::Current().sceneManager();
    // Loading a key again without unloading it appends to the same list, so each load is later
    // matched by its own unload request.
    std::vector<std::string>& names = m_loadedSceneNames[key];
    for (const std::string& scene : scenes)
    {
        names.push_back(scene);
        // Loads complete at the end of this frame, in request order; their
        // roots place and register themselves then.
        sceneManager.LoadScene(scene, engine::LoadSceneMode::ADDITIVE);
    }
    StartRoutine(CallBackAfterOneFrame(std::move(scenarioLoaded), true));
}

void SceneHandler::UnloadScenario(const std::string& key, Callback callback)
{
    // This looks the key up in both maps, so it has to run before the entries are erased.
    UnloadScenarioScenes(key);
    m_loadedSceneNames.erase(key);
    m_loadedSceneRoots.erase(key);
    StartRoutine(CallBackAfterOneFrame(std::move(callback), false));
}

void SceneHandler::UnloadAll(Callback callback)
{
    // UnloadScenarioScenes only reads the maps, which keeps this iteration valid; clearing waits
    // until the loop is done.
    for (const auto& [key, names] : m_loadedSceneNames)
        UnloadScenarioScenes(key);
    m_loadedSceneNames.clear();
    m_loadedSceneRoots.clear();
    StartRoutine(CallBackAfterOneFrame(std::move(callback), false));
}

void SceneHandler::UnloadScenarioScenes(const std::string& key)
{
    if (auto roots = m_loadedSceneRoots.find(key); roots != m_loadedSceneRoots.end())
    {
        for (const engine::Ref<SceneRoot>& root : roots->second)
        {
            if (SceneRoot* live = root.Get())
                engine::Object::Destroy(live->gameObject());
        }
    }
    // The scenes go even when none of them registered a root: left loaded,
    // they would pile up with every reload of the scenario.
    if (auto names = m_loadedSceneNames.find(key); names != m_loadedSceneNames.end())
    {
        engine::SceneManager& sceneManager = engine::World::Current().sceneManager();
        for (const std::string& name : names->second)
            sceneManager.UnloadSceneAsync(name);
    }
}

std::vector<SceneRoot*> SceneHandler::GetAllRootsForScenario(const std::string& scenarioId) const
{
    // Roots destroyed since registering are left out, and find() avoids adding an entry for an
    // unknown key.
    std::vector<SceneRoot*> roots;
    if (auto found = m_loadedSceneRoots.find(scenarioId); found != m_loadedSceneRoots.end())
    {
        for (const engine::Ref<SceneRoot>& root : found->second)
        {
            if (SceneRoot* live = root.Get())
                roots.push_back(live);
        }
    }
    return roots;
}

void SceneHandler::RegisterRoot(SceneRoot* root)
{
    if (root == nullptr)
        return;
    m_nextRootForward = root->EndPointForward().normalized();
    // The root must already be in its final place and rotation. One standing at z=35 with an end
    // offset of z=10 sends the next root's start to z=45.
    m_nextRootPosition = root->transform()->position() + root->EndPoint();
    m_loadedSceneRoots[m_currentLoadingStage].push_back(root);
}

// The callback is taken by value so that it lives in the coroutine across the wait; a reference
// could outlive the caller's object. The forward direction is cleared only after the callback,
// which can still read the last root's direction.
engine::Routine SceneHandler::CallBackAfterOneFrame(Callback callback, bool clearNextRootForward)
{
    co_await engine::Wait::NextFrame();
    // Callbacks are optional, and calling an empty std::function would throw.
    if (callback)
        callback();
    // The next scenario's first root starts unturned.
    if (clearNextRootForward)
        m_nextRootForward = engine::Vector3::zero();
}

void SceneHandler::Reflect(engine::TypeBuilder<SceneHandler>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_sceneStartOffset", &SceneHandler::m_sceneStartOffset);
    type.Field("m_useOrientation", &SceneHandler::m_useOrientation);
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::SceneHandler);
