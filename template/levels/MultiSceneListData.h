#pragma once

#include "engine/content/ScriptableObject.h"
#include "template/levels/SceneReference.h"
#include "template/levels/StageDifficultyData.h"

#include <memory>
#include <string>
#include <vector>

namespace VQGameplay {

// Levels made of several scenes: stage scenes loaded one at a time (LEVELS_WITH_STAGES) or
// chunks loaded together, joined by the in-between scene (LEVELS_WITH_CHUNKS).
class MultiSceneListData : public engine::ScriptableObject
{
public:
    struct SceneData
    {
        std::string clientId; // the level's identifier for server-side data
        std::vector<SceneReference> scenes;
        std::shared_ptr<engine::ScriptableObject> m_customData;

        template <class T> std::shared_ptr<T> GetCustomData() const
        {
            return std::dynamic_pointer_cast<T>(m_customData);
        }
        static void Reflect(engine::TypeBuilder<SceneData>& type);
    };

    bool isDifficultyScaleData = false;
    std::shared_ptr<StageDifficultyData> stageDifficultyData;
    SceneReference startScene;
    SceneReference inbetweenScene;
    SceneReference finalScene;
    std::vector<SceneData> levels;

    int LevelCount() const { return static_cast<int>(levels.size()); }
    // The entry of the looped level; null for a negative level or an empty list.
    const SceneData* GetSceneData(int level, int buffer) const;
    // The looped level's client id; empty when there is none.
    std::string GetClientId(int level, int buffer) const;

    static void Reflect(engine::TypeBuilder<MultiSceneListData>& type);
};

} // namespace VQGameplay
