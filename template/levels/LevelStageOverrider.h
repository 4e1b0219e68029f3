#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneManager.h"

#include <functional>
#include <string>

namespace engine {
class Scene;
} // namespace engine

namespace VQGameplay {

// Debug jump: once the level order exists, moves the stored progress to the level and stage whose
// scene list holds `debugScene`, then destroys its own object. It keeps its object across scene
// loads and acts on the first scene load that finds the level order.
//
// The game flow's level manager lives above this layer, so the game describes it through a hook:
// whether the level manager exists, and its optional scene-name-to-client-id mapping. A present
// level manager without a mapping ends the overrider without an override.
class LevelStageOverrider : public engine::Behaviour
{
public:
    struct LevelManagerHook
    {
        std::function<bool()> exists;
        // Optional: replaces debugScene before the search.
        std::function<std::string(const std::string&)> sceneToClientId;
    };

    // Set by the game before its scenes load; an empty hook means there is no level manager.
    static void SetLevelManagerHook(LevelManagerHook hook) { s_levelManagerHook = std::move(hook); }

    // The first level and stage (in order) whose scenes contain the exact name; false (stage 0)
    // when none does or there is no level order.
    static bool FindSceneLevelStage(const std::string& scene, int& level, int& stage);

    void Awake() override;
    void OnDestroy() override;

    const std::string& GetDebugScene() const { return debugScene; }
    void SetDebugScene(std::string scene) { debugScene = std::move(scene); }

    static void Reflect(engine::TypeBuilder<LevelStageOverrider>& type);

private:
    void OnSceneLoaded(engine::Scene* scene, engine::LoadSceneMode mode);
    void Unsubscribe();

    std::string debugScene;
    bool m_subscribed = false;

    static inline LevelManagerHook s_levelManagerHook;
};

} // namespace VQGameplay
