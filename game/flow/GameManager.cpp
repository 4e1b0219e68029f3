/*
 * Moves a stage through waiting, playing, cleared and lost, and separately tracks whether its
 * scenes are idle, unloading or loading. The play state decides which events count, and the load
 * state decides whether a restart may begin an unload. A rocket hit runs through
 * OnRocketHitGiant() to GameOver(), while a reload runs as a chain of callbacks:
 * UnloadAndReload(), OnStageUnloaded(), LoadStage(), OnStageLoaded(). The ways out of play go
 * through Resume(), so a held time scale does not outlive the stage.
 */
#include "game/flow/GameManager.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "game/ConfigParams.h"
#include "game/GameplayEvents.h"
#include "game/flow/GameScreen.h"
#include "game/flow/GameScreenManager.h"
#include "game/flow/LevelManager.h"
#include "services/facade/GantryCoreAccess.h"
#include "services/facade/GantryGameCoreAccess.h"
#include "template/scenes/PopUpSettings.h"
#include "template/scenes/ScreenManager.h"

#include <algorithm>
#include <string>
#include <utility>

using ScreenID = GameScreenManager::ScreenID;

namespace {

// Null until start-up has created the progress store; progress calls are
// then skipped.
Gantry::GameCoreAccess::ProgressManagerAccess* Progress()
{
    Gantry::GameCoreAccess* gameCore = Gantry::GameCore();
    return gameCore != nullptr ? gameCore->ProgressManager() : nullptr;
}

} // namespace

void GameManager::Init()
{
    m_configParams = ConfigParams::Instance();
    // Needs m_configParams from the line above: maxGiantHealth() gives 0 without it.
    m_giantHealth = maxGiantHealth();
    VQUserInterface::ScreenManager::Instance()->SetRootCanvas(m_canvas.Get());
    GameScreenManager::PushScreen(ScreenID::START_SCREEN, false);
}

void GameManager::OnEnable()
{
    m_subs.Add(GameplayEvents::RocketHitGiant, this, &GameManager::OnRocketHitGiant);
}

void GameManager::Start()
{
    // Without a level manager the start screen still shows, and m_stageLoad stays IDLE.
    if (LevelManager::Exist())
        LoadStage();
    if (Gantry::CoreAccess* core = Gantry::Core())
        core->TryShowIDFAUsingTimeBomb({});
}

void GameManager::OnDisable()
{
    m_subs.Clear();
}

void GameManager::StartGame()
{
    m_stageState = StageState::PLAYING;
    // Refilled here as well as in Restart(), because the game-over screen's ResetGame() returns to
    // the start screen without a restart and leaves the health where the lost stage left it.
    m_giantHealth = maxGiantHealth();
    GameScreenManager::ReplaceScreen(ScreenID::GAME_SCREEN, false);
    if (auto* progress = Progress())
        progress->StartStage(-1);
    GameplayEvents::SendGameStartedEvent();
}

void GameManager::StageCleared()
{
    // With result screens off, the clear goes straight to Restart() without advancing progress
    // here, so the same stage is loaded again.
    if (!ShowResultScreens())
    {
        Restart();
        return;
    }
    if (m_stageState == StageState::LOST || m_stageState == StageState::CLEARED)
    {
        engine::Log::Info("Stage cleared after it was already over: nothing more to show", this);
        return;
    }
    Resume();
    // Progress waits for StageComplete(), which the level-complete screen calls. Until then this
    // state makes further rocket hits and a second clear do nothing.
    m_stageState = StageState::CLEARED;
    GameScreenManager::ReplaceScreen(ScreenID::LEVEL_COMPLETE, false);
}

void GameManager::StageComplete()
{
    Resume();
    m_stageState = StageState::CLEARED;
    LevelManager* levelManager = LevelManager::Instance();
    // Read before CompleteStage(), because IsLastStage() works from the current progress and would
    // otherwise answer for the stage after this one.
    const bool wasLastStage = levelManager->IsLastStage();
    if (auto* progress = Progress())
        progress->CompleteStage(levelManager->CurrentLevelSize(), -1, -1);
    GameScreenManager::ReplaceScreen(ScreenID::LEVEL_COMPLETE, false);
    if (wasLastStage)
        GameplayEvents::SendLevelCompleteEvent();
    GameplayEvents::SendStageCompleteEvent();
}

void GameManager::GameOver()
{
    if (m_stageState == StageState::LOST || m_stageState == StageState::CLEARED)
    {
        engine::Log::Info("Game over after the stage was already over: ignored", this);
        return;
    }
    Resume();
    m_stageState = StageState::LOST;
    GameScreenManager::ReplaceScreen(ScreenID::GAME_OVER, false);
    if (auto* progress = Progress())
        progress->FailStage(-1, -1);
    GameplayEvents::SendGameOverEvent();
}

void GameManager::Restart()
{
    Resume();
    m_stageState = StageState::WAITING;
    m_giantHealth = maxGiantHealth();
    switch (m_stageLoad)
    {
    case StageLoad::IDLE:
        // Nothing loaded yet: nothing to unload, and no unload callback to
        // wait for.
        if (!LevelManager::Instance()->loadedScenarioKey().empty())
            UnloadAndReload();
        break;
    case StageLoad::UNLOADING:
        // The reload after the unload reads the progress then.
        engine::Log::Info("Restart: the stage reload already under way takes this restart too", this);
        break;
    case StageLoad::LOADING:
        engine::Log::Info("Restart: the stage is still loading; it is reloaded only if progress moved on",
                          this);
        // Only noted here; OnStageLoaded() compares the scenario keys and decides whether a reload
        // follows.
        m_restartWhileLoading = true;
        break;
    }
    GameScreenManager::ReplaceScreen(ScreenID::START_SCREEN, false);
    GameplayEvents::SendRestartGameEvent();
}

