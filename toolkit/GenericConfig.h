#pragma once

#include "engine/content/Resources.h"
#include "engine/content/ScriptableObject.h"

#include <filesystem>
#include <memory>
#include <string>

namespace VQGameplay {

// Base of configuration assets that are loaded once, lazily, and shared
// read-only. T is the concrete asset type; it names itself with
// `static constexpr const char* TYPE_NAME` (its full type name, which is also
// its resource path).
template <typename T> class GenericConfig : public engine::ScriptableObject
{
public:
    // The fallback folder of the loader.
    static constexpr const char* CONFIG_LOCATION_OLD = "Configs";

    // The loaded asset, loading it on first use: first at the resource path
    // equal to the type's full name, then under "Configs/". Null when neither
    // holds it; the next read tries both again.
    static std::shared_ptr<T> Instance()
    {
        if (s_instance)
            return s_instance;
        s_instance = engine::Resources::Load<T>(T::TYPE_NAME);
        if (!s_instance)
            s_instance = engine::Resources::Load<T>(std::string(CONFIG_LOCATION_OLD) + "/" + T::TYPE_NAME);
        if (!s_instance)
            OnCreate();
        return s_instance;
    }

    // Replaces the cached instance (null forgets it).
    static void SetInstance(std::shared_ptr<T> instance) { s_instance = std::move(instance); }

protected:
    static inline std::shared_ptr<T> s_instance;

private:
    // Creation hook for editor tooling; does nothing in the running game.
    static void OnCreate() {}

    static void ValidateDirectory(const std::string& directory)
    {
        std::error_code error;
        if (!std::filesystem::exists(directory, error))
            std::filesystem::create_directories(directory, error);
    }
};

} // namespace VQGameplay
