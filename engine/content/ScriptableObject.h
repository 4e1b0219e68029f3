#pragma once

#include "engine/core/Object.h"

#include <memory>
#include <type_traits>

namespace engine {

// Base of data assets: tuning records, level lists, controllers. Loaded from
// content/resources/<path>.json by Resources::Load<T> and shared through
// std::shared_ptr; the content database keeps one instance per path.
class ScriptableObject : public Object
{
public:
    ScriptableObject();
    ~ScriptableObject() override;

    // Runs once when the asset comes into being with its values: after a
    // content file's fields were read, or from CreateInstance.
    virtual void OnEnable() {}

    template <typename T> static std::shared_ptr<T> CreateInstance()
    {
        static_assert(std::is_base_of_v<ScriptableObject, T>, "CreateInstance makes data assets");
        auto asset = std::make_shared<T>();
        asset->OnEnable();
        return asset;
    }
};

} // namespace engine
