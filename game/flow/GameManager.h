#pragma once

#include "engine/core/Ref.h"
#include "services/MonoSingleton.h"

namespace engine {
class Canvas;
template <typename T> class TypeBuilder;
} // namespace engine

// Runs the game flow: the start screen with the current stage loaded behind
// it, the start of play, stage completion, game over and the restart that
// reloads the stage.
//
// A stage load is in flight from the moment a restart starts unloading (or
// the first frame starts loading) until the scene handler reports the new
// scenes in. Restarts during that time show the start screen and raise
// RestartedGame like any other, but never start a second load: the one in
// flight already brings the current stage, unless progress moved on while
// its scenes were being loaded, in which case one reload follows it.
class GameManager : public MonoSingleton<GameManager>
{
public:
    void Start() override;

    // The start screen's button: the game screen, the stage start, GameStarted.
    void StartGame();
    // Records the stage as completed (advancing progress) and shows the
    // level-complete screen.
    void StageComplete();
    void GameOver();
    // Unloads the stage, shows the start screen and loads the current stage
    // again once the unload is done.
    void Restart();

    // Whether a stage load (a restart's unload and reload, or the first
    // frame's load) has not finished yet.
    bool stageLoadInFlight() const { return m_stageLoad != StageLoad::IDLE; }

    static void Reflect(engine::TypeBuilder<GameManager>& type);

protected:
    void Init() override;

private:
    enum class StageLoad
    {
        IDLE,
        UNLOADING,
        LOADING,
    };

    void LoadStage();
    void UnloadAndReload();
    void OnStageUnloaded();
    void OnStageLoaded();

    engine::Ref<engine::Canvas> m_canvas;
    StageLoad m_stageLoad = StageLoad::IDLE;
    // A restart came while the scenes were loading.
    bool m_restartWhileLoading = false;
};
