#pragma once

#include "engine/content/ScriptableObject.h"
#include "template/levels/SceneReference.h"

#include <memory>
#include <string>
#include <vector>

namespace VQGameplay {

// One scene per level (order LEVELS), with optional scenes loaded before and after it.
class SimpleSceneListData : public engine::ScriptableObject
{
public:
    struct SceneData
    {
        SceneReference scene;
        std::shared_ptr<engine::ScriptableObject> m_customData;

        template <class T> std::shared_ptr<T> GetCustomData() const
        {
            return std::dynamic_pointer_cast<T>(m_customData);
        }
        static void Reflect(engine::TypeBuilder<SceneData>& type);
    };

    SceneReference startScene;
    SceneReference finalScene;
    std::vector<SceneData> levels;

    int LevelCount() const { return static_cast<int>(levels.size()); }
    // The entry of the looped level; null for a negative level or an empty list.
    const SceneData* GetSceneData(int level, int buffer) const;
    // The looped level's scene name; empty when there is none.
    std::string GetScene(int level, int buffer) const;

    static void Reflect(engine::TypeBuilder<SimpleSceneListData>& type);
};

} // namespace VQGameplay
