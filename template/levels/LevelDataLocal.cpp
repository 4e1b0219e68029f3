/*
 * Answers level queries from one of two authored lists. The stored order picks both the list and
 * the shape of the answer, and the looped-level buffer goes along with each level lookup so that
 * numbers past the end can be mapped back. The lists and the buffer should be in place before
 * SetOrder, because it caps the buffer by the count of the list just chosen.
 */
#include "template/levels/LevelDataLocal.h"

#include "engine/content/TypeRegistry.h"

#include <algorithm>

namespace VQGameplay {

namespace {

// Start, in-between and final scenes are optional: one that does not exist adds no entry, so the
// caller gets a list without gaps.
void AppendIfNamed(std::vector<std::string>& scenes, const SceneReference& scene)
{
    if (scene.Exists())
    {
        scenes.push_back(scene.GetName());
    }
}

} // namespace

// The result can be null, since the list itself may be missing, so callers test it before use.
const MultiSceneListData::SceneData* LevelDataLocal::MultiLevel(int level) const
{
    return m_multiList ? m_multiList->GetSceneData(level, m_loopedLevelBuffer) : nullptr;
}

std::vector<std::string> LevelDataLocal::GetScenesInternal(int level, int stage) const
{
    std::vector<std::string> scenes;
    switch (m_order)
    {
    // The stage plays no part here. The start and final scenes are added even when the level
    // lookup gives nothing.
    case LevelOrderManager::OrderType::LEVELS:
        if (m_simpleList)
        {
            AppendIfNamed(scenes, m_simpleList->startScene);
            if (const SimpleSceneListData::SceneData* data =
                    m_simpleList->GetSceneData(level, m_loopedLevelBuffer))
            {
                AppendIfNamed(scenes, data->scene);
            }
            AppendIfNamed(scenes, m_simpleList->finalScene);
        }
        break;
    case LevelOrderManager::OrderType::LEVELS_WITH_STAGES:
        if (m_multiList)
        {
            AppendIfNamed(scenes, m_multiList->startScene);
            const MultiSceneListData::SceneData* data = MultiLevel(level);
            // A level with three scenes accepts stages 0 to 2; any other stage leaves just the
            // start and final scenes.
            if (data != nullptr && stage >= 0 && stage < static_cast<int>(data->scenes.size()))
            {
                AppendIfNamed(scenes, data->scenes[static_cast<size_t>(stage)]);
            }
            AppendIfNamed(scenes, m_multiList->finalScene);
        }
        break;
    case LevelOrderManager::OrderType::LEVELS_WITH_CHUNKS:
        if (m_multiList)
        {
            AppendIfNamed(scenes, m_multiList->startScene);
            if (const MultiSceneListData::SceneData* data = MultiLevel(level))
            {
                for (size_t i = 0; i < data->scenes.size(); ++i)
                {
                    // The joining scene goes before every chunk but the first: chunks A, B, C with
                    // joiner X load as start, A, X, B, X, C, final. A single chunk gets no joiner.
                    if (i > 0)
                    {
                        AppendIfNamed(scenes, m_multiList->inbetweenScene);
                    }
                    AppendIfNamed(scenes, data->scenes[i]);
                }
            }
            AppendIfNamed(scenes, m_multiList->finalScene);
        }
        break;
    case LevelOrderManager::OrderType::LEVELS_WITH_STAGE_WITH_CHUNKS:
    case LevelOrderManager::OrderType::OVERRIDE:
        break;
    }
    return scenes;
}

int LevelDataLocal::GetLevelSizeInternal(int level) const
{
    // LEVELS reports one stage without looking at the list, so a size of 1 does not prove that the
    // level exists.
    if (UsesSimpleList())
    {
        return 1;
    }
    // Every other order counts the level's scenes, so with LEVELS_WITH_CHUNKS the size is the
    // number of chunks, although GetScenesInternal returns them all together.
    const MultiSceneListData::SceneData* data = MultiLevel(level);
    return data != nullptr ? static_cast<int>(data->scenes.size()) : 0;
}

// LEVELS identifies a level by its scene and ignores the stage; LEVELS_WITH_CHUNKS needs a stage
// within the level's scenes, else the id is empty.
std::string LevelDataLocal::GetUniqueIdInternal(int level, int stage) const
{
    if (m_order == LevelOrderManager::OrderType::LEVELS)
    {
        return m_simpleList ? m_simpleList->GetScene(level, m_loopedLevelBuffer) : std::string();
    }
    if (m_order == LevelOrderManager::OrderType::LEVELS_WITH_CHUNKS)
    {
        const MultiSceneListData::SceneData* data = MultiLevel(level);
        if (data != nullptr && stage >= 0 && stage < static_cast<int>(data->scenes.size()))
        {
            return data->scenes[static_cast<size_t>(stage)].GetName();
        }
    }
    return std::string();
}

void LevelDataLocal::SetOrder(LevelOrderManager::OrderType order)
{
    // The order must be stored first, because GetLevelCount uses it to choose the list. A buffer
    // of 10 over 4 levels becomes 4, and stays 4 if the order later switches to a list of 20; a
    // missing list brings it to 0.
    m_order = order;
    m_loopedLevelBuffer = std::min(m_loopedLevelBuffer, GetLevelCount());
}

std::optional<GameRequests::Level> LevelDataLocal::GetSeverLevelData(int level, int stage) const
{
    // The authored lists carry no server records.
    return std::nullopt;
}

int LevelDataLocal::GetLevelCount() const
{
    if (UsesSimpleList())
    {
        return m_simpleList ? m_simpleList->LevelCount() : 0;
    }
    return m_multiList ? m_multiList->LevelCount() : 0;
}

std::shared_ptr<engine::ScriptableObject> LevelDataLocal::GetLevelCustomDataAsset(int level) const
{
    if (UsesSimpleList())
    {
        const SimpleSceneListData::SceneData* data =
            m_simpleList ? m_simpleList->GetSceneData(level, m_loopedLevelBuffer) : nullptr;
        return data != nullptr ? data->m_customData : nullptr;
    }
    const MultiSceneListData::SceneData* data = MultiLevel(level);
    return data != nullptr ? data->m_customData : nullptr;
}

void LevelDataLocal::SetLoopedLevelBuffer(int buffer)
{
    // A buffer of -3 becomes 0. The level count is not considered here, so a value set after
    // SetOrder stays uncapped by it until SetOrder runs again.
    m_loopedLevelBuffer = std::clamp(buffer, 0, MAX_LOOPED_LEVEL_BUFFER);
}

void LevelDataLocal::Reflect(engine::TypeBuilder<LevelDataLocal>& type)
{
    // The order is not a content field of this component: it stays LEVELS until SetOrder is
    // called.
    type.Base<engine::Behaviour>();
    type.Field("m_loopedLevelBuffer", &LevelDataLocal::m_loopedLevelBuffer);
    type.Field("m_simpleList", &LevelDataLocal::m_simpleList);
    type.Field("m_multiList", &LevelDataLocal::m_multiList);
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::LevelDataLocal);
