/*
 * Wraps the current world's scene manager in static calls that hold no state. The manager is
 * looked up on every call, so a change of current world is followed.
 */
#include "template/scenes/SceneHelper.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"

#include <filesystem>

namespace VQGameplay {

namespace {

engine::SceneManager& Scenes()
{
    return engine::World::Current().sceneManager();
}

} // namespace

void SceneHelper::ReloadScene()
{
    // Without an active scene there is no name to reload, and nothing happens.
    if (const engine::Scene* active = Scenes().GetActiveScene())
        Scenes().LoadScene(active->name(), engine::LoadSceneMode::SINGLE);
}

bool SceneHelper::LoadSceneByName(const std::string& name, engine::LoadSceneMode mode)
{
    if (!IsSceneValid(name))
        return false;
    Scenes().LoadScene(name, mode);
    return true;
}

bool SceneHelper::IsSceneValid(const std::string& name)
{
    return Scenes().CanLoad(name);
}

bool SceneHelper::UnloadScene(const std::string& name)
{
    // True means that an unload was started, not that it has finished.
    return Scenes().UnloadSceneAsync(name) != nullptr;
}

std::vector<std::string> SceneHelper::GetAllSceneNamesInBuildIndex()
{
    std::vector<std::string> names;
    for (const std::string& entry : Scenes().buildList())
        names.push_back(std::filesystem::path(entry).stem().string());
    return names;
}

} // namespace VQGameplay