void GameManager::Pause()
{
    if (m_paused || m_stageState != StageState::PLAYING)
        return;
    m_paused = true;
    // Reads the engine's scale directly: m_paused is already true, so TimeScale() would return the
    // old m_resumeTimeScale instead of the scale play is running at.
    m_resumeTimeScale = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
    engine::Log::Info("Game paused", this);
    OpenPauseMenu();
}

void GameManager::Resume()
{
    if (!m_paused)
        return;
    // Cleared before the menu closes, so the Resume() made by the pop-up's callback returns at the
    // check above.
    m_paused = false;
    ClosePauseMenu();
    engine::Time::SetTimeScale(m_resumeTimeScale);
    engine::Log::Info("Game resumed", this);
}

// Exist() is asked first, so Instance() is not called when there is no manager.
bool GameManager::GamePaused()
{
    return Exist() && Instance()->m_paused;
}

// A request for 0.5 during a pause is stored, and Resume() applies it later. With no manager,
// GamePaused() is false and the scale goes straight to the engine.
void GameManager::SetTimeScale(float scale)
{
    if (GamePaused())
        Instance()->m_resumeTimeScale = scale;
    else
        engine::Time::SetTimeScale(scale);
}

float GameManager::TimeScale()
{
    return GamePaused() ? Instance()->m_resumeTimeScale : engine::Time::timeScale();
}

void GameManager::OpenPauseMenu()
{
    // The game screen's pause panel covers play (and takes its presses) while
    // paused; the settings pop-up sits above it.
    if (auto* screen =
            dynamic_cast<GameScreen*>(VQUserInterface::ScreenManager::Instance()->GetCurrentScreen()))
        screen->SetPausePanelShown(true);
    // The callback keeps a Ref and tests it, since the pop-up may close after the manager is gone.
    const engine::Ref<GameManager> self = this;
    m_pauseMenu = VQCore::UI::PopUpBase::ShowPopup<VQUserInterface::PopUpSettings>(
        VQUserInterface::PopUpSettings::PATH, [self] {
            if (GameManager* manager = self.Get())
                manager->Resume();
        });
}

// The member is emptied before Close() runs, so code reached from the closing pop-up no longer
// finds it in m_pauseMenu.
void GameManager::ClosePauseMenu()
{
    if (auto* screen =
            dynamic_cast<GameScreen*>(VQUserInterface::ScreenManager::Instance()->GetCurrentScreen()))
        screen->SetPausePanelShown(false);
    // Closing runs the pop-up's callback, a resume that finds the game resumed.
    if (VQUserInterface::PopUpSettings* menu = std::exchange(m_pauseMenu, nullptr).Get())
        menu->Close(true);
}

void GameManager::OnRocketHitGiant()
{
    // A maximum of 0 stops here on the first hit. With 3 points, hits leave 2, 1 and 0, and only
    // the third reaches GameOver().
    if (m_stageState != StageState::PLAYING || m_giantHealth <= 0)
        return;
    --m_giantHealth;
    engine::Log::Info("Giant hit: " + std::to_string(m_giantHealth) + " of " +
                          std::to_string(maxGiantHealth()) + " health left",
                      this);
    if (m_giantHealth == 0)
        GameOver();
}

int GameManager::maxGiantHealth() const
{
    // A setting of -2 counts as 0, and so does a missing config.
    return m_configParams ? std::max(m_configParams->FlowData.GiantHealth, 0) : 0;
}

bool GameManager::ShowResultScreens() const
{
    return m_configParams && m_configParams->FlowData.ShowResultScreens;
}

void GameManager::LoadStage()
{
    // State and flag are set before the request, so a callback that ran at once would not have its
    // IDLE overwritten.
    m_stageLoad = StageLoad::LOADING;
    m_restartWhileLoading = false;
    const engine::Ref<GameManager> self = this;
    LevelManager::Instance()->LoadCurrentStage([self] {
        if (GameManager* manager = self.Get())
            manager->OnStageLoaded();
    });
}

// Needs a loaded scenario key. Without one UnloadLastStage() returns without calling back, and
// m_stageLoad would stay at UNLOADING.
void GameManager::UnloadAndReload()
{
    m_stageLoad = StageLoad::UNLOADING;
    const engine::Ref<GameManager> self = this;
    LevelManager::Instance()->UnloadLastStage([self] {
        if (GameManager* manager = self.Get())
            manager->OnStageUnloaded();
    });
}

void GameManager::OnStageUnloaded()
{
    LoadStage();
}

void GameManager::OnStageLoaded()
{
    m_stageLoad = StageLoad::IDLE;
    LevelManager* levelManager = LevelManager::Instance();
    // The loaded key was recorded when the load began, so the keys differ only if progress moved
    // meanwhile. Both conditions are needed: a restart with equal keys already has freshly loaded
    // scenes, and progress moving without a restart leaves the loaded stage alone.
    const bool stale =
        m_restartWhileLoading && levelManager->loadedScenarioKey() != levelManager->CurrentScenarioKey();
    m_restartWhileLoading = false;
    if (stale)
        UnloadAndReload();
}

void GameManager::Reflect(engine::TypeBuilder<GameManager>& type)
{
    type.Base<engine::Behaviour>();
    // The string is the registered name, separate from the C++ member: renaming one does not
    // rename the other.
    type.Field("m_canvas", &GameManager::m_canvas);
}

ENGINE_REGISTER_COMPONENT(GameManager);
