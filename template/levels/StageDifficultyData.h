#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/content/ScriptableObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace VQGameplay {

// Authoring data carried with a multi-scene list: difficulty labels and per-level stage
// difficulties. Nothing reads it at run time.
class StageDifficultyData : public engine::ScriptableObject
{
public:
    struct LevelDifficulty
    {
        std::vector<std::int32_t> difficulties;
        static void Reflect(engine::TypeBuilder<LevelDifficulty>& type);
    };

    std::vector<std::string> difficultyList{"Easy", "Easy medium", "Medium", "Medium Hard", "Hard"};
    std::vector<LevelDifficulty> levels;

    static void Reflect(engine::TypeBuilder<StageDifficultyData>& type);
};

} // namespace VQGameplay
