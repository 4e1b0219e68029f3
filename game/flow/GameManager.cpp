#include "game/flow/GameManager.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "game/GameplayEvents.h"
#include "game/flow/GameScreenManager.h"
#include "game/flow/LevelManager.h"
#include "services/facade/GantryCoreAccess.h"
#include "services/facade/GantryGameCoreAccess.h"
#include "template/scenes/ScreenManager.h"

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
    VQUserInterface::ScreenManager::Instance()->SetRootCanvas(m_canvas.Get());
    GameScreenManager::PushScreen(ScreenID::START_SCREEN, false);
}

void GameManager::Start()
{
    if (LevelManager::Exist())
        LoadStage();
    if (Gantry::CoreAccess* core = Gantry::Core())
        core->TryShowIDFAUsingTimeBomb({});
}

void GameManager::StartGame()
{
    GameScreenManager::ReplaceScreen(ScreenID::GAME_SCREEN, false);
    if (auto* progress = Progress())
        progress->StartStage(-1);
    GameplayEvents::SendGameStartedEvent();
}

void GameManager::StageComplete()
{
    LevelManager* levelManager = LevelManager::Instance();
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
    GameScreenManager::ReplaceScreen(ScreenID::GAME_OVER, false);
    if (auto* progress = Progress())
        progress->FailStage(-1, -1);
    GameplayEvents::SendGameOverEvent();
}

void GameManager::Restart()
{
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
        m_restartWhileLoading = true;
        break;
    }
    GameScreenManager::ReplaceScreen(ScreenID::START_SCREEN, false);
    GameplayEvents::SendRestartGameEvent();
}

void GameManager::LoadStage()
{
    m_stageLoad = StageLoad::LOADING;
    m_restartWhileLoading = false;
    const engine::Ref<GameManager> self = this;
    LevelManager::Instance()->LoadCurrentStage([self] {
        if (GameManager* manager = self.Get())
            manager->OnStageLoaded();
    });
}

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
    const bool stale =
        m_restartWhileLoading && levelManager->loadedScenarioKey() != levelManager->CurrentScenarioKey();
    m_restartWhileLoading = false;
    if (stale)
        UnloadAndReload();
}

void GameManager::Reflect(engine::TypeBuilder<GameManager>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_canvas", &GameManager::m_canvas);
}

ENGINE_REGISTER_COMPONENT(GameManager, "GameManager");
