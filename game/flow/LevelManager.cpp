/*
 * Looks up the scenario key and scene names for the player's level and stage, and passes them to
 * the scene handler. Progress is read afresh on each call, while the key of the last load is
 * remembered, so the two can differ; the game manager compares them to find a stale load. An
 * unload uses the remembered key and therefore still targets the old stage after progress has
 * advanced.
 */
#include "game/flow/LevelManager.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "services/facade/GantryGameCoreAccess.h"
#include "template/levels/LevelOrderManager.h"
#include "template/levels/LevelStageOverrider.h"
#include "template/scenes/SceneHandler.h"

namespace {

// Before start-up has created the progress store, the player is at level 0,
// stage 0.
int CurrentLevel()
{
    const Gantry::GameCoreAccess* gameCore = Gantry::GameCore();
    return gameCore != nullptr ? gameCore->ProgressManager()->CurrentLevel() : 0;
}

int CurrentStage()
{
    const Gantry::GameCoreAccess* gameCore = Gantry::GameCore();
    return gameCore != nullptr ? gameCore->ProgressManager()->CurrentStage() : 0;
}

} // namespace

void LevelManager::Init()
{
    // The hook captures nothing and asks Exist() when it is called, so it holds no pointer to this
    // manager.
    VQGameplay::LevelStageOverrider::SetLevelManagerHook({[] { return LevelManager::Exist(); }, {}});
}

void LevelManager::LoadCurrentStage(Callback callback)
{
    const int level = CurrentLevel();
    const int stage = CurrentStage();
    VQGameplay::LevelOrderManager* levelOrder = VQGameplay::LevelOrderManager::Instance();
    // Recorded when the load is requested, not when it ends, so loadedScenarioKey() already names
    // this stage while its scenes are coming in.
    m_loadedScenarioKey = levelOrder->GetSenarioKey(level, stage);
    const std::vector<std::string> scenes = levelOrder->GetScenes(level, stage);
    std::string names;
    for (const std::string& scene : scenes)
        names += (names.empty() ? "" : ", ") + scene;
    engine::Log::Info("Stage loading: " + m_loadedScenarioKey + " (" + names + ")", this);
    // The callback gets its own copy, as a later load may change the member before it runs.
    const std::string key = m_loadedScenarioKey;
    VQGameplay::SceneHandler::Instance()->LoadScenario(
        m_loadedScenarioKey, scenes,
        [key, callback = std::move(callback)] {
            engine::Log::Info("Stage loaded: " + key);
            if (callback)
                callback();
        },
        false, false);
}

void LevelManager::UnloadLastStage(Callback callback)
{
    if (m_loadedScenarioKey.empty())
        return;
    engine::Log::Info("Stage unloading: " + m_loadedScenarioKey, this);
    const std::string key = m_loadedScenarioKey;
    VQGameplay::SceneHandler::Instance()->UnloadScenario(m_loadedScenarioKey,
                                                         [key, callback = std::move(callback)] {
                                                             engine::Log::Info("Stage unloaded: " + key);
                                                             if (callback)
                                                                 callback();
                                                         });
}

bool LevelManager::IsLastStage() const
{
    // The stage index counts from 0 and the size from 1: in a level of 3 stages, index 2 is the
    // last, since 3 == 2 + 1.
    return CurrentLevelSize() == CurrentStage() + 1;
}

// Follows the current level, so StageComplete() reads it while building the CompleteStage() call,
// before progress can move to another level.
int LevelManager::CurrentLevelSize() const
{
    return VQGameplay::LevelOrderManager::Instance()->GetStageCount(CurrentLevel());
}

int LevelManager::ReturnCurrentlevel() const
{
    return CurrentLevel();
}

int LevelManager::ReturnCurrentStage() const
{
    return CurrentStage();
}

std::string LevelManager::CurrentScenarioKey() const
{
    return VQGameplay::LevelOrderManager::Instance()->GetSenarioKey(CurrentLevel(), CurrentStage());
}

void LevelManager::Reflect(engine::TypeBuilder<LevelManager>& type)
{
    type.Base<engine::Behaviour>();
}

ENGINE_REGISTER_COMPONENT(LevelManager);
