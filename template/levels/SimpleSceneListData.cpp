/*
 * Turns a level number into its single scene, or into the whole entry when custom data is needed
 * too, and registers the list with the content system.
 */
#include "template/levels/SimpleSceneListData.h"

#include "engine/content/TypeRegistry.h"
#include "template/levels/LoopedLevel.h"

namespace VQGameplay {

// With 4 levels and a buffer of 0 the whole list repeats: level 9 gives 4 - 4 + (9 - 4) % 4 = 1.
const SimpleSceneListData::SceneData* SimpleSceneListData::GetSceneData(int level, int buffer) const
{
    const int index = LoopedLevel(level, LevelCount(), buffer);
    return index >= 0 ? &levels[static_cast<size_t>(index)] : nullptr;
}

std::string SimpleSceneListData::GetScene(int level, int buffer) const
{
    const SceneData* data = GetSceneData(level, buffer);
    // An entry without a scene name also gives an empty string, the same result as no entry.
    return data != nullptr ? data->scene.GetName() : std::string();
}

void SimpleSceneListData::SceneData::Reflect(engine::TypeBuilder<SceneData>& type)
{
    type.Field("scene", &SceneData::scene);
    type.Field("m_customData", &SceneData::m_customData);
}

void SimpleSceneListData::Reflect(engine::TypeBuilder<SimpleSceneListData>& type)
{
    type.Field("startScene", &SimpleSceneListData::startScene);
    type.Field("finalScene", &SimpleSceneListData::finalScene);
    type.Field("levels", &SimpleSceneListData::levels);
}

} // namespace VQGameplay

ENGINE_REGISTER_RECORD(VQGameplay::SimpleSceneListData::SceneData);
ENGINE_REGISTER_ASSET(VQGameplay::SimpleSceneListData);
