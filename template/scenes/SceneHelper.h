#pragma once

#include "engine/core/SceneManager.h"

#include <string>
#include <vector>

namespace VQGameplay {

// Scene utilities over the current world's scene manager.
class SceneHelper
{
public:
    SceneHelper() = delete;

    // Loads the active scene again by its name, replacing every loaded scene
    // (objects kept alive across scene loads stay).
    static void ReloadScene();
    // Loads the scene with the mode when its name can be loaded; false, and
    // nothing requested, otherwise.
    static bool LoadSceneByName(const std::string& name, engine::LoadSceneMode mode);
    static bool IsSceneValid(const std::string& name);
    // Starts unloading the scene when one of that name is loaded.
    static bool UnloadScene(const std::string& name);
    // The build list in build order, each entry without folder or extension.
    static std::vector<std::string> GetAllSceneNamesInBuildIndex();
};

} // namespace VQGameplay
