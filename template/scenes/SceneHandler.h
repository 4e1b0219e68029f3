#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "services/MonoSingleton.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace VQGameplay {

class SceneRoot;

// Loads and unloads scenarios: groups of scenes, known by a key, loaded
// additively on top of the main scene. As a scenario's scenes come in, each
// SceneRoot is placed so that its start point sits where the previous root
// ended, which lays scenes and scenarios out one after another.
//
// Roots register under the key of the most recently requested scenario, so
// request the next scenario only after the previous one's callback.
class SceneHandler : public MonoSingleton<SceneHandler>
{
public:
    using Callback = std::function<void()>;

    // A one-scene scenario.
    void LoadScenario(const std::string& key, const std::string& scene, Callback sceneLoaded = {},
                      bool resetPosition = false, bool keepSamePos = false);
    // Requests every scene additively, in order, and calls scenarioLoaded one
    // frame later, once they are in. resetPosition starts the layout again at
    // the origin; keepSamePos places the scenario where the previous one
    // started (it wins over resetPosition). The start offset is added in
    // every case.
    void LoadScenario(const std::string& key, const std::vector<std::string>& scenes,
                      Callback scenarioLoaded = {}, bool resetPosition = false, bool keepSamePos = false);
    void LoadScenario(const std::string& key, std::initializer_list<std::string> scenes,
                      Callback scenarioLoaded = {}, bool resetPosition = false, bool keepSamePos = false)
    {
        LoadScenario(key, std::vector<std::string>(scenes), std::move(scenarioLoaded), resetPosition,
                     keepSamePos);
    }
    // Destroys the scenario's roots, starts unloading its scenes and forgets
    // it; the callback runs one frame later, without waiting for the unloads.
    // An unknown key still calls back.
    void UnloadScenario(const std::string& key, Callback callback = {});
    void UnloadAll(Callback callback = {});

    // The live roots registered under the key, in registration order; empty
    // for a key that is not loaded.
    std::vector<SceneRoot*> GetAllRootsForScenario(const std::string& scenarioId) const;
    // Called by each root when it comes alive, after it has been placed.
    void RegisterRoot(SceneRoot* root);

    void Init() override {}

    const engine::Vector3& OrientationForNextRoot() const { return m_nextRootForward; }
    const engine::Vector3& PositionForNextRoot() const { return m_nextRootPosition; }
    const engine::Vector3& LastScenarioStartlPosition() const { return m_lastScenarioStartPosition; }
    bool IsUsingOrientation() const { return m_useOrientation; }

    // Normally set in the scene; code may set them before the first load.
    const engine::Vector3& sceneStartOffset() const { return m_sceneStartOffset; }
    void SetSceneStartOffset(const engine::Vector3& offset) { m_sceneStartOffset = offset; }
    void SetUseOrientation(bool value) { m_useOrientation = value; }

    static void Reflect(engine::TypeBuilder<SceneHandler>& type);

private:
    void UnloadScenarioScenes(const std::string& key);
    engine::Routine CallBackAfterOneFrame(Callback callback, bool clearNextRootForward);

    engine::Vector3 m_sceneStartOffset = engine::Vector3::zero();
    bool m_useOrientation = false;
    engine::Vector3 m_nextRootForward = engine::Vector3::forward();
    engine::Vector3 m_nextRootPosition = engine::Vector3::zero();
    engine::Vector3 m_lastScenarioStartPosition = engine::Vector3::zero();
    std::map<std::string, std::vector<std::string>> m_loadedSceneNames;
    std::map<std::string, std::vector<engine::Ref<SceneRoot>>> m_loadedSceneRoots;
    std::string m_currentLoadingStage;
};

} // namespace VQGameplay
