/*
 * Makes the difficulty labels and the nested per-level difficulty numbers available to the content
 * system, with the per-level entry registered as a record and the whole as an asset.
 */
#include "template/levels/StageDifficultyData.h"

#include "engine/content/TypeRegistry.h"

namespace VQGameplay {

void StageDifficultyData::LevelDifficulty::Reflect(engine::TypeBuilder<LevelDifficulty>& type)
{
    type.Field("difficulties", &LevelDifficulty::difficulties);
}

void StageDifficultyData::Reflect(engine::TypeBuilder<StageDifficultyData>& type)
{
    type.Field("difficultyList", &StageDifficultyData::difficultyList);
    type.Field("levels", &StageDifficultyData::levels);
}

} // namespace VQGameplay

ENGINE_REGISTER_RECORD(VQGameplay::StageDifficultyData::LevelDifficulty);
ENGINE_REGISTER_ASSET(VQGameplay::StageDifficultyData);
