#pragma once

#include "engine/content/ScriptableObject.h"
#include "engine/core/GameObject.h"

#include <memory>
#include <string_view>
#include <type_traits>

namespace engine {

// Loads content by resource path through the current World's content
// database: "Prefabs/Screens/Screen-StartScreen" is the file
// content/resources/Prefabs/Screens/Screen-StartScreen.json.
//   Load<GameObject>(path)      the prefab's template root (copy it with Instantiate)
//   Load<SomeComponent>(path)   that component of the template root
//   Load<SomeAsset>(path)       std::shared_ptr to the data asset
// Null when there is no such file (no log line), when the file holds
// something else, or for a path that is absolute or climbs out with "..".
// A broken file is a ContentError. Loads are cached: the same path gives the
// same object.
class Resources
{
public:
    template <typename T> static auto Load(std::string_view path)
    {
        if constexpr (std::is_same_v<T, GameObject>)
        {
            return LoadPrefab(path);
        }
        else if constexpr (std::is_base_of_v<Component, T>)
        {
            GameObject* root = LoadPrefab(path);
            return root != nullptr ? root->GetComponent<T>() : nullptr;
        }
        else
        {
            static_assert(std::is_base_of_v<ScriptableObject, T>,
                          "Resources::Load takes GameObject, a component type or a data asset type");
            return std::dynamic_pointer_cast<T>(LoadAsset(path));
        }
    }

    static GameObject* LoadPrefab(std::string_view path);
    static std::shared_ptr<ScriptableObject> LoadAsset(std::string_view path);
};

} // namespace engine
