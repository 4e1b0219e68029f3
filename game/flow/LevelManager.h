#pragma once

#include "engine/content/ContentFwd.h"
#include "services/MonoSingleton.h"

#include <functional>
#include <string>

// Loads and unloads the current stage's scenes through the scene handler,
// under the stage's scenario key from the level order. Level and stage come
// from the progress store, both counted from 0.
class LevelManager : public MonoSingleton<LevelManager>
{
public:
    using Callback = std::function<void()>;

    // Loads the scenes of the current level and stage additively; the
    // callback runs once they are in.
    void LoadCurrentStage(Callback callback);
    // Unloads the stage loaded last; without one, returns and never calls back.
    void UnloadLastStage(Callback callback);
    // Whether the current stage is the last of its level.
    bool IsLastStage() const;
    // The number of stages of the current level.
    int CurrentLevelSize() const;
    int ReturnCurrentlevel() const;
    int ReturnCurrentStage() const;

    // The scenario key of the stage loaded last; empty until the first load
    // and kept after an unload.
    const std::string& loadedScenarioKey() const { return m_loadedScenarioKey; }
    // The scenario key of the current level and stage.
    std::string CurrentScenarioKey() const;

    static void Reflect(engine::TypeBuilder<LevelManager>& type);

protected:
    // Tells a level-stage overrider that the game has a level manager (one
    // without a scene-to-client-id mapping), so a present manager ends it
    // without an override.
    void Init() override;

private:
    std::string m_loadedScenarioKey;
};
