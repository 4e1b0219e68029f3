#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscriptions.h"
#include "services/MonoSingleton.h"

#include <memory>

class ConfigParams;

namespace VQUserInterface {
class PopUpSettings;
}

namespace engine {
class Canvas;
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
//
// How a stage ends is tuned in ConfigParams.FlowData. With ShowResultScreens
// off (the template's flow) a cleared stage restarts; on, it shows the
// level-complete screen, whose reward button completes the stage and loads
// the next one. With GiantHealth above 0 every rocket that reaches the giant
// during play takes one point, and the last one loses the stage.
class GameManager : public MonoSingleton<GameManager>
{
public:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // The start screen's button: the game screen, the stage start, GameStarted.
    // The giant's health is full again.
    void StartGame();
    // The enemy registry emptied. Restarts the stage, or with ShowResultScreens
    // shows the level-complete screen (once, and not after the stage was lost).
    void StageCleared();
    // Records the stage as completed (advancing progress) and shows the
    // level-complete screen.
    void StageComplete();
    // Shows the game-over screen and records the failure. Does nothing once the
    // stage is over (cleared or already lost), so one stage is lost once.
    void GameOver();
    // Unloads the stage, shows the start screen and loads the current stage
    // again once the unload is done.
    void Restart();

    // Pausing holds time at 0 and keeps play input away until Resume; only a
    // stage in play pauses. Both do nothing when already in that state. The
    // pause shows the settings pop-up on top, and closing that pop-up resumes;
    // a resume from elsewhere closes it.
    void Pause();
    void Resume();
    bool paused() const { return m_paused; }
    // Whether a game manager exists and is paused.
    static bool GamePaused();
    // The one way play sets the time scale: while paused the scale is kept for
    // the resume and time stays held at 0.
    static void SetTimeScale(float scale);
    // The scale play runs at; while paused, the one the resume brings back.
    static float TimeScale();

    void OnRocketHitGiant();
    // Rocket hits the giant can still take in this stage; 0 when
    // FlowData.GiantHealth is 0 (hits never end the game).
    int giantHealth() const { return m_giantHealth; }
    // FlowData.GiantHealth, never below 0.
    int maxGiantHealth() const;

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
    // Where the current stage is between its start and its end.
    enum class StageState
    {
        WAITING, // behind the start screen
        PLAYING,
        CLEARED,
        LOST,
    };

    bool ShowResultScreens() const;
    void LoadStage();
    void UnloadAndReload();
    void OnStageUnloaded();
    void OnStageLoaded();
    void OpenPauseMenu();
    void ClosePauseMenu();

    engine::Ref<engine::Canvas> m_canvas;
    std::shared_ptr<ConfigParams> m_configParams;
    StageLoad m_stageLoad = StageLoad::IDLE;
    // A restart came while the scenes were loading.
    bool m_restartWhileLoading = false;
    StageState m_stageState = StageState::WAITING;
    int m_giantHealth = 0;
    bool m_paused = false;
    float m_resumeTimeScale = 1.0f;
    // The settings pop-up shown as the pause menu; null once it is gone.
    engine::Ref<VQUserInterface::PopUpSettings> m_pauseMenu;
    engine::Subscriptions m_subs;
};
