/*
 * Listens for scene loads and, on the first one that finds the level order, looks up the scene
 * name, writes the matching level and stage to the progress manager and destroys its own object.
 * Awake adds the listener; OnSceneLoaded removes it once it can act, and OnDestroy covers the case
 * where that never happened. The static level manager hook is shared by every instance and may
 * translate or block the search.
 */
#include "template/levels/LevelStageOverrider.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "services/facade/GantryGameCoreAccess.h"
#include "template/levels/LevelOrderManager.h"

#include <algorithm>

namespace VQGameplay {

// Walks levels and then stages in ascending order and stops at the first hit. A scene listed under
// level 0 stage 2 and again under level 3 stage 0 gives 0 and 2.
bool LevelStageOverrider::FindSceneLevelStage(const std::string& scene, int& level, int& stage)
{
    level = 0;
    stage = 0;
    if (!LevelOrderManager::Exist())
    {
        return false;
    }
    LevelOrderManager* order = LevelOrderManager::Instance();
    const int levelCount = order->GetlevelCount();
    for (int l = 0; l < levelCount; ++l)
    {
        const int stageCount = order->GetStageCount(l);
        for (int s = 0; s < stageCount; ++s)
        {
            const std::vector<std::string> scenes = order->GetScenes(l, s);
            if (std::find(scenes.begin(), scenes.end(), scene) != scenes.end())
            {
                level = l;
                stage = s;
                return true;
            }
        }
    }
    return false;
}

void LevelStageOverrider::Awake()
{
    // A child object is left out, since its lifetime follows its parent.
    if (transform()->parent() == nullptr)
    {
        engine::Object::DontDestroyOnLoad(gameObject());
    }
    engine::World::Current().sceneManager().sceneLoaded.Add(this, &LevelStageOverrider::OnSceneLoaded);
    m_subscribed = true;
}

void LevelStageOverrider::OnDestroy()
{
    Unsubscribe();
}

void LevelStageOverrider::Unsubscribe()
{
    if (m_subscribed)
    {
        // The flag makes a second call harmless: OnSceneLoaded unsubscribes, and OnDestroy calls
        // this again later.
        m_subscribed = false;
        // The world may already be gone when the object is destroyed, hence TryCurrent and the
        // null check.
        if (engine::World* world = engine::World::TryCurrent())
        {
            world->sceneManager().sceneLoaded.Remove(this, &LevelStageOverrider::OnSceneLoaded);
        }
    }
}

void LevelStageOverrider::OnSceneLoaded(engine::Scene* scene, engine::LoadSceneMode mode)
{
    // Returning while still subscribed lets the next scene load try again.
    if (!LevelOrderManager::Exist())
    {
        return;
    }
    Unsubscribe();
    if (s_levelManagerHook.exists && s_levelManagerHook.exists())
    {
        if (!s_levelManagerHook.sceneToClientId)
        {
            engine::Object::Destroy(gameObject());
            return;
        }
        debugScene = s_levelManagerHook.sceneToClientId(debugScene);
    }
    int level = 0;
    int stage = 0;
    if (FindSceneLevelStage(debugScene, level, stage))
    {
        Gantry::GameCoreAccess* gameCore = Gantry::GameCore();
        if (Gantry::GameCoreAccess::ProgressManagerAccess* progress =
                gameCore != nullptr ? gameCore->ProgressManager() : nullptr)
        {
            progress->OverrideLevel(level);
            progress->OverrideStage(stage);
        }
    }
    engine::Object::Destroy(gameObject());
}

void LevelStageOverrider::Reflect(engine::TypeBuilder<LevelStageOverrider>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("debugScene", &LevelStageOverrider::debugScene);
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::LevelStageOverrider);
