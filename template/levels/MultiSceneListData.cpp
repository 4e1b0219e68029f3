/*
 * Looks up the entry or client id for a level number in a list of multi-scene levels and registers
 * the list and its entries with the content system. Both lookups share LoopedLevel, so numbers
 * past the end repeat the tail of the list.
 */
#include "template/levels/MultiSceneListData.h"

#include "engine/content/TypeRegistry.h"
#include "template/levels/LoopedLevel.h"

namespace VQGameplay {

// With 5 levels and a buffer of 2, level 6 gives 5 - 2 + (6 - 5) % 2 = 4, the last entry.
const MultiSceneListData::SceneData* MultiSceneListData::GetSceneData(int level, int buffer) const
{
    const int index = LoopedLevel(level, LevelCount(), buffer);
    // The pointer refers into the levels vector, so it must not be kept across a change to that
    // vector.
    return index >= 0 ? &levels[static_cast<size_t>(index)] : nullptr;
}

std::string MultiSceneListData::GetClientId(int level, int buffer) const
{
    const SceneData* data = GetSceneData(level, buffer);
    return data != nullptr ? data->clientId : std::string();
}

void MultiSceneListData::SceneData::Reflect(engine::TypeBuilder<SceneData>& type)
{
    type.Field("clientId", &SceneData::clientId);
    type.Field("scenes", &SceneData::scenes);
    type.Field("m_customData", &SceneData::m_customData);
}

void MultiSceneListData::Reflect(engine::TypeBuilder<MultiSceneListData>& type)
{
    type.Field("isDifficultyScaleData", &MultiSceneListData::isDifficultyScaleData);
    type.Field("stageDifficultyData", &MultiSceneListData::stageDifficultyData);
    type.Field("startScene", &MultiSceneListData::startScene);
    type.Field("inbetweenScene", &MultiSceneListData::inbetweenScene);
    type.Field("finalScene", &MultiSceneListData::finalScene);
    type.Field("levels", &MultiSceneListData::levels);
}

} // namespace VQGameplay

ENGINE_REGISTER_RECORD(VQGameplay::MultiSceneListData::SceneData);
ENGINE_REGISTER_ASSET(VQGameplay::MultiSceneListData);
